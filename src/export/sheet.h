#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/render.h"
#include "export/verb_context.h"

// All tiles packed into one picture, with a JSON atlas beside it in the hash
// layout that game frameworks read: each tile's rectangle under its name.

struct SheetFrame {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

struct SheetLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<SheetFrame> frames;  // one a tile, in file order
};

// Rows of `columns` tiles in file order (0: the smallest count whose square
// holds them all), each row as tall as its tallest tile, `padding` pixels
// between neighbours and none around the edge.
SheetLayout pack_sheet(const std::vector<TileCanvas>& canvases, int columns, int padding);
// The tiles a row of the sheet holds: `columns`, or with 0 the smallest count
// whose square holds them all.
int sheet_columns(std::size_t tiles, int columns);

struct SheetMeta {
    std::string image;  // the picture's file name, as the atlas refers to it
    int scale = 1;      // the picture is written enlarged by this; so are the rectangles
    bool transparent = false;
};

// The atlas: a "frames" object keyed by tile name (a name met again gets a
// numeric suffix) and a "meta" object.
std::string sheet_json_text(const std::vector<std::string>& names, const SheetLayout& layout,
                            const SheetMeta& meta);

// tilewright sheet FILE.tex -o SHEET.png [--columns N] [--padding P] [--transparent INDEX]
// [--scale N] [--jobs N] [--size WxH [--wrap]] [--margin M] [--tsx TILESET.tsx]
struct SheetOptions {
    std::filesystem::path file;
    std::filesystem::path output;     // the picture; the atlas is beside it, ending in .json
    std::filesystem::path palette{};  // drawn with this palette source's colours
    int columns = 0;
    int padding = 0;  // also called spacing, as Tiled calls it
    int margin = 0;   // pixels around all tiles
    std::optional<int> transparent;
    int scale = 1;
    int jobs = 0;                // threads that draw the tiles; 0: one a core
    std::optional<Period> size;  // each tile cut or padded to it, or wrapped at it
    bool wrap = false;           // only with size
    std::filesystem::path tsx;   // a Tiled tileset of the sheet; only with size
};
int run_sheet(const SheetOptions& options, const VerbContext& context);
