#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/clip.h"
#include "gfx/surface.h"

// The seed fill: a scanline fill over runs of the seed's colour, with a stack of
// spans still to look at. A span is a piece of a row next to a run that was just
// filled; only the parts of a neighbour row that stick out beyond its parent are
// looked at twice, so each pixel is read a small fixed number of times and the
// stack holds spans, never single pixels.

namespace {

// Paints the run of `old` that starts at x (up to limit) and returns where it ends:
// one pass that both finds the run's end and paints it.
int paint_run(uint8_t* row, int x, int limit, uint8_t old, uint8_t paint) {
#if defined(__SSE2__)
    const __m128i olds = _mm_set1_epi8(static_cast<char>(old));
    const __m128i paints = _mm_set1_epi8(static_cast<char>(paint));
    // Paints 16 pixels when all are `old`; else paints the run's end and says where.
    const auto block = [&](int& at) {
        auto* bytes = reinterpret_cast<__m128i*>(row + at);
        const auto same =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(bytes), olds)));
        if (same != 0xFFFF) {
            const int run = std::countr_one(same);
            std::memset(row + at, paint, static_cast<std::size_t>(run));
            at += run;
            return false;
        }
        _mm_storeu_si128(bytes, paints);
        at += 16;
        return true;
    };
    // A short run (a narrow corridor) ends in its first block; a long one goes by
    // whole cache lines, with one test for all 64 bytes.
    if (x + 16 <= limit && !block(x)) return x;
    for (; x + 64 <= limit; x += 64) {
        auto* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i all =
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(at), olds),
                                        _mm_cmpeq_epi8(_mm_loadu_si128(at + 1), olds)),
                          _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(at + 2), olds),
                                        _mm_cmpeq_epi8(_mm_loadu_si128(at + 3), olds)));
        if (_mm_movemask_epi8(all) != 0xFFFF) break;
        for (int i = 0; i < 4; ++i) _mm_storeu_si128(at + i, paints);
    }
    while (x + 16 <= limit) {
        if (!block(x)) return x;
    }
#endif
    for (; x < limit && row[x] == old; ++x) row[x] = paint;
    return x;
}

// Paints the run of `old` that ends at x - 1 and returns its first x (x itself when
// row[x - 1] is not `old`).
int paint_run_left(uint8_t* row, int x, uint8_t old, uint8_t paint) {
#if defined(__SSE2__)
    const __m128i olds = _mm_set1_epi8(static_cast<char>(old));
    const __m128i paints = _mm_set1_epi8(static_cast<char>(paint));
    for (; x >= 16; x -= 16) {
        auto* at = reinterpret_cast<__m128i*>(row + x - 16);
        const auto same =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at), olds)));
        if (same != 0xFFFF) {
            const int run = std::countl_one(same << 16);
            std::memset(row + x - run, paint, static_cast<std::size_t>(run));
            return x - run;
        }
        _mm_storeu_si128(at, paints);
    }
#endif
    for (; x > 0 && row[x - 1] == old; --x) row[x - 1] = paint;
    return x;
}

// The first x in [x, limit) whose pixel is the colour, else limit.
int next_of(const uint8_t* row, int x, int limit, uint8_t colour) {
#if defined(__SSE2__)
    const __m128i colours = _mm_set1_epi8(static_cast<char>(colour));
    for (; x + 16 <= limit; x += 16) {
        const int found = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), colours));
        if (found != 0) return x + std::countr_zero(static_cast<unsigned>(found));
    }
#endif
    while (x < limit && row[x] != colour) ++x;
    return x;
}

struct Span {
    int x1;
    int x2;
    int y;
    int dy;  // the direction away from the row the span came from
};

}  // namespace

void fill_area(Surface& surface, int x, int y, int colour) {
    if (!surface_usable(surface)) return;
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    const int width = surface.width;
    const int height = surface.height;
    uint8_t* pixels = surface.pixels.data();
    const uint8_t old = pixels[static_cast<std::size_t>(y) * width + x];
    const auto paint = static_cast<uint8_t>(colour);
    if (old == paint) return;

    std::vector<Span> stack;
    stack.reserve(64);
    const auto push = [&](int x1, int x2, int row, int dy) {
        if (row >= 0 && row < height) stack.push_back(Span{x1, x2, row, dy});
    };
    push(x, x, y, 1);
    push(x, x, y - 1, -1);
    while (!stack.empty()) {
        const Span span = stack.back();
        stack.pop_back();
        uint8_t* row = pixels + static_cast<std::size_t>(span.y) * width;
        int x1 = span.x1;
        const int x2 = span.x2;
        // start: the first x of the run being filled.
        int start = x1;
        if (row[x1] == old) {
            start = paint_run_left(row, x1, old, paint);
            if (start < x1) push(start, x1 - 1, span.y - span.dy, -span.dy);
        }
        while (x1 <= x2) {
            x1 = paint_run(row, x1, width, old, paint);
            if (x1 > start) push(start, x1 - 1, span.y + span.dy, span.dy);
            if (x1 - 1 > x2) push(x2 + 1, x1 - 1, span.y - span.dy, -span.dy);
            x1 = next_of(row, x1 + 1, x2, old);
            start = x1;
        }
    }
}
