#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "document/document.h"
#include "files/atomic_write.h"
#include "gfx/display_colours.h"

constexpr const char* DEFAULT_PALETTE_FILE = "pal256.pal";
constexpr const char* SETTINGS_FILE = "tile.ini";

struct PaletteLoad {
    bool ok = false;
    std::string error;  // names the file and what is missing
    PaletteTable palette;
};

struct PaletteText {
    bool ok = false;
    std::string name;  // the path it was found at
    std::string bytes;
    std::string error;  // names the file and what is wrong
};

// The bytes of "pal256.pal", current directory first, then the data directory.
PaletteText read_default_palette_text(const std::filesystem::path& data_directory);

// The 256 entries of "pal256.pal" (current directory first, then the data
// directory), ended by 0.2. Missing or short: not ok, with a clear message.
PaletteLoad load_default_palette(const std::filesystem::path& data_directory);

// Display colour `index` takes the three levels (each rounded half to even,
// low 6 bits kept). An index outside 0-255 sets nothing.
void set_display_colour(DisplayColours& colours, float index, float red, float green, float blue);

// The texture file name in "tile.ini" of the current directory, or nothing when
// it is empty; a missing file is created empty, an existing one left unchanged.
std::optional<std::string> read_settings();
// Replaces "tile.ini" with the name as its one line.
WriteResult write_settings(const std::string& texture_file_name);
