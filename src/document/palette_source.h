#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/display_colours.h"

// A palette brought in from outside: a GIMP palette (.gpl), a palette file of
// our own form (index, red, green and blue levels 0-63 a line, as pal256.pal),
// a hex list (one RRGGBB a line, as Lospec gives them), or the colour table of
// an indexed PNG or BMP. The kind is told from the content, not the name.
// 8-bit channels become the level whose display channel is nearest, so the
// colours come back within 2 of the source's.

constexpr std::size_t PALETTE_SOURCE_MOST_COLOURS = 256;

struct PaletteSource {
    bool ok = false;
    std::string error;  // one line: the file, the line for a text palette, what is wrong
    std::string kind;   // "GIMP palette", "palette file", "hex list", "PNG colour table", ...
    std::vector<DisplayColour> colours;  // between 1 and 256, for entries 0 on
};

PaletteSource parse_palette_source(std::string_view bytes, const std::string& name);
// Read only from a regular file, and only up to a picture's bound.
PaletteSource read_palette_source(const std::filesystem::path& path);

// The source's colours into the first entries; the others stay as they were.
void apply_palette_source(const PaletteSource& source, DisplayColours& colours);
