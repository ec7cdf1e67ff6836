#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gfx/display_colours.h"
#include "gfx/surface.h"

// A tile drawn for use elsewhere: its stored actions replayed in tile
// coordinates onto a picture just large enough to hold them, through the
// drawing of one action that the editor's replay uses.

// One stored action, its six numbers rounded as the replay rounds them.
struct TileAction {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;  // a circle's radius
    int y2 = 0;
    int colour = 0;
    int kind = 0;
};
std::size_t action_count(std::span<const float> actions);
TileAction tile_action(std::span<const float> actions, std::size_t i);

struct KindCounts {
    int lines = 0;
    int boxes = 0;
    int circles = 0;
    int fills = 0;
    int unknown = 0;  // kinds that draw nothing
};
KindCounts count_kinds(std::span<const float> actions);

// The rectangle of tile points the picture covers: the smallest one holding
// every line's end points, every box's corners, every circle's whole outline
// (centre +- the radius) and every fill's seed. A tile with nothing to draw
// gets the one point (0, 0).
struct TileCanvas {
    int x = 0;  // the tile point at the picture's top-left
    int y = 0;
    int width = 1;
    int height = 1;
};
TileCanvas tile_canvas(std::span<const float> actions);

// Pictures are kept to sizes that readers take and memory holds.
constexpr std::int64_t MAX_PICTURE_SIDE = 32768;
constexpr std::int64_t MAX_PICTURE_PIXELS = std::int64_t{1} << 28;
// Empty when a picture of width x height, enlarged by scale, may be made;
// else why not.
std::string picture_size_problem(std::int64_t width, std::int64_t height, int scale);

// The tile's picture, canvas-sized, colour 0 where nothing is drawn; fills
// stop at the canvas's edges. The canvas must pass picture_size_problem.
Surface render_tile(std::span<const float> actions, const TileCanvas& canvas);
