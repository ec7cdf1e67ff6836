#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "canvas/wrapped.h"
#include "export/verb_context.h"

// tilewright render FILE.tex [--tile NAME]... [--all] [-o DIR] [--transparent INDEX] [--scale N]
//   [--size WxH [--wrap]] [--repeat CxR] [--tsx TILESET.tsx]
struct RenderOptions {
    std::filesystem::path file;
    std::vector<std::string> tiles;  // by name; empty with `all`
    bool all = false;
    std::filesystem::path directory = ".";
    std::optional<int> transparent;
    int scale = 1;
    std::optional<Period> size;    // each picture cut or padded to it, or wrapped at it
    bool wrap = false;             // only with size
    std::optional<Period> repeat;  // the picture written C across and R down
    std::filesystem::path tsx;     // a Tiled collection tileset of the pictures written
};

// Writes one indexed PNG a chosen tile into the folder, named after the tile
// made safe. A name that is no tile's writes nothing at all; a tile that cannot
// be written is told and the others are still written.
int run_render(const RenderOptions& options, const VerbContext& context);
