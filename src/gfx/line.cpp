/*
 * Draws a line by working out in advance which steps land on the surface, so that the pixel loop
 * needs no bounds test. Treating the longer extent as the major axis reduces steep and flat lines
 * to one case. Limits from both axes narrow the range of steps, and the loop then carries one
 * buffer index and an error term through it.
 */
#include <algorithm>
#include <cstdlib>

#include "gfx/clip.h"
#include "gfx/surface.h"

namespace {

int64_t clamp_wide(Wide value, int64_t low, int64_t high) {
    return static_cast<int64_t>(std::clamp<Wide>(value, low, high));
}

// Division in C++ truncates toward zero, so an inexact negative quotient is lowered by one: -7 / 2
// gives -3 and becomes -4. The divisor must be positive.
Wide floor_div(Wide numerator, Wide divisor) {
    const Wide quotient = numerator / divisor;
    return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
}

Wide ceil_div(Wide numerator, Wide divisor) {
    return -floor_div(-numerator, divisor);
}

}  // namespace

// Bresenham's line: step i moves the major coordinate by one and the minor one to
// offset floor((2 * minor * i + major - 1) / (2 * major)) from the start, which is
// what the usual error-term loop produces. The steps whose pixel lies on the
// surface form one range; it is found first and only it is walked.
void line_draw(Surface& surface, int x1, int y1, int x2, int y2, int colour) {
    if (!surface_usable(surface)) return;
    const auto paint = static_cast<uint8_t>(colour);
    const int64_t dx = std::abs(int64_t{x2} - x1);
    const int64_t dy = std::abs(int64_t{y2} - y1);
    // A single point has no major axis; returning here keeps two_major above zero for the
    // divisions below.
    if (dx == 0 && dy == 0) {
        put_clipped(surface, x1, y1, paint);
        return;
    }
    const bool x_major = dx >= dy;
    const int64_t major = x_major ? dx : dy;
    const int64_t minor = x_major ? dy : dx;
    const int64_t major_start = x_major ? x1 : y1;
    const int64_t minor_start = x_major ? y1 : x1;
    const int64_t major_sign = (x_major ? x2 > x1 : y2 > y1) ? 1 : -1;
    const int64_t minor_sign = (x_major ? y2 < y1 : x2 < x1) ? -1 : 1;
    const int64_t major_size = x_major ? surface.width : surface.height;
    const int64_t minor_size = x_major ? surface.height : surface.width;

    // Steps before the line enters the surface are skipped: from -5 going right, first is 5; from
    // 325 going left on a width of 320, it is 6.
    int64_t first = major_sign > 0 ? -major_start : major_start - (major_size - 1);
    int64_t last = major_sign > 0 ? major_size - 1 - major_start : major_start;
    first = std::max<int64_t>(first, 0);
    last = std::min(last, major);
    // The minor offset must keep the minor coordinate on the surface.
    const int64_t offset_min = minor_sign > 0 ? -minor_start : minor_start - (minor_size - 1);
    const int64_t offset_max = minor_sign > 0 ? minor_size - 1 - minor_start : minor_start;
    const Wide two_major = Wide{2} * major;
    const Wide two_minor = Wide{2} * minor;
    if (minor == 0) {
        if (offset_min > 0 || offset_max < 0) return;
    } else {
        // Both bounds come from solving the offset formula for i, so the minor coordinate is on
        // the surface exactly for the steps from..to.
        const Wide from = ceil_div(two_major * offset_min - major + 1, two_minor);
        const Wide to = floor_div(two_major * (Wide{offset_max} + 1) - major, two_minor);
        // Clamping one past either end lets the value fit 64 bits and still leaves an empty range
        // empty: major + 1 exceeds any last, -1 is below any first.
        first = std::max(first, clamp_wide(from, -1, major + 1));
        last = std::min(last, clamp_wide(to, -1, major + 1));
    }
    if (first > last) return;

    // The error term is entered as if the skipped steps had been walked. For major 5, minor 2 and
    // first 2, the numerator is 12, giving offset 1 and rest 2.
    const Wide numerator = two_minor * first + major - 1;
    const auto offset = static_cast<int64_t>(numerator / two_major);
    auto rest = static_cast<int64_t>(numerator % two_major);
    const int64_t width = surface.width;
    const int64_t major_at = major_start + major_sign * first;
    const int64_t minor_at = minor_start + minor_sign * offset;
    int64_t index = x_major ? minor_at * width + major_at : major_at * width + minor_at;
    const int64_t major_step = x_major ? major_sign : major_sign * width;
    const int64_t minor_step = x_major ? minor_sign * width : minor_sign;
    const auto rest_step = static_cast<int64_t>(two_minor);
    const auto rest_wrap = static_cast<int64_t>(two_major);
    uint8_t* pixels = surface.pixels.data();
    for (int64_t i = first; i <= last; ++i) {
        pixels[index] = paint;
        index += major_step;
        rest += rest_step;
        // One subtraction is enough, because rest was below two_major and two_minor is never
        // larger than two_major.
        if (rest >= rest_wrap) {
            rest -= rest_wrap;
            index += minor_step;
        }
    }
}
