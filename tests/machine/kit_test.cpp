#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "gfx/font8x8.h"
#include "machine/display.h"
#include "machine/kit.h"

namespace {

// What a fake display was asked to do.
struct Calls {
    std::string open_result;
    int opened = 0;
    int closed = 0;
    int shown = 0;
};

Display fake_display(Calls& calls) {
    Display display;
    display.context = &calls;
    display.open = [](void* context) {
        auto& c = *static_cast<Calls*>(context);
        ++c.opened;
        return c.open_result;
    };
    display.show = [](void* context, const Surface&, const DisplayColours&) {
        ++static_cast<Calls*>(context)->shown;
    };
    display.close = [](void* context) { ++static_cast<Calls*>(context)->closed; };
    return display;
}

bool glyph_pixel(unsigned char character, int x, int y) {
    const uint8_t* rows = glyph_rows(character);
    return rows != nullptr && (rows[y] & (0x80 >> x)) != 0;
}

}  // namespace

TEST(KitFont, EveryPrintableCharacterHasItsOwnGlyph) {
    std::set<std::vector<uint8_t>> shapes;
    for (int c = FONT_FIRST; c <= FONT_LAST; ++c) {
        const uint8_t* rows = glyph_rows(static_cast<unsigned char>(c));
        ASSERT_NE(rows, nullptr) << c;
        const std::vector<uint8_t> shape(rows, rows + GLYPH_SIZE);
        EXPECT_EQ(std::count(shape.begin(), shape.end(), 0) == GLYPH_SIZE, c == ' ') << c;
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(FONT_LAST - FONT_FIRST + 1));
    for (int c : {0, 9, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(glyph_rows(static_cast<unsigned char>(c)), nullptr) << c;
    }
}

TEST(KitText, PaintsOnlyGlyphPixelsEightPixelsACharacter) {
    Surface surface = make_surface(40, 12);
    box_draw(surface, 0, 0, 39, 11, 5);
    text_draw(surface, "A\x01g~", 3, 2, 15);
    const std::string cells = "A g~";  // the control character keeps its cell, empty
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int cell = (x - 3) / 8;
            const bool in_text = x >= 3 && y >= 2 && y < 10 && cell < 4;
            const bool painted =
                in_text && glyph_pixel(static_cast<unsigned char>(cells[cell]), (x - 3) % 8, y - 2);
            ASSERT_EQ(pixel_get(surface, x, y), painted ? 15 : 5) << x << "," << y;
        }
    }
}

TEST(KitText, IsClippedAtEveryEdgeAndFarOutsideDrawsNothing) {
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
                differ += pixel_get(part, x, y) != pixel_get(whole, x + 50 - c.x, y + 11 - c.y);
            }
        }
        EXPECT_EQ(differ, 0) << c.x << "," << c.y;
    }
    Surface none = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (Case c : {Case{INT_MIN, 0}, Case{INT_MAX, 0}, Case{0, INT_MIN}, Case{0, INT_MAX},
                   Case{0, -8}, Case{0, 200}, Case{320, 0}, Case{-8 * 24, 0}}) {
        text_draw(none, text, c.x, c.y, 1);
    }
    EXPECT_EQ(std::count(none.pixels.begin(), none.pixels.end(), 1), 0);
}

TEST(KitInit, MakesTheLayersResetsTheMouseAndOpensTheDisplay) {
    Calls calls;
    Kit kit;
    kit.display = fake_display(calls);
    kit.mouse.x = 7;
    kit.mouse.buttons = MOUSE_LEFT;
    ASSERT_EQ(gfx_init(kit, 10, 0, 0), 0);
    EXPECT_TRUE(kit.ready);
    EXPECT_EQ(calls.opened, 1);
    EXPECT_EQ(kit.mouse.x, MouseDriver{}.x);
    EXPECT_EQ(kit.mouse.buttons, 0);
    for (const Surface& layer : kit.layers) {
        EXPECT_EQ(layer.width, SCREEN_WIDTH);
        EXPECT_EQ(layer.height, SCREEN_HEIGHT);
        ASSERT_EQ(layer.pixels.size(), 64000u);
        EXPECT_EQ(std::count(layer.pixels.begin(), layer.pixels.end(), 0), 64000);
    }
    EXPECT_EQ(gfx_error_text(kit), "");
    gfx_shutdown(kit);
    gfx_shutdown(kit);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(kit.ready);
    EXPECT_TRUE(kit.layers[1].pixels.empty());
}

TEST(KitInit, ADisplayThatCannotOpenGivesTheErrorText) {
    Calls calls;
    calls.open_result = "cannot reach the X server\n  ";
    Kit kit;
    kit.display = fake_display(calls);
    EXPECT_EQ(gfx_init(kit, 10, 0, 0), GFX_NO_DISPLAY);
    EXPECT_FALSE(kit.ready);
    EXPECT_EQ(gfx_error_text(kit), "No display available: cannot reach the X server");
    // A display that never opened is not closed, and drawing on the kit stays safe.
    gfx_shutdown(kit);
    EXPECT_EQ(calls.closed, 0);
    box_draw(kit.layers[1], 0, 0, 319, 199, 3);
    layer_copy(kit, 1, 2);
    layer_clear(kit, 1);
}

TEST(KitInit, EnteringTheScreenLetsTheMouseRoamTheWholeScreen) {
    Kit kit;
    kit.display = headless_display();
    ASSERT_EQ(gfx_init(kit, 10, 0, 0), 0);
    set_mouse_range(kit.mouse, 2, 16, 100, 100);
    gfx_enter_vga(kit);
    EXPECT_EQ(kit.mouse.x_min, 0);
    EXPECT_EQ(kit.mouse.x_max, 639);
    EXPECT_EQ(kit.mouse.y_min, 0);
    EXPECT_EQ(kit.mouse.y_max, 199);
}

TEST(KitLayers, CopyTakesEveryPixelAndPresentsOnlyOntoTheScreen) {
    Calls calls;
    Kit kit;
    kit.display = fake_display(calls);
    ASSERT_EQ(gfx_init(kit, 10, 0, 0), 0);
    box_draw(kit.layers[2], 0, 0, 319, 199, 6);
    box_draw(kit.layers[1], 10, 10, 20, 20, 9);
    layer_copy(kit, 1, 2);  // colour 0 is copied too
    EXPECT_EQ(kit.layers[2].pixels, kit.layers[1].pixels);
    EXPECT_EQ(kit.frames_presented, 0);

    layer_copy(kit, 1, 0);
    EXPECT_EQ(kit.layers[0].pixels, kit.layers[1].pixels);
    EXPECT_EQ(kit.frames_presented, 1);
    EXPECT_EQ(calls.shown, 1);

    layer_copy(kit, 0, 0);  // the same layer: nothing, not even a frame
    for (int bad : {-1, LAYER_COUNT, INT_MIN, INT_MAX}) {
        layer_copy(kit, bad, 0);
        layer_copy(kit, 1, bad);
        layer_clear(kit, bad);
    }
    EXPECT_EQ(kit.frames_presented, 1);

    layer_clear(kit, 1);
    EXPECT_EQ(std::count(kit.layers[1].pixels.begin(), kit.layers[1].pixels.end(), 0), 64000);
    EXPECT_EQ(pixel_get(kit.layers[0], 15, 15), 9);
    gfx_shutdown(kit);
}
