#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "export/gimp_palette.h"
#include "export/verb_context.h"
#include "gfx/display_colours.h"

// tilewright palette --set SOURCE FILE.tex [--remap]: the file's palette
// replaced by the source's colours (document/palette_source), written
// atomically. Without --remap the tiles' bytes stay exactly as they were (a
// palette swap); with it every action's colour moves to its nearest in the new
// palette (export/colour_remap).
int run_palette_set(const PaletteOptions& options, const VerbContext& context);

// The texture file's text with its palette records replaced by the colours'
// 256 entries; the text up to the end of the tiles is kept byte for byte.
// Empty when the text has no end of tiles.
std::string text_with_palette(std::string_view text, const DisplayColours& colours);

// For render and sheet --palette SOURCE: the colours take the source's; false,
// with the reason said, when the source cannot be read. An empty path changes
// nothing.
bool swap_palette(const std::filesystem::path& source, DisplayColours& colours,
                  const VerbContext& context, const char* prefix);
