/*
 * Draws 8-bit colour numbers into surfaces and moves pictures between the kit's layers.
 * Coordinates may lie outside a surface, as drawing is clipped to it. gfx_init gives the layers
 * their pixels and opens the display, and gfx_shutdown empties them again. In between, a picture
 * is built in LAYER_FRAME, and present copies it to LAYER_SCREEN and calls frame_boundary. Colour
 * 0 is see-through in block_copy and in what is built on it, while copy_pixels copies it like any
 * other colour.
 */
#include "platform/kit.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TILEWRIGHT_ROWS_AVX2 1
#endif

#include "platform/font8x8.h"
#include "platform/kit_clip.h"
#include "platform/text.h"

// Negative sizes count as 0, and the new pixels all have colour 0. The width is widened before the
// multiplication, so that the product is not formed in int.
Surface make_surface(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    return Surface{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height)};
}

// The pixel vector may be longer than width times height but never shorter; the drawing code
// relies on this when it indexes by row and column.
bool surface_usable(const Surface& surface) {
    return surface.width > 0 && surface.height > 0 &&
           surface.pixels.size() >=
               static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height);
}

// Checks the coordinates but not the vector's size, so the caller must have called surface_usable
// first. The 64-bit coordinates let text_draw add cell offsets to an int near its limit without
// overflow.
void put_clipped(Surface& surface, int64_t x, int64_t y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    surface.pixels[static_cast<std::size_t>(y * surface.width + x)] = colour;
}

// Only the low 8 bits of the colour are kept: 256 paints 0 and -1 paints 255.
void pixel_put(Surface& surface, int x, int y, int colour) {
    if (!surface_usable(surface)) return;
    put_clipped(surface, x, y, static_cast<uint8_t>(colour));
}

// Outside the surface the answer is 0, which a caller cannot tell from a pixel of colour 0.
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
        // The first 32-byte boundary after the row's start, even when the start is itself on one;
        // the unaligned store has already painted the bytes before it. With a start at address 5
        // and a length of 70, the stores cover 5-36, 32-63 and finally 43-74.
        auto* at =
            reinterpret_cast<__m256i*>((reinterpret_cast<uintptr_t>(first) + 32) & ~uintptr_t{31});
        for (; reinterpret_cast<uint8_t*>(at + 1) <= end; ++at) _mm256_store_si256(at, paint);
        // Ends exactly at the row's end and overlaps what is painted already. A row under 32 bytes
        // would make this store begin before the row.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 32), paint);
    }
}
#endif

void paint_rows(uint8_t* first, std::size_t length, int64_t rows, int64_t stride, uint8_t colour) {
#if defined(TILEWRIGHT_ROWS_AVX2)
    // The processor is asked at run time, because the AVX2 function is compiled in even when the
    // rest of the program is built for older processors.
    if (length >= 64 && __builtin_cpu_supports("avx2")) {
        paint_rows_avx2(first, length, rows, stride, colour);
        return;
    }
#endif
    for (; rows > 0; --rows, first += stride) std::memset(first, colour, length);
}

}  // namespace

// Both corners belong to the rectangle and may come in either order. On a surface 320 wide, x from
// 3 to -5 becomes 0 to 3, a length of 4.
void fill_rectangle(Surface& surface, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                    uint8_t colour) {
    if (!surface_usable(surface)) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, surface.width - 1);
    y2 = std::min<int64_t>(y2, surface.height - 1);
    // A rectangle wholly outside ends up with crossed limits: x from 400 to 410 on a width of 320
    // gives 400 to 319.
    if (x1 > x2 || y1 > y2) return;
    uint8_t* first = surface.pixels.data() + y1 * surface.width + x1;
    const auto length = static_cast<std::size_t>(x2 - x1 + 1);
    const int64_t rows = y2 - y1 + 1;
    // Rows of full width follow each other in memory without a gap, so one memset paints them all.
    if (static_cast<int64_t>(length) == surface.width) {
        std::memset(first, colour, length * static_cast<std::size_t>(rows));
    } else {
        paint_rows(first, length, rows, surface.width, colour);
    }
}

