#pragma once

#include <filesystem>
#include <string>

#include "export/verb_context.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

// The document's 256 colours as a GIMP palette file, which most pixel editors
// import: levels converted to 8-bit channels as the display converts them.
std::string gimp_palette_text(const DisplayColours& colours, const std::string& name);

// tilewright palette FILE.tex --gpl OUT.gpl, or palette --set SOURCE FILE.tex
// [--remap] (export/palette_set.h)
struct PaletteOptions {
    std::filesystem::path file;
    std::filesystem::path gpl;
    std::filesystem::path set{};  // the palette source to put into the file
    bool remap = false;
};
int run_palette(const PaletteOptions& options, const VerbContext& context);
