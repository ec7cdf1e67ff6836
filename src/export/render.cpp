#include "export/render.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "canvas/view.h"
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

// The picture is drawn with one column and one row more on the left and the
// top: a box never covers column 0 or row 0 of the surface it is drawn on, so
// the tile's first column and row land on the surface's second. The margin is
// cut off at the end.
constexpr int MARGIN = 1;

// A fill must stop at the canvas's left and top edges as it stops at the
// others: the margin takes a colour other than the seed's before each fill.
void guard_margin(Surface& surface, int seed_colour) {
    const auto guard = static_cast<uint8_t>(seed_colour ^ 1);
    std::memset(surface.pixels.data(), guard, static_cast<std::size_t>(surface.width));
    for (int y = 1; y < surface.height; ++y) {
        surface.pixels[static_cast<std::size_t>(y) * surface.width] = guard;
    }
}

}  // namespace

std::size_t action_count(std::span<const float> actions) {
    return actions.size() / NUMBERS_PER_ACTION;
}

TileAction tile_action(std::span<const float> actions, std::size_t i) {
    const float* a = actions.data() + i * NUMBERS_PER_ACTION;
    return TileAction{round_half_even(a[0]), round_half_even(a[1]), round_half_even(a[2]),
                      round_half_even(a[3]), round_half_even(a[4]), round_half_even(a[5])};
}

KindCounts count_kinds(std::span<const float> actions) {
    KindCounts counts;
    for (std::size_t i = 0; i < action_count(actions); ++i) {
        switch (tile_action(actions, i).kind) {
            case KIND_LINE:
                ++counts.lines;
                break;
            case KIND_BOX:
                ++counts.boxes;
                break;
            case KIND_CIRCLE:
                ++counts.circles;
                break;
            case KIND_FILL:
                ++counts.fills;
                break;
            default:
                ++counts.unknown;
                break;
        }
    }
    return counts;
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
    return TileCanvas{extent.minx, extent.miny, extent.maxx - extent.minx + 1,
                      extent.maxy - extent.miny + 1};
}

std::string picture_size_problem(std::int64_t width, std::int64_t height, int scale) {
    const std::int64_t w = width * scale;
    const std::int64_t h = height * scale;
    if (scale < 1 || width < 1 || height < 1) return "a picture needs at least one pixel";
    if (w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE || w * h > MAX_PICTURE_PIXELS) {
        return "its picture would be " + std::to_string(w) + "x" + std::to_string(h) +
               " pixels, more than the " + std::to_string(MAX_PICTURE_SIDE) +
               " pixels a side and " + std::to_string(MAX_PICTURE_PIXELS) +
               " pixels in all that are written";
    }
    return {};
}

Surface render_tile(std::span<const float> actions, const TileCanvas& canvas) {
    Surface work = make_surface(canvas.width + MARGIN, canvas.height + MARGIN);
    const int dx = MARGIN - canvas.x;
    const int dy = MARGIN - canvas.y;
    for (std::size_t i = 0; i < action_count(actions); ++i) {
        const TileAction a = tile_action(actions, i);
        if (a.kind == KIND_FILL) guard_margin(work, pixel_get(work, a.x1 + dx, a.y1 + dy));
        // A circle's third number is its radius and its fourth is not used.
        const bool circle = a.kind == KIND_CIRCLE;
        draw_action(work, a.x1 + dx, a.y1 + dy, circle ? a.x2 : a.x2 + dx,
                    circle ? a.y2 : a.y2 + dy, a.kind, a.colour);
    }
    Surface picture = make_surface(canvas.width, canvas.height);
    const auto width = static_cast<std::size_t>(canvas.width);
    for (int y = 0; y < canvas.height; ++y) {
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * width,
                    work.pixels.data() + static_cast<std::size_t>(y + MARGIN) * work.width + MARGIN,
                    width);
    }
    return picture;
}
