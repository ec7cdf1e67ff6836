/*
 * Creates and compares surfaces and draws points, filled rectangles, copied blocks and text on
 * them. The drawing functions first check that the pixel buffer covers the stated size, then clip.
 * Rectangles and block copies are clipped as a whole before raw pointers walk the rows, while text
 * goes pixel by pixel through put_clipped. Colours are cut to their low byte on the way in.
 */
#include "gfx/surface.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Set only where the compiler offers per-function targets; whether the processor has AVX2 is asked
// at run time in paint_rows.
#define TILEWRIGHT_ROWS_AVX2 1
#endif

#include "gfx/clip.h"
#include "gfx/font8x8.h"

// Negative sizes count as 0 and give an empty surface; new pixels start as colour 0.
Surface make_surface(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    return Surface{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height)};
}

bool same_pixels(const Surface& a, const Surface& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        return false;
    }
    const std::size_t size = a.pixels.size();
    // An empty vector may hand out a null data pointer, which must not reach memcmp.
    if (size == 0) return true;
#if defined(__EMSCRIPTEN__)
    // The browser's C library compares byte by byte; whole words, without a
    // branch inside, let the compiler use its vector instructions.
    const uint8_t* p = a.pixels.data();
    const uint8_t* q = b.pixels.data();
    uint64_t difference = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t x = 0, y = 0;
        // Copying through memcpy reads a word at any alignment and without breaking the aliasing
        // rules.
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        difference |= x ^ y;
    }
    for (; i < size; ++i) difference |= static_cast<uint64_t>(p[i] ^ q[i]);
    return difference == 0;
#else
    return std::memcmp(a.pixels.data(), b.pixels.data(), size) == 0;
#endif
}

// The buffer may be larger than width times height but not smaller. The signs are tested first,
// since a negative size cast to size_t would become huge.
bool surface_usable(const Surface& surface) {
    return surface.width > 0 && surface.height > 0 &&
           surface.pixels.size() >=
               static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height);
}

// The caller must have checked surface_usable, as only the coordinates are tested here. They are
// 64-bit so that sums such as a cell's x plus a column cannot overflow before the test.
void put_clipped(Surface& surface, int64_t x, int64_t y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    surface.pixels[static_cast<std::size_t>(y * surface.width + x)] = colour;
}

void pixel_put(Surface& surface, int x, int y, int colour) {
    if (!surface_usable(surface)) return;
    put_clipped(surface, x, y, static_cast<uint8_t>(colour));
}

int pixel_get(const Surface& surface, int x, int y) {
    if (!surface_usable(surface) || x < 0 || y < 0 || x >= surface.width || y >= surface.height) {
        return 0;
    }
    return surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
}

namespace {

#if defined(TILEWRIGHT_ROWS_AVX2)
// Rows of at least 32 bytes, written with aligned 32-byte stores between two
// unaligned ones at the ends: per row this is cheaper than a call of memset.
__attribute__((target("avx2"))) void paint_rows_avx2(uint8_t* first, std::size_t length,
                                                     int64_t rows, int64_t stride, uint8_t colour) {
    const __m256i paint = _mm256_set1_epi8(static_cast<char>(colour));
    for (; rows > 0; --rows, first += stride) {
        uint8_t* const end = first + length;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), paint);
        // The first 32-byte boundary after first, at most 32 bytes on, so no gap follows the
        // unaligned store. An address of 69 gives 96, and 64 also gives 96.
        auto* at =
            reinterpret_cast<__m256i*>((reinterpret_cast<uintptr_t>(first) + 32) & ~uintptr_t{31});
        for (; reinterpret_cast<uint8_t*>(at + 1) <= end; ++at) _mm256_store_si256(at, paint);
        // Fewer than 32 bytes remain after the aligned stores; this one ends exactly at the row's
        // end and may overlap bytes already painted.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), paint);
    }
}
#endif

void paint_rows(uint8_t* first, std::size_t length, int64_t rows, int64_t stride, uint8_t colour) {
#if defined(TILEWRIGHT_ROWS_AVX2)
    // The build as a whole need not assume AVX2, so the wide version is entered only after this
    // check. Shorter rows go to memset.
    if (length >= 64 && __builtin_cpu_supports("avx2")) {
        paint_rows_avx2(first, length, rows, stride, colour);
        return;
    }
#endif
    for (; rows > 0; --rows, first += stride) std::memset(first, colour, length);
}

}  // namespace

