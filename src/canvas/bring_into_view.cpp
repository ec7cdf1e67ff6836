/*
 * Sets the view's origin from the bounding box of the tile's drawn actions and stops any glide
 * first, so that leftover velocity cannot carry the view away again.
 */
#include "canvas/bring_into_view.h"

#include <vector>

#include "canvas/tile_picture.h"

namespace {

// Relies on the drawing kinds being numbered without strangers between KIND_LINE and KIND_FILL.
bool draws_something(std::span<const float> actions) {
    for (std::size_t i = 0; i < action_count(actions); ++i) {
        const int kind = tile_action(actions, i).kind;
        if (kind >= KIND_LINE && kind <= KIND_FILL) return true;
    }
    return false;
}

// Where the picture's first pixel goes on one axis: centred, or at the area's
// start when the picture is larger.
int place_on_axis(int area_first, int area_length, int picture_length) {
    if (picture_length >= area_length) return area_first;
    // An odd pixel goes to the far side: area start 10, length 101 and picture 40 give 10 + 61 / 2
    // = 40.
    return area_first + (area_length - picture_length) / 2;
}

}  // namespace

void bring_tile_into_view(ViewState& view, const EditBuffer& edit, const Rect& area) {
    view.velocity_x = 0.0f;
    view.velocity_y = 0.0f;
    const std::vector<float> actions = edit_actions(edit);
    if (!draws_something(actions)) {
        view.origin_x = static_cast<float>(area.x1);
        view.origin_y = static_cast<float>(area.y1);
        return;
    }
    const TileCanvas canvas = tile_canvas(actions);
    // Subtracting canvas.x puts the picture's leftmost point, not tile point 0, at that place:
    // place 40 and canvas.x -5 give origin 45.
    view.origin_x =
        static_cast<float>(place_on_axis(area.x1, width_of(area), canvas.width) - canvas.x);
    view.origin_y =
        static_cast<float>(place_on_axis(area.y1, height_of(area), canvas.height) - canvas.y);
}
