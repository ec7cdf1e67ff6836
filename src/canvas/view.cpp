/*
 * Converts between screen and tile points through the view origin and draws single actions.
 * Replayed actions are mapped to screen points first, while previews arrive as screen points
 * already; both then go through the same drawing by kind.
 */
#include "canvas/view.h"

#include <algorithm>
#include <utility>

Point16 screen_to_tile(const ViewState& view, float xs, float ys) {
    // The origin may be fractional, so rounding comes after the subtraction.
    return {round_half_even(xs - view.origin_x), round_half_even(ys - view.origin_y)};
}

Point16 tile_to_screen(const ViewState& view, float xt, float yt) {
    return {round_half_even(xt + view.origin_x), round_half_even(yt + view.origin_y)};
}

namespace {

// A filled box never covers the first column and row; it is cut at the last ones.
void draw_clipped_box(Surface& surface, int x1, int y1, int x2, int y2, int colour) {
    // The corners may come in either order, and the tests below rely on sorted ones.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int last_x = surface.width - 1;
    const int last_y = surface.height - 1;
    // Must come before the clamping, which would otherwise turn a box wholly outside into a strip
    // along the edge.
    if (x2 < 1 || x1 > last_x || y2 < 1 || y1 > last_y) return;
    box_draw(surface, std::clamp(x1, 1, last_x), std::clamp(y1, 1, last_y),
             std::clamp(x2, 1, last_x), std::clamp(y2, 1, last_y), colour);
}

}  // namespace

void draw_action(Surface& surface, int x1, int y1, int x2, int y2, int kind, int colour) {
    switch (kind) {
        case KIND_LINE:
            line_draw(surface, x1, y1, x2, y2, colour);
            break;
        case KIND_BOX:
            draw_clipped_box(surface, x1, y1, x2, y2, colour);
            break;
        case KIND_CIRCLE:
            // x2 is the radius and serves for both axes; y2 is ignored.
            ellipse_draw(surface, x1, y1, x2, x2, colour);
            break;
        case KIND_FILL:
            fill_area(surface, x1, y1, colour);
            break;
        default:
            break;
    }
}

void render_action(Surface& frame, const ViewState& view, int x1, int y1, int x2, int y2, int kind,
                   int colour, RenderMode mode) {
    if (mode == RenderMode::RENDER_REPLAY) {
        const Point16 first = tile_to_screen(view, static_cast<float>(x1), static_cast<float>(y1));
        x1 = first.x;
        y1 = first.y;
        // A circle's x2 is a length, so adding the origin would change its size as the view
        // scrolls.
        if (kind != KIND_CIRCLE) {
            const Point16 second =
                tile_to_screen(view, static_cast<float>(x2), static_cast<float>(y2));
            x2 = second.x;
            y2 = second.y;
        }
    }
    draw_action(frame, x1, y1, x2, y2, kind, colour);
}