void fill_rectangle(Surface& surface, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                    uint8_t colour) {
    if (!surface_usable(surface)) return;
    // The corners are put in order before clipping, because each limit below applies to one
    // particular side. A rectangle wholly outside ends up with its corners crossed and is dropped.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, surface.width - 1);
    y2 = std::min<int64_t>(y2, surface.height - 1);
    if (x1 > x2 || y1 > y2) return;
    uint8_t* first = surface.pixels.data() + y1 * surface.width + x1;
    const auto length = static_cast<std::size_t>(x2 - x1 + 1);
    const int64_t rows = y2 - y1 + 1;
    // Full-width rows lie back to back in the buffer, so one memset covers them all. Otherwise the
    // pixels between rows must be stepped over.
    if (static_cast<int64_t>(length) == surface.width) {
        std::memset(first, colour, length * static_cast<std::size_t>(rows));
    } else {
        paint_rows(first, length, rows, surface.width, colour);
    }
}

void box_draw(Surface& surface, int x1, int y1, int x2, int y2, int colour) {
    fill_rectangle(surface, x1, y1, x2, y2, static_cast<uint8_t>(colour));
}

void block_copy(const Surface& source, int x1, int y1, int x2, int y2, Surface& destination, int x,
                int y) {
    if (&source == &destination || !surface_usable(source) || !surface_usable(destination)) {
        return;
    }
    // Source pixel (sx, sy) lands on (x + sx - left, y + sy - top) whatever is cut away.
    const int64_t left = std::min(x1, x2);
    const int64_t top = std::min(y1, y2);
    // Cutting columns off the source moves the target by as many: with left -3 and x 10, copying
    // starts at source column 0 and target column 13.
    int64_t from_x = std::max<int64_t>(left, 0);
    int64_t from_y = std::max<int64_t>(top, 0);
    int64_t to_x = x + (from_x - left);
    int64_t to_y = y + (from_y - top);
    // A target left of the surface skips source columns instead: to_x -4 moves from_x on by 4.
    if (to_x < 0) {
        from_x -= to_x;
        to_x = 0;
    }
    if (to_y < 0) {
        from_y -= to_y;
        to_y = 0;
    }
    const int64_t right = std::max(x1, x2);
    const int64_t bottom = std::max(y1, y2);
    // The last column is limited by the rectangle, the source's edge and the room left in the
    // destination. With right 20, source width 16, from_x 4, destination width 10 and to_x 2, it
    // is min(20, 15, 11), giving 8 columns. Nothing left to copy gives 0 or less.
    const int64_t columns = std::min({right, static_cast<int64_t>(source.width) - 1,
                                      from_x + (destination.width - 1 - to_x)}) -
                            from_x + 1;
    const int64_t rows = std::min({bottom, static_cast<int64_t>(source.height) - 1,
                                   from_y + (destination.height - 1 - to_y)}) -
                         from_y + 1;
    if (columns <= 0 || rows <= 0) return;
    const uint8_t* from = source.pixels.data() + from_y * source.width + from_x;
    uint8_t* to = destination.pixels.data() + to_y * destination.width + to_x;
    for (int64_t row = 0; row < rows; ++row, from += source.width, to += destination.width) {
        // Written without a branch so that the compiler turns it into vector blends.
        for (int64_t i = 0; i < columns; ++i) to[i] = from[i] != 0 ? from[i] : to[i];
    }
}

void text_draw(Surface& surface, std::string_view text, int x, int y, int colour) {
    if (!surface_usable(surface)) return;
    const auto paint = static_cast<uint8_t>(colour);
    // Widened so that adding the glyph height to a y near the int limit cannot overflow.
    const int64_t top = y;
    if (top >= surface.height || top + GLYPH_SIZE <= 0) return;
    int64_t cell_x = x;
    for (const char character : text) {
        // Cells only move right, so no later character can be visible.
        if (cell_x >= surface.width) break;
        const uint8_t* rows = glyph_rows(static_cast<unsigned char>(character));
        // A cell wholly left of the surface is not painted but still advances cell_x; one partly
        // outside is cut by put_clipped.
        if (rows != nullptr && cell_x + GLYPH_SIZE > 0) {
            for (int row = 0; row < GLYPH_SIZE; ++row) {
                for (int column = 0; column < GLYPH_SIZE; ++column) {
                    if ((rows[row] & (0x80 >> column)) != 0) {
                        put_clipped(surface, cell_x + column, top + row, paint);
                    }
                }
            }
        }
        cell_x += GLYPH_SIZE;
    }
}
