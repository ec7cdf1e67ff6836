/*
 * Replays a tile's actions into a picture and fits that picture to the size asked for. Callers
 * first pass the sizes through the problem functions, since the drawing functions allocate without
 * checking. render_tile draws on a surface with a margin and cuts it off; shaped_picture builds on
 * it to crop or pad, or hands over to the wrapped drawing. Pixels are single bytes in rows of
 * exactly the surface's width, which the row copies depend on.
 */
#include "export/render.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "canvas/view.h"
#include "gfx/numbers.h"

namespace {

// The picture is drawn with one column and one row more on the left and the
// top: a box never covers column 0 or row 0 of the surface it is drawn on, so
// the tile's first column and row land on the surface's second. The margin is
// cut off at the end.
constexpr int MARGIN = 1;

// A fill must stop at the canvas's left and top edges as it stops at the
// others: the margin takes a colour other than the seed's before each fill.
void guard_margin(Surface& surface, int seed_colour) {
    // Flipping the lowest bit gives a value that differs from the seed's whatever the seed is: 6
    // becomes 7, and 7 becomes 6.
    const auto guard = static_cast<uint8_t>(seed_colour ^ 1);
    std::memset(surface.pixels.data(), guard, static_cast<std::size_t>(surface.width));
    // Starts at row 1 because the memset has already coloured the corner along with row 0.
    for (int y = 1; y < surface.height; ++y) {
        surface.pixels[static_cast<std::size_t>(y) * surface.width] = guard;
    }
}

}  // namespace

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

std::string picture_size_problem(std::int64_t width, std::int64_t height, int scale) {
    const std::int64_t w = width * scale;
    const std::int64_t h = height * scale;
    if (scale < 1 || width < 1 || height < 1) return "a picture needs at least one pixel";
    // The sides are tested before the area, so the product is formed only from sides of at most
    // 32768. A picture of 20000x20000 passes the side test but is refused for its 400,000,000
    // pixels, above the limit of 268,435,456.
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
    // Moves the canvas's corner to surface position (1, 1): with canvas.x at -3, dx is 4 and an
    // action at x -3 lands in column 1.
    const int dx = MARGIN - canvas.x;
    const int dy = MARGIN - canvas.y;
    for (std::size_t i = 0; i < action_count(actions); ++i) {
        const TileAction a = tile_action(actions, i);
        // The seed's colour depends on everything drawn so far, so the margin is recoloured at
        // each fill and not once for the tile.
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

TileCanvas shaped_canvas(const TileCanvas& canvas, const PictureShape& shape) {
    if (!shape.size) return canvas;
    return TileCanvas{canvas.x, canvas.y, shape.size->width, shape.size->height};
}

std::string shaped_picture_problem(const TileCanvas& canvas, const PictureShape& shape, int scale) {
    const TileCanvas shaped = shaped_canvas(canvas, shape);
    std::string problem = picture_size_problem(shaped.width, shaped.height, scale);
    // Cropping and padding start from the whole drawing, so that must fit too, at scale 1 because
    // shaped_picture does not enlarge it. A tile 40000 wide is refused even when cut to 64x64; a
    // wrapped one skips this test.
    if (problem.empty() && shape.size && !shape.wrap) {
        problem = picture_size_problem(canvas.width, canvas.height, 1);
    }
    return problem;
}

Surface shaped_picture(std::span<const float> actions, const TileCanvas& canvas,
                       const PictureShape& shape) {
    if (!shape.size) return render_tile(actions, canvas);
    if (shape.wrap) return render_wrapped(actions, *shape.size, canvas.x, canvas.y);
    const Surface whole = render_tile(actions, canvas);
    Surface picture = make_surface(shape.size->width, shape.size->height);
    std::fill(picture.pixels.begin(), picture.pixels.end(),
              static_cast<uint8_t>(shape.padding_colour));
    // Copies just the overlap: a 10x20 drawing put into 16x16 gives 10 bytes to each of 16 rows,
    // and the other six columns keep the padding colour.
    const auto kept = static_cast<std::size_t>(std::min(whole.width, picture.width));
    for (int y = 0; y < std::min(whole.height, picture.height); ++y) {
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                    whole.pixels.data() + static_cast<std::size_t>(y) * whole.width, kept);
    }
    return picture;
}

// Each output row takes its source row by remainder and lays it side by side: an 8x8 picture at 3
// columns and 2 rows becomes 24x16, and row 11 repeats row 3. The enlarged sides must fit an int.
Surface repeated_picture(const Surface& picture, int columns, int rows) {
    Surface repeated = make_surface(picture.width * columns, picture.height * rows);
    const auto row_bytes = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < repeated.height; ++y) {
        const uint8_t* from =
            picture.pixels.data() + static_cast<std::size_t>(y % picture.height) * row_bytes;
        uint8_t* to = repeated.pixels.data() + static_cast<std::size_t>(y) * repeated.width;
        for (int c = 0; c < columns; ++c) std::memcpy(to + c * row_bytes, from, row_bytes);
    }
    return repeated;
}
