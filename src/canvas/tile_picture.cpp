/*
 * Turns the edit buffer into a flat list of numbers, reads single actions back out of such a list,
 * and measures the box that the drawn ones cover. edit_actions and tile_action must agree on the
 * order of the six numbers: x1, y1, x2, y2, colour, kind.
 */
#include "canvas/tile_picture.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/numbers.h"

namespace {

constexpr std::size_t NUMBERS_PER_ACTION = 6;

struct Extent {
    int minx = 0;
    int miny = 0;
    int maxx = 0;
    int maxy = 0;
    bool empty = true;
};

// The first point replaces the zeros outright; merging it with them would stretch every box to
// include (0, 0).
void take_point(Extent& extent, int x, int y) {
    if (extent.empty) {
        extent = Extent{x, y, x, y, false};
        return;
    }
    extent.minx = std::min(extent.minx, x);
    extent.maxx = std::max(extent.maxx, x);
    extent.miny = std::min(extent.miny, y);
    extent.maxy = std::max(extent.maxy, y);
}

}  // namespace

std::size_t action_count(std::span<const float> actions) {
    // Whole division leaves out an incomplete action at the end.
    return actions.size() / NUMBERS_PER_ACTION;
}

// There is no bounds check: i must be below action_count(actions).
TileAction tile_action(std::span<const float> actions, std::size_t i) {
    const float* a = actions.data() + i * NUMBERS_PER_ACTION;
    return TileAction{round_half_even(a[0]), round_half_even(a[1]), round_half_even(a[2]),
                      round_half_even(a[3]), round_half_even(a[4]), round_half_even(a[5])};
}

std::vector<float> edit_actions(const EditBuffer& edit) {
    // Never past what all six arrays hold, even if the end marker were missing.
    const std::size_t held = std::min({edit.x1.size(), edit.y1.size(), edit.x2.size(),
                                       edit.y2.size(), edit.colour.size(), edit.kind.size()});
    std::vector<float> numbers;
    // A negative count is raised to 0 first, since as an unsigned size it would ask for a huge
    // reservation.
    numbers.reserve(NUMBERS_PER_ACTION * static_cast<std::size_t>(std::max(edit.action_count, 0)));
    for (std::size_t i = 0; i < held && edit.x1[i] != TILE_HEADER; ++i) {
        numbers.insert(numbers.end(), {edit.x1[i], edit.y1[i], edit.x2[i], edit.y2[i],
                                       edit.colour[i], edit.kind[i]});
    }
    return numbers;
}

TileCanvas tile_canvas(std::span<const float> actions) {
    Extent extent;
    for (std::size_t i = 0; i < action_count(actions); ++i) {
        const TileAction a = tile_action(actions, i);
        switch (a.kind) {
            case KIND_LINE:
            case KIND_BOX:
                take_point(extent, a.x1, a.y1);
                take_point(extent, a.x2, a.y2);
                break;
            // x1, y1 is the centre and x2 the radius: centre 10 and radius -4 cover 6 to 14.
            case KIND_CIRCLE: {
                const int radius = std::abs(a.x2);  // the kit draws a negative radius as its size
                take_point(extent, a.x1 - radius, a.y1 - radius);
                take_point(extent, a.x1 + radius, a.y1 + radius);
                break;
            }
            case KIND_FILL:
                take_point(extent, a.x1, a.y1);
                break;
            default:
                break;  // draws nothing, takes no room
        }
    }
    if (extent.empty) return TileCanvas{};
    // Both ends are part of the box, hence the + 1: columns 3 to 7 are 5 wide, and a lone fill
    // point is 1 by 1.
    return TileCanvas{extent.minx, extent.miny, extent.maxx - extent.minx + 1,
                      extent.maxy - extent.miny + 1};
}
