#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/verb_context.h"

// tilewright render FILE.tex [--tile NAME]... [--all] [-o DIR] [--transparent INDEX] [--scale N]
//     [--steps OUT.gif [--every N]]
struct RenderOptions {
    std::filesystem::path file;
    std::vector<std::string> tiles;  // by name; empty with `all`
    bool all = false;
    std::filesystem::path directory = ".";
    std::optional<int> transparent;
    int scale = 1;
    // --steps OUT.gif [--every N]: the one tile's making as an animation
    // (render_steps.h), frame k holding its first k x N actions.
    std::optional<std::filesystem::path> steps;
    std::optional<int> every;
};

// Writes one indexed PNG a chosen tile into the folder, named after the tile
// made safe. A name that is no tile's writes nothing at all; a tile that cannot
// be written is told and the others are still written.
int run_render(const RenderOptions& options, const VerbContext& context);
