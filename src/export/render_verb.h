#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "canvas/wrapped.h"
#include "export/verb_context.h"

// tilewright render FILE.tex [--tile NAME]... [--all] [-o DIR] [--transparent INDEX] [--scale N]
//   [--jobs N] [--size WxH [--wrap]] [--repeat CxR] [--tsx TILESET.tsx]
//     [--steps OUT.gif [--every N]]
struct RenderOptions {
    std::filesystem::path file;
    std::vector<std::string> tiles;  // by name; empty with `all`
    bool all = false;
    std::filesystem::path directory = ".";
    std::optional<int> transparent;
    int scale = 1;
    int jobs = 0;                     // threads that draw and write; 0: one a core
    std::optional<Period> size;       // each picture cut or padded to it, or wrapped at it
    bool wrap = false;                // only with size
    std::optional<Period> repeat;     // the picture written C across and R down
    std::filesystem::path palette{};  // drawn with this palette source's colours
    // --steps OUT.gif [--every N]: the one tile's making as an animation
    // (render_steps.h), frame k holding its first k x N actions.
    std::optional<std::filesystem::path> steps;
    std::optional<int> every;
    std::filesystem::path tsx;  // a Tiled collection tileset of the pictures written
};

// Writes one indexed PNG a chosen tile into the folder, named after the tile
// made safe. A name that is no tile's writes nothing at all; a tile that cannot
// be written is told and the others are still written.
int run_render(const RenderOptions& options, const VerbContext& context);
