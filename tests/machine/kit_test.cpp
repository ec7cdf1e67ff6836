/*
 * Runs the kit through its life from gfx_init to gfx_shutdown against a fake display that counts
 * the calls made to it. The counts show when the kit opens, shows and closes its display, and the
 * layers' pixels show what was copied or cleared. One case swaps in the headless display, as it
 * looks only at the mouse range. Each test builds its own Kit, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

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

// The callbacks capture nothing and find their counters through context, so the Calls object must
// outlive the returned display.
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

}  // namespace

TEST(KitInit, MakesTheLayersResetsTheMouseAndOpensTheDisplay) {
    Calls calls;
    Kit kit;
    kit.display = fake_display(calls);
    // The mouse is disturbed first, so the checks below can tell a reset by gfx_init from values
    // that were never touched.
    kit.mouse.x = 7;
    kit.mouse.buttons = MOUSE_LEFT;
    ASSERT_EQ(gfx_init(kit, 10, 0, 0), 0);
    EXPECT_TRUE(kit.display_open);
    EXPECT_EQ(calls.opened, 1);
    EXPECT_EQ(kit.mouse.x, MouseDriver{}.x);
    EXPECT_EQ(kit.mouse.buttons, 0);
    for (const Surface& layer : kit.layers) {
        EXPECT_EQ(layer.width, SCREEN_WIDTH);
        EXPECT_EQ(layer.height, SCREEN_HEIGHT);
        // 320 by 200 pixels make 64000, one byte of colour index each.
        ASSERT_EQ(layer.pixels.size(), 64000u);
        EXPECT_EQ(std::count(layer.pixels.begin(), layer.pixels.end(), 0), 64000);
    }
    EXPECT_EQ(gfx_error_text(kit), "");
    gfx_shutdown(kit);
    // The second shutdown must find the display already closed: the count stays at 1.
    gfx_shutdown(kit);
    EXPECT_EQ(calls.closed, 1);
    EXPECT_FALSE(kit.display_open);
    EXPECT_TRUE(kit.layers[1].pixels.empty());
}

TEST(KitInit, ADisplayThatCannotOpenGivesTheErrorText) {
    Calls calls;
    calls.open_result = "cannot reach the X server\n  ";
    Kit kit;
    kit.display = fake_display(calls);
    EXPECT_EQ(gfx_init(kit, 10, 0, 0), GFX_NO_DISPLAY);
    EXPECT_FALSE(kit.display_open);
    // The newline and blanks at the end of the display's message are trimmed before it joins the
    // prefix.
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
    // A narrow range is set beforehand, so the full one can only come from gfx_enter_vga. Its x
    // limit is in driver units, two to a pixel: 639 is the second unit of pixel 319.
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
    // Layer 2 starts full of 6, so a copy that skipped colour 0 would leave 6 around the box.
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
    // Pixel (15, 15) lies in the box copied earlier; it keeps its 9 although layer 1 is now
    // cleared, as the layers hold separate pixels.
    EXPECT_EQ(pixel_get(kit.layers[0], 15, 15), 9);
    gfx_shutdown(kit);
}
