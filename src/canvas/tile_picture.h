#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "document/document.h"

// A tile's actions as the pictures drawn of it read them, and the rectangle of
// tile points its picture covers. The verbs size their pictures by it and the
// editor takes it for the tiled view's first period.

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

// The tile being edited as six numbers an action, up to the end marker, as the
// replay reads it.
std::vector<float> edit_actions(const EditBuffer& edit);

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