void box_draw(Surface& surface, int x1, int y1, int x2, int y2, int colour) {
    fill_rectangle(surface, x1, y1, x2, y2, static_cast<uint8_t>(colour));
}

// Copies the rectangle between two corners, in either order and both included, so that its upper
// left corner lands on (x, y). A surface is never copied onto itself, as overlapping rows could be
// read after they were written.
void block_copy(const Surface& source, int x1, int y1, int x2, int y2, Surface& destination, int x,
                int y) {
    if (&source == &destination || !surface_usable(source) || !surface_usable(destination)) {
        return;
    }
    // Source pixel (sx, sy) lands on (x + sx - left, y + sy - top) whatever is cut away.
    const int64_t left = std::min(x1, x2);
    const int64_t top = std::min(y1, y2);
    int64_t from_x = std::max<int64_t>(left, 0);
    int64_t from_y = std::max<int64_t>(top, 0);
    int64_t to_x = x + (from_x - left);
    int64_t to_y = y + (from_y - top);
    // What sticks out on the left of the destination is skipped in the source as well. With left
    // -3 and x -10, from_x is 0 and to_x is -7; they become 7 and 0, and source column 7 does
    // belong at -10 + 7 + 3 = 0.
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
    // The last column is the nearest of three limits: the rectangle's edge, the source's edge and
    // the source column that meets the destination's edge. The count is zero or negative when
    // nothing is left, so it is tested before any pointer is formed.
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

// Paints only the set bits of each glyph, so the background shows through. The text stays on one
// row of cells: a line break is looked up like any other character.
void text_draw(Surface& surface, std::string_view text, int x, int y, int colour) {
    if (!surface_usable(surface)) return;
    const auto paint = static_cast<uint8_t>(colour);
    const int64_t top = y;
    if (top >= surface.height || top + GLYPH_SIZE <= 0) return;
    int64_t cell_x = x;
    for (const char character : text) {
        // Later cells lie further right still, so the rest of the text cannot be seen.
        if (cell_x >= surface.width) break;
        const uint8_t* rows = glyph_rows(static_cast<unsigned char>(character));
        // A character without a glyph, or a cell left of the surface, paints nothing but still
        // takes up its width.
        if (rows != nullptr && cell_x + GLYPH_SIZE > 0) {
            for (int row = 0; row < GLYPH_SIZE; ++row) {
                for (int column = 0; column < GLYPH_SIZE; ++column) {
                    // The highest bit of a glyph row is its leftmost pixel.
                    if ((rows[row] & (0x80 >> column)) != 0) {
                        put_clipped(surface, cell_x + column, top + row, paint);
                    }
                }
            }
        }
        cell_x += GLYPH_SIZE;
    }
}

namespace {

bool is_layer(int index) {
    return index >= 0 && index < LAYER_COUNT;
}

// Equal sizes reuse the destination's memory. The two surfaces must be different ones, since
// memcpy does not allow overlap; layer_copy and present see to that.
void copy_pixels(const Surface& from, Surface& to) {
    if (to.pixels.size() == from.pixels.size()) {
        if (!from.pixels.empty())
            std::memcpy(to.pixels.data(), from.pixels.data(), from.pixels.size());
        to.width = from.width;
        to.height = from.height;
    } else {
        to = from;
    }
}

}  // namespace

int gfx_init(Kit& kit, int layers, int sounds, int extra_memory) {
    // Every run has layers 0-10 in plain memory, no sound and no memory to ask
    // for: the counts are taken and have no effect.
    (void)layers;
    (void)sounds;
    (void)extra_memory;
    // A second start closes the display that is still open before opening it again.
    if (kit.ready) gfx_shutdown(kit);
    kit.error_code = 0;
    kit.error_text.clear();
    mouse_reset(kit.mouse);
    for (Surface& layer : kit.layers) layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // An empty text means success, and so does a kit without an open function, which then runs
    // with no display.
    const std::string failure = kit.display.open ? kit.display.open(kit.display.context) : "";
    if (!failure.empty()) {
        kit.error_code = GFX_NO_DISPLAY;
        kit.error_text = "No display available: " + one_line(failure);
        for (Surface& layer : kit.layers) layer = Surface{};
        return kit.error_code;
    }
    kit.ready = true;
    return 0;
}

// Trailing blanks are cut off; a text that is empty or all blanks gives an empty one.
std::string gfx_error_text(const Kit& kit) {
    const std::size_t end = kit.error_text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : kit.error_text.substr(0, end + 1);
}

void gfx_enter_vga(Kit& kit) {
    // The horizontal range has two values for each pixel column, the vertical one a single value
    // for each row: a width of 320 gives 0 to 639.
    MouseRegisters horizontal{MOUSE_HORIZONTAL_RANGE, 0, 0, 2 * SCREEN_WIDTH - 1};
    mouse_call(kit.mouse, horizontal);
    MouseRegisters vertical{MOUSE_VERTICAL_RANGE, 0, 0, SCREEN_HEIGHT - 1};
    mouse_call(kit.mouse, vertical);
}

// May be called repeatedly: ready is false after the first call, so the display is closed once.
// The emptied layers are not usable, and drawing into them does nothing.
void gfx_shutdown(Kit& kit) {
    // Only a display that was opened is closed: a failed start leaves nothing to close.
    if (kit.ready && kit.display.close) kit.display.close(kit.display.context);
    for (Surface& layer : kit.layers) layer = Surface{};
    kit.ready = false;
}

// Copying a layer onto itself does nothing, and for the screen layer that includes the call of
// frame_boundary.
void layer_copy(Kit& kit, int source, int destination) {
    if (!is_layer(source) || !is_layer(destination) || source == destination) return;
    copy_pixels(kit.layers[source], kit.layers[destination]);
    if (destination == LAYER_SCREEN) frame_boundary(kit);
}

void layer_clear(Kit& kit, int layer) {
    if (!is_layer(layer)) return;
    std::vector<uint8_t>& pixels = kit.layers[layer].pixels;
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
}

// The bands are rows 0-50, 51-100, 101-150 and 151-200; block_copy cuts off those a surface lacks.
// As colour 0 is skipped, old pixels would show through there, which is why save_frame and
// present_and_restore clear the destination first.
void copy_in_bands(const Surface& source, Surface& destination) {
    for (const int top : {0, 51, 101, 151}) {
        const int bottom = top == 0 ? 50 : top + 49;
        block_copy(source, 0, top, SCREEN_WIDTH - 1, bottom, destination, 0, top);
    }
}

void save_frame(Kit& kit, int saved_layer) {
    if (!is_layer(saved_layer)) return;
    layer_clear(kit, saved_layer);
    copy_in_bands(kit.layers[LAYER_FRAME], kit.layers[saved_layer]);
}

// Calls frame_boundary even when the source is no layer or is the screen itself; the screen then
// keeps its picture.
bool present(Kit& kit, int source) {
    if (is_layer(source) && source != LAYER_SCREEN)
        copy_pixels(kit.layers[source], kit.layers[LAYER_SCREEN]);
    return frame_boundary(kit);
}

// The frame must reach the screen before it is cleared. If saved_layer is no layer, the frame
// stays blank.
bool present_and_restore(Kit& kit, int saved_layer) {
    const bool going_on = present(kit, LAYER_FRAME);
    layer_clear(kit, LAYER_FRAME);
    if (is_layer(saved_layer)) copy_in_bands(kit.layers[saved_layer], kit.layers[LAYER_FRAME]);
    return going_on;
}

// The pointer becomes part of the frame, so it stays there until the frame is restored or redrawn.
void draw_pointer_picture(Kit& kit, int x, int y) {
    block_copy(kit.layers[LAYER_POINTER], POINTER_X1, POINTER_Y1, POINTER_X2, POINTER_Y2,
               kit.layers[LAYER_FRAME], x, y);
}
