#include "canvas/wrapped.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "canvas/tile_picture.h"
#include "document/document.h"

namespace {

int64_t floor_div(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// The copies of one action that may land on the picture are found band by band
// along one axis ("major"): a band is one period of it, and within a band only
// the copies across it ("minor") whose range the action reaches there are
// drawn. Each copy is drawn clipped to the picture, so a copy that lands
// nowhere costs little, and every pixel of the action lands once.
struct Bands {
    int64_t first;  // the lowest and highest major coordinate the action covers
    int64_t last;
    int major_period;
    int minor_period;
    bool x_major;
};

// The minor coordinates the action covers within the major range [from, to].
struct MinorRange {
    int64_t low;
    int64_t high;
};

struct Shift {
    int64_t x;
    int64_t y;
};

void draw_shifted(Surface& picture, const TileAction& a, Shift shift) {
    const auto x1 = static_cast<int>(a.x1 - shift.x);
    const auto y1 = static_cast<int>(a.y1 - shift.y);
    if (a.kind == KIND_CIRCLE) {
        ellipse_draw(picture, x1, y1, a.x2, a.x2, a.colour);
    } else {
        line_draw(picture, x1, y1, static_cast<int>(a.x2 - shift.x),
                  static_cast<int>(a.y2 - shift.y), a.colour);
    }
}

// Every minor row of copies [low, high] in the band, drawn.
void draw_band(Surface& picture, const TileAction& a, const Bands& bands, int64_t band,
               MinorRange minor) {
    if (minor.low > minor.high) return;
    const int64_t first = floor_div(minor.low, bands.minor_period);
    const int64_t last = floor_div(minor.high, bands.minor_period);
    for (int64_t across = first; across <= last; ++across) {
        const int64_t major_shift = band * bands.major_period;
        const int64_t minor_shift = across * bands.minor_period;
        draw_shifted(
            picture, a,
            bands.x_major ? Shift{major_shift, minor_shift} : Shift{minor_shift, major_shift});
    }
}

// A line's minor coordinate at major step i is start + floor((2 minor i + major
// - 1) / (2 major)) as the kit draws it; the band's range is taken one wider on
// each side, which draws at most a copy that lands nowhere.
void draw_wrapped_line(Surface& picture, const TileAction& a) {
    const int64_t dx = std::abs(int64_t{a.x2} - a.x1);
    const int64_t dy = std::abs(int64_t{a.y2} - a.y1);
    const bool x_major = dx >= dy;
    const int64_t u1 = x_major ? a.x1 : a.y1, u2 = x_major ? a.x2 : a.y2;
    const int64_t v1 = x_major ? a.y1 : a.x1, v2 = x_major ? a.y2 : a.x2;
    const Bands bands{std::min(u1, u2), std::max(u1, u2), x_major ? picture.width : picture.height,
                      x_major ? picture.height : picture.width, x_major};
    const int64_t major = std::max(dx, dy);
    const auto minor_at = [&](int64_t u) {
        if (major == 0) return static_cast<double>(v1);
        return static_cast<double>(v1) + static_cast<double>(v2 - v1) *
                                             static_cast<double>(u - u1) /
                                             static_cast<double>(u2 - u1);
    };
    for (int64_t band = floor_div(bands.first, bands.major_period);
         band <= floor_div(bands.last, bands.major_period); ++band) {
        const int64_t from = std::max(bands.first, band * bands.major_period);
        const int64_t to = std::min(bands.last, (band + 1) * bands.major_period - 1);
        const double a_end = minor_at(from), b_end = minor_at(to);
        draw_band(picture, a, bands, band,
                  {static_cast<int64_t>(std::floor(std::min(a_end, b_end))) - 1,
                   static_cast<int64_t>(std::ceil(std::max(a_end, b_end))) + 1});
    }
}

// A circle's outline lies within a pixel of its radius (the midpoint rule), so
// in a band of columns at distances dmin..dmax from the centre it covers the
// rows of the two arcs between the inner and the outer circle, taken two
// pixels wider.
void draw_wrapped_circle(Surface& picture, const TileAction& a) {
    const int64_t radius = std::abs(int64_t{a.x2});
    const Bands bands{int64_t{a.x1} - radius, int64_t{a.x1} + radius, picture.width, picture.height,
                      true};
    const double inner = std::max<double>(0.0, static_cast<double>(radius) - 2.0);
    const double outer = static_cast<double>(radius) + 2.0;
    for (int64_t band = floor_div(bands.first, bands.major_period);
         band <= floor_div(bands.last, bands.major_period); ++band) {
        const int64_t from = std::max(bands.first, band * bands.major_period) - a.x1;
        const int64_t to = std::min(bands.last, (band + 1) * bands.major_period - 1) - a.x1;
        const auto near = static_cast<double>(
            (from <= 0 && to >= 0) ? 0 : std::min(std::abs(from), std::abs(to)));
        const auto far = static_cast<double>(std::max(std::abs(from), std::abs(to)));
        const auto low =
            static_cast<int64_t>(std::floor(std::sqrt(std::max(0.0, inner * inner - far * far))));
        const int64_t high = std::min<int64_t>(
            radius,
            static_cast<int64_t>(std::ceil(std::sqrt(std::max(0.0, outer * outer - near * near)))));
        if (low <= 1) {  // the two arcs meet: one range
            draw_band(picture, a, bands, band, {a.y1 - high, a.y1 + high});
            continue;
        }
        draw_band(picture, a, bands, band, {a.y1 - high, a.y1 - low});
        draw_band(picture, a, bands, band, {a.y1 + low, a.y1 + high});
    }
}

// The columns (or rows) first..last cover, folded into one period: all of it,
// or one or two pieces.
struct Pieces {
    int count = 0;
    int from[2]{};
    int to[2]{};
};

Pieces fold(int64_t first, int64_t last, int period) {
    Pieces pieces;
    if (last - first + 1 >= period) {
        pieces.count = 1;
        pieces.from[0] = 0;
        pieces.to[0] = period - 1;
        return pieces;
    }
    const auto start = static_cast<int>(first - floor_div(first, period) * period);
    const auto end = static_cast<int>(start + (last - first));
    if (end < period) {
        pieces.count = 1;
        pieces.from[0] = start;
        pieces.to[0] = end;
    } else {
        pieces.count = 2;
        pieces.from[0] = start;
        pieces.to[0] = period - 1;
        pieces.from[1] = 0;
        pieces.to[1] = end - period;
    }
    return pieces;
}

void draw_wrapped_box(Surface& picture, const TileAction& a) {
    const Pieces columns = fold(std::min(a.x1, a.x2), std::max(a.x1, a.x2), picture.width);
    const Pieces rows = fold(std::min(a.y1, a.y2), std::max(a.y1, a.y2), picture.height);
    for (int c = 0; c < columns.count; ++c) {
        for (int r = 0; r < rows.count; ++r) {
            box_draw(picture, columns.from[c], rows.from[r], columns.to[c], rows.to[r], a.colour);
        }
    }
}

}  // namespace

int wrap_into(int x, int period) {
    return static_cast<int>(x - floor_div(x, period) * period);
}

std::optional<Period> parse_period(std::string_view text) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = whole_number(text.substr(0, cross));
    const std::optional<int> height = whole_number(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return Period{*width, *height};
}

void draw_wrapped(Surface& picture, std::span<const float> actions, int anchor_x, int anchor_y) {
    if (picture.width < 1 || picture.height < 1) return;
    for (std::size_t i = 0; i < action_count(actions); ++i) {
        TileAction a = tile_action(actions, i);
        a.x1 -= anchor_x;
        a.y1 -= anchor_y;
        if (a.kind != KIND_CIRCLE) {
            a.x2 -= anchor_x;
            a.y2 -= anchor_y;
        }
        switch (a.kind) {
            case KIND_LINE:
                draw_wrapped_line(picture, a);
                break;
            case KIND_BOX:
                draw_wrapped_box(picture, a);
                break;
            case KIND_CIRCLE:
                draw_wrapped_circle(picture, a);
                break;
            case KIND_FILL:
                fill_area_wrapped(picture, a.x1, a.y1, a.colour);
                break;
            default:
                break;
        }
    }
}

Surface render_wrapped(std::span<const float> actions, Period period, int anchor_x, int anchor_y) {
    Surface picture = make_surface(period.width, period.height);
    draw_wrapped(picture, actions, anchor_x, anchor_y);
    return picture;
}
