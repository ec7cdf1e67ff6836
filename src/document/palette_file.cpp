// Stub: to be replaced by the palette and settings files.
#include "document/palette_file.h"

PaletteLoad load_default_palette(const std::filesystem::path&) { return {}; }
void set_display_colour(DisplayColours&, float, float, float, float) {}
std::optional<std::string> read_settings() { return std::nullopt; }
WriteResult write_settings(const std::string&) { return {}; }
