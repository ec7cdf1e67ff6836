#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/clip.h"
#include "gfx/surface.h"

// The midpoint ellipse. A quarter of the outline is drawn in two regions: from the
// top, one pixel a column, and from the side, one pixel a row, each while the
// outline is flatter than a diagonal seen from its own axis (the top region takes
// the diagonal itself), so that the result is the same under a swap of x and y.
// Each region then goes on until it meets the other's last pixel: in a needle-thin
// ellipse the rounded offset reaches 0 before the diagonal, and without this the
// tips would be cut off. Where a region enters the surface its state comes from a
// closed form, so that a huge ellipse costs no more than the part of it that lands.

namespace {

// Walks smaller than this are cheaper step by step than by a search of the closed form.
constexpr int64_t WALK_LIMIT = 4096;

// The ellipse seen from one axis: steps s along the semi-axis a, offsets t across
// it, of semi-axis b.
struct Axis {
    int64_t a;
    int64_t b;
    bool from_side;  // s is the y offset, t the x offset
};

struct Point {
    int64_t s;
    int64_t t;
};

// The midpoint rule: at step s (0 <= s <= a) the offset is the smallest t >= 0 whose
// midpoint above, (s, t + 1/2), lies on or outside the ellipse:
// a^2 (2t + 1)^2 >= 4 b^2 (a^2 - s^2).
int64_t midpoint_offset(const Axis& axis, int64_t s) {
    const UnsignedWide aa = UnsignedWide(axis.a) * UnsignedWide(axis.a);
    const UnsignedWide need =
        4 * UnsignedWide(axis.b) * UnsignedWide(axis.b) * (aa - UnsignedWide(s) * UnsignedWide(s));
    const auto enough = [&](int64_t t) {
        const UnsignedWide k = 2 * UnsignedWide(t) + 1;
        return aa * k * k >= need;
    };
    const long double ratio = static_cast<long double>(s) / static_cast<long double>(axis.a);
    const long double estimate =
        std::ceil(static_cast<long double>(axis.b) * std::sqrt(1.0L - ratio * ratio) - 0.5L);
    auto t = static_cast<int64_t>(
        std::clamp<long double>(estimate, 0, static_cast<long double>(axis.b)));
    while (t > 0 && enough(t - 1)) --t;
    while (!enough(t)) ++t;
    return t;
}

// The same rule kept up step by step, in Int: 64 bits hold every value while both
// radii are below 2^15, wider numbers are needed beyond.
template <typename Int>
struct Walk {
    Int aa;
    Int bb;
    int64_t s;
    int64_t t;
    Int decision;  // a^2 (2t - 1)^2 - 4 b^2 (a^2 - s^2): t goes down while >= 0
};

constexpr int64_t NARROW_RADIUS = int64_t{1} << 15;

template <typename Int>
Walk<Int> walk_from(const Axis& axis, int64_t s) {
    const Int aa = Int{axis.a} * axis.a;
    const Int bb = Int{axis.b} * axis.b;
    const int64_t t = s == 0 ? axis.b : midpoint_offset(axis, s);
    return Walk<Int>{aa, bb, s, t,
                     aa * (2 * Int{t} - 1) * (2 * Int{t} - 1) - 4 * bb * (aa - Int{s} * s)};
}

template <typename Int>
void step(Walk<Int>& walk) {
    ++walk.s;
    walk.decision += 4 * walk.bb * (2 * Int{walk.s} - 1);
    while (walk.t > 0 && walk.decision >= 0) {
        walk.decision -= 8 * walk.aa * (walk.t - 1);
        --walk.t;
    }
}

// The outline is no steeper than a diagonal at (s, t), as seen from this axis.
template <typename Int>
bool in_region(const Axis& axis, int64_t s, int64_t t) {
    const Int slope = Int{axis.a} * axis.a * t - Int{axis.b} * axis.b * s;
    return axis.from_side ? slope > 0 : slope >= 0;
}

// The region's last pixel under its own test; the test holds at s = 0 and fails
// from some s < a on.
template <typename Int>
Point region_end(const Axis& axis) {
    if (axis.a + axis.b <= WALK_LIMIT) {
        Walk<Int> walk = walk_from<Int>(axis, 0);
        Point last{0, walk.t};
        for (;;) {
            step(walk);
            if (!in_region<Int>(axis, walk.s, walk.t)) return last;
            last = Point{walk.s, walk.t};
        }
    }
    int64_t low = 0;
    int64_t high = axis.a;
    while (high - low > 1) {
        const int64_t middle = low + (high - low) / 2;
        if (in_region<Int>(axis, middle, midpoint_offset(axis, middle))) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return Point{low, midpoint_offset(axis, low)};
}

// The offsets d >= 0 for which centre + d or centre - d lies in 0..size-1.
struct Offsets {
    int64_t low;
    int64_t high;
};

Offsets visible_offsets(int64_t centre, int64_t size) {
    if (centre < 0) return {-centre, size - 1 - centre};
    if (centre >= size) return {centre - size + 1, centre};
    return {0, std::max(centre, size - 1 - centre)};
}

void plot_four(Surface& surface, int64_t cx, int64_t cy, int64_t u, int64_t v, uint8_t paint) {
    put_clipped(surface, cx + u, cy + v, paint);
    put_clipped(surface, cx - u, cy + v, paint);
    put_clipped(surface, cx + u, cy - v, paint);
    put_clipped(surface, cx - u, cy - v, paint);
}

// Steps 0..last of one region in all four quarters, walking only the steps whose
// pixels can land: the offset only shrinks as s grows, so the steps whose offset is
// still too large are passed with a search of the closed form.
template <typename Int>
void draw_region(Surface& surface, int64_t cx, int64_t cy, const Axis& axis, int64_t last,
                 uint8_t paint) {
    const Offsets steps =
        axis.from_side ? visible_offsets(cy, surface.height) : visible_offsets(cx, surface.width);
    const Offsets across =
        axis.from_side ? visible_offsets(cx, surface.width) : visible_offsets(cy, surface.height);
    int64_t s = steps.low;
    last = std::min(last, steps.high);
    if (s > last) return;
    if (midpoint_offset(axis, s) > across.high) {
        int64_t high = last;
        if (midpoint_offset(axis, high) > across.high) return;
        while (high - s > 1) {
            const int64_t middle = s + (high - s) / 2;
            if (midpoint_offset(axis, middle) > across.high) {
                s = middle;
            } else {
                high = middle;
            }
        }
        s = high;
    }
    for (Walk<Int> walk = walk_from<Int>(axis, s); walk.t >= across.low; step(walk)) {
        if (axis.from_side) {
            plot_four(surface, cx, cy, walk.t, walk.s, paint);
        } else {
            plot_four(surface, cx, cy, walk.s, walk.t, paint);
        }
        if (walk.s >= last) return;
    }
}

template <typename Int>
void draw_outline(Surface& surface, int64_t cx, int64_t cy, const Axis& top, const Axis& side,
                  uint8_t paint) {
    const Point top_end = region_end<Int>(top);
    const Point side_end = region_end<Int>(side);
    draw_region<Int>(surface, cx, cy, top, std::max(top_end.s, side_end.t - 1), paint);
    draw_region<Int>(surface, cx, cy, side, std::max(side_end.s, top_end.t - 1), paint);
}

// The circle: the plain midpoint loop over one eighth of the outline, each step
// drawn in all eight. For a circle the rule above keeps the offset within one of
// the step count's until the diagonal, so one test a step suffices, and both
// regions of the general routine meet exactly at the diagonal: the pixels are
// the same. The general routine walks such radii step by step too; beyond it the
// skipping of steps that cannot land pays.
constexpr int64_t CIRCLE_WALK_LIMIT = WALK_LIMIT / 2;

template <bool CLIPPED>
void draw_circle(Surface& surface, int64_t cx, int64_t cy, int64_t r, uint8_t paint) {
    uint8_t* const pixels = surface.pixels.data();
    const int64_t width = surface.width;
    const int64_t height = surface.height;
    const auto plot = [&](int64_t x, int64_t y) {
        if (CLIPPED && (static_cast<uint64_t>(x) >= static_cast<uint64_t>(width) ||
                        static_cast<uint64_t>(y) >= static_cast<uint64_t>(height))) {
            return;
        }
        pixels[y * width + x] = paint;
    };
    int64_t x = 0;
    int64_t y = r;
    int64_t decision = 1 - 4 * r;  // (2y - 1)^2 - 4 (r^2 - x^2): y goes down when >= 0
    while (x <= y) {
        plot(cx + x, cy + y);
        plot(cx - x, cy + y);
        plot(cx + x, cy - y);
        plot(cx - x, cy - y);
        plot(cx + y, cy + x);
        plot(cx - y, cy + x);
        plot(cx + y, cy - x);
        plot(cx - y, cy - x);
        ++x;
        decision += 4 * (2 * x - 1);
        if (decision >= 0) {
            decision -= 8 * (y - 1);
            --y;
        }
    }
}

}  // namespace

void ellipse_draw_general(Surface& surface, int cx, int cy, int rx, int ry, int colour) {
    if (!surface_usable(surface)) return;
    const auto paint = static_cast<uint8_t>(colour);
    const int64_t a = std::abs(int64_t{rx});
    const int64_t b = std::abs(int64_t{ry});
    if (a == 0 || b == 0) {
        fill_rectangle(surface, cx - a, cy - b, cx + a, cy + b, paint);
        return;
    }
    if (cx + a < 0 || cx - a >= surface.width || cy + b < 0 || cy - b >= surface.height) return;
    const Axis top{a, b, false};
    const Axis side{b, a, true};
    if (a < NARROW_RADIUS && b < NARROW_RADIUS) {
        draw_outline<int64_t>(surface, cx, cy, top, side, paint);
    } else {
        draw_outline<Wide>(surface, cx, cy, top, side, paint);
    }
}

// A radius of 0 makes the ellipse a line (both 0: one pixel); a negative radius
// counts as its size.
void ellipse_draw(Surface& surface, int cx, int cy, int rx, int ry, int colour) {
    const int64_t r = std::abs(int64_t{rx});
    if (r != std::abs(int64_t{ry}) || r == 0 || r > CIRCLE_WALK_LIMIT || !surface_usable(surface)) {
        ellipse_draw_general(surface, cx, cy, rx, ry, colour);
        return;
    }
    if (cx + r < 0 || cx - r >= surface.width || cy + r < 0 || cy - r >= surface.height) return;
    const auto paint = static_cast<uint8_t>(colour);
    if (cx - r >= 0 && cx + r < surface.width && cy - r >= 0 && cy + r < surface.height) {
        draw_circle<false>(surface, cx, cy, r, paint);
    } else {
        draw_circle<true>(surface, cx, cy, r, paint);
    }
}
