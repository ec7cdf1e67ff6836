/*
 * Turns letter drawings, shapes and font glyphs into pixels on a caller's surface. Colour 0 stands
 * for an empty pixel: ink gives it for a letter it does not know, and outline looks for it to find
 * where a shape ends. A shape is therefore painted first and outlined after, as outline borders
 * only what is already there.
 */
#include "art.h"

#include <array>

#include "gfx/font8x8.h"

namespace {

// Colours of the default palette that only the drawings' letters use.
constexpr int AMBER = 43;
constexpr int YELLOW = 44;
constexpr int TAN = 66;
constexpr int PINK = 13;

struct Ink {
    char symbol;
    int colour;
};

// The letters of the icons' drawings.
constexpr std::array<Ink, 12> INKS = {{
    {'k', BLACK},
    {'w', WHITE},
    {'g', GREY_36},
    {'s', GREY_45},
    {'b', LIGHT_BLUE},
    {'B', BLUE},
    {'n', NAVY},
    {'r', RED},
    {'p', PINK},
    {'y', YELLOW},
    {'o', AMBER},
    {'t', TAN},
}};

int ink(char symbol) {
    for (const Ink& i : INKS) {
        if (i.symbol == symbol) return i.colour;
    }
    // An unlisted letter is painted as 0, whereas '.' is skipped.
    return 0;
}

}  // namespace

void paint_art(Surface& surface, int x, int y, std::initializer_list<std::string_view> rows) {
    int row = 0;
    for (const std::string_view line : rows) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (line[column] != '.') {
                pixel_put(surface, x + static_cast<int>(column), y + row, ink(line[column]));
            }
        }
        ++row;
    }
}

void outline(Surface& surface, int colour) {
    // Neighbours are looked up in shape, taken before any border is drawn. Tested against surface
    // itself, each new border pixel would count as painted and the colour would run on to the
    // right and down.
    const Surface shape = surface;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (pixel_get(shape, x, y) != 0) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < shape.width && ny < shape.height &&
                        pixel_get(shape, nx, ny) != 0) {
                        touches = true;
                    }
                }
            }
            if (touches) pixel_put(surface, x, y, colour);
        }
    }
}

void frame_box(Surface& surface, int x1, int y1, int x2, int y2, int colour) {
    line_draw(surface, x1, y1, x2, y1, colour);
    line_draw(surface, x2, y1, x2, y2, colour);
    line_draw(surface, x2, y2, x1, y2, colour);
    line_draw(surface, x1, y2, x1, y1, colour);
}

void big_text(Surface& surface, std::string_view text, int x, int y, int scale, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = glyph_rows(static_cast<unsigned char>(text[i]));
        // A character without a glyph still takes up its cell, because cell_x comes from the index
        // i.
        if (rows == nullptr) continue;
        const int cell_x = x + static_cast<int>(i) * GLYPH_SIZE * scale;
        for (int row = 0; row < GLYPH_SIZE; ++row) {
            for (int column = 0; column < GLYPH_SIZE; ++column) {
                if ((rows[row] & (0x80 >> column)) == 0) continue;
                // Both corners belong to the block, hence the - 1: at scale 3, column 2 fills
                // cell_x + 6 to cell_x + 8.
                box_draw(surface, cell_x + column * scale, y + row * scale,
                         cell_x + column * scale + scale - 1, y + row * scale + scale - 1, colour);
            }
        }
    }
}

// Width at scale 1; for big_text, multiply it by the scale.
int text_width(std::string_view text) {
    return static_cast<int>(text.size()) * GLYPH_SIZE;
}
