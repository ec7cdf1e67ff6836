/*
 * Tests the 8x8 font table and the text painter that draws from it. The glyph rows are checked on
 * their own first; glyph_pixel then turns them into the picture expected of drawn text. Clipping
 * is tested by drawing the same text on a small and a large surface and comparing them where they
 * overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "gfx/font8x8.h"
#include "gfx/surface.h"
#include "layout/screen.h"

namespace {

// The top bit is the leftmost pixel: x 0 tests 0x80, x 7 tests 0x01. A character without a glyph
// counts as unpainted.
bool glyph_pixel(unsigned char character, int x, int y) {
    const uint8_t* rows = glyph_rows(character);
    return rows != nullptr && (rows[y] & (0x80 >> x)) != 0;
}

}  // namespace

TEST(Font, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<std::vector<uint8_t>> shapes;
    for (int c = FONT_FIRST; c <= FONT_LAST; ++c) {
        const uint8_t* rows = glyph_rows(static_cast<unsigned char>(c));
        ASSERT_NE(rows, nullptr) << c;
        const std::vector<uint8_t> shape(rows, rows + GLYPH_SIZE);
        // Blank exactly when the character is the space.
        EXPECT_EQ(std::count(shape.begin(), shape.end(), 0) == GLYPH_SIZE, c == ' ') << c;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(FONT_LAST - FONT_FIRST + 1));
    for (int c : {0, 9, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(glyph_rows(static_cast<unsigned char>(c)), nullptr) << c;
    }
}

TEST(Text, PaintsOnlyGlyphPixelsEightPixelsACharacter) {
    Surface surface = make_surface(40, 12);
    box_draw(surface, 0, 0, 39, 11, 5);
    text_draw(surface, "A\x01g~", 3, 2, 15);
    const std::string cells = "A g~";  // the control character keeps its cell, empty
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Division rounds toward zero, so x 0 also gives cell 0; the x >= 3 test keeps such
            // columns out.
            const int cell = (x - 3) / 8;
            const bool in_text = x >= 3 && y >= 2 && y < 10 && cell < 4;
            const bool painted =
                in_text && glyph_pixel(static_cast<unsigned char>(cells[cell]), (x - 3) % 8, y - 2);
            ASSERT_EQ(pixel_get(surface, x, y), painted ? 15 : 5) << x << "," << y;
        }
    }
}

TEST(Text, IsClippedAtEveryEdgeAndFarOutsideDrawsNothing) {
    const std::string text = "Hello, World! 0123456789";
    Surface whole = make_surface(260, 30);
    text_draw(whole, text, 50, 11, 1);
    struct Case {
        int x, y;
    };
    for (Case c : {Case{-5, -3}, Case{-190, 4}, Case{30, 5}, Case{35, -7}, Case{-100, 0}}) {
        Surface part = make_surface(40, 10);
        text_draw(part, text, c.x, c.y, 1);
        int differ = 0;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The text starts at c.x here and at 50 there: with c.x = -5, column 0 matches
                // column 55.
                differ += pixel_get(part, x, y) != pixel_get(whole, x + 50 - c.x, y + 11 - c.y);
            }
        }
        EXPECT_EQ(differ, 0) << c.x << "," << c.y;
    }
    Surface none = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // At 24 * 8 = 192 pixels wide, the text ends just left of the screen when x is -192.
    for (Case c : {Case{INT_MIN, 0}, Case{INT_MAX, 0}, Case{0, INT_MIN}, Case{0, INT_MAX},
                   Case{0, -8}, Case{0, 200}, Case{320, 0}, Case{-8 * 24, 0}}) {
        text_draw(none, text, c.x, c.y, 1);
    }
    EXPECT_EQ(std::count(none.pixels.begin(), none.pixels.end(), 1), 0);
}
