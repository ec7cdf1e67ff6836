#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "canvas/tile_picture.h"
#include "canvas/wrapped.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

// A tile drawn for use elsewhere: its stored actions replayed in tile
// coordinates onto a picture just large enough to hold them, through the
// drawing of one action that the editor's replay uses.

struct KindCounts {
    int lines = 0;
    int boxes = 0;
    int circles = 0;
    int fills = 0;
    int unknown = 0;  // kinds that draw nothing
};
KindCounts count_kinds(std::span<const float> actions);

// Pictures are kept to sizes that readers take and memory holds.
constexpr std::int64_t MAX_PICTURE_SIDE = 32768;
constexpr std::int64_t MAX_PICTURE_PIXELS = std::int64_t{1} << 28;
// Empty when a picture of width x height, enlarged by scale, may be made;
// else why not.
std::string picture_size_problem(std::int64_t width, std::int64_t height, int scale);

// The tile's picture, canvas-sized, colour 0 where nothing is drawn; fills
// stop at the canvas's edges. The canvas must pass picture_size_problem.
Surface render_tile(std::span<const float> actions, const TileCanvas& canvas);

// How a tile's picture is sized for the verbs: as drawn, or cut or padded to a
// fixed size from its top-left corner (the padding in padding_colour), or
// drawn wrapped at that size from the same corner, as the tiled view shows it.
struct PictureShape {
    std::optional<Period> size;
    bool wrap = false;  // only with a size
    int padding_colour = 0;
};
// The canvas a picture of that shape covers: the tile's own, or its top-left
// corner with the fixed size.
TileCanvas shaped_canvas(const TileCanvas& canvas, const PictureShape& shape);
// Empty when the tile's picture of that shape may be drawn, else why not: a
// picture cut to a size is drawn whole first.
std::string shaped_picture_problem(const TileCanvas& canvas, const PictureShape& shape, int scale);
// The tile's picture in that shape; `canvas` is the tile's own.
Surface shaped_picture(std::span<const float> actions, const TileCanvas& canvas,
                       const PictureShape& shape);
// The picture repeated columns across and rows down.
Surface repeated_picture(const Surface& picture, int columns, int rows);
