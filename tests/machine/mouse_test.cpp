/*
 * Moves a simulated mouse, sets its buttons and range, and reads it back in screen pixels. The
 * driver counts two units to a pixel across and one down, so only x is halved on reading and
 * doubled when a range is set.
 */
#include <gtest/gtest.h>

#include "machine/mouse.h"

TEST(Mouse, ReadsPixelsFromDriverUnitsRoundingHalvesToEven) {
    struct Case {
        int units;
        int pixel;
    };
    // 639 / 2 = 319.5 goes up to 320, but 637 / 2 = 318.5 goes down to 318, since a half goes to
    // the even neighbour.
    for (Case c : {Case{639, 320}, Case{637, 318}, Case{640, 320}, Case{5, 2}, Case{7, 4}}) {
        MouseDriver mouse;
        mouse.x_max = 640;
        mouse_move_to(mouse, c.units, 10);
        int x = 0, y = 0;
        bool left = true, right = true;
        read_mouse(mouse, x, y, left, right);
        EXPECT_EQ(x, c.pixel) << c.units;
        EXPECT_EQ(y, 10);
        EXPECT_FALSE(left);
        EXPECT_FALSE(right);
    }
}

TEST(Mouse, RangeConfinesThePointerInPixels) {
    MouseDriver mouse;
    set_mouse_range(mouse, 25, 20, 320, 200);
    // 25 and 320 pixels become 50 and 640 units; y is kept as given.
    EXPECT_EQ(mouse.x_min, 50);
    EXPECT_EQ(mouse.x_max, 640);
    EXPECT_EQ(mouse.y_min, 20);
    EXPECT_EQ(mouse.y_max, 200);
    mouse_move_to(mouse, 0, 0);
    int x = 0, y = 0;
    bool left = false, right = false;
    read_mouse(mouse, x, y, left, right);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 20);
}

TEST(Mouse, BothButtonsReportTogether) {
    MouseDriver mouse;
    mouse_set_button(mouse, MOUSE_LEFT, true);
    mouse_set_button(mouse, MOUSE_RIGHT, true);
    int x = 0, y = 0;
    bool left = false, right = false;
    read_mouse(mouse, x, y, left, right);
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST(Mouse, WithoutADriverTheLastPositionStaysAndNoButtonIsDown) {
    MouseDriver mouse;
    mouse.present = false;
    mouse_set_button(mouse, MOUSE_LEFT, true);
    int x = 123, y = 45;
    bool left = true, right = true;
    read_mouse(mouse, x, y, left, right);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
    // With a driver present this would have made x_min 200.
    set_mouse_range(mouse, 100, 100, 101, 101);
    EXPECT_EQ(mouse.x_min, 0);
    // A call without a driver must leave the caller's registers as they were, here 9, 8 and 7.
    MouseRegisters registers{MOUSE_READ, 9, 8, 7};
    mouse_call(mouse, registers);
    EXPECT_EQ(registers.bx, 9);
    EXPECT_EQ(registers.cx, 8);
    EXPECT_EQ(registers.dx, 7);
}
