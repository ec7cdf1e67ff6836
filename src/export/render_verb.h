#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/verb_context.h"

// tilewright render FILE.tex [--tile NAME]... [--all] [-o DIR] [--transparent INDEX] [--scale N]
struct RenderOptions {
    std::filesystem::path file;
    std::vector<std::string> tiles;  // by name; empty with `all`
    bool all = false;
    std::filesystem::path directory = ".";
    std::optional<int> transparent;
    int scale = 1;
    std::filesystem::path palette{};  // drawn with this palette source's colours
};

// Writes one indexed PNG a chosen tile into the folder, named after the tile
// made safe. A name that is no tile's writes nothing at all; a tile that cannot
// be written is told and the others are still written.
int run_render(const RenderOptions& options, const VerbContext& context);
