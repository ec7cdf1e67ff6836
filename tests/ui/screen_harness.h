#pragma once

#include <gtest/gtest.h>

#include <string>

#include "canvas/canvas_harness.h"
#include "machine/keyboard.h"
#include "support/screen_text.h"

// The main screen as a user meets it: the pointer is kept to the range of the
// region it is over, so getting somewhere may take a few frames (a move stops at
// the region's edge, whose own rule then lets the pointer on).

// Moves until a pass reads the pointer at (x, y) and leaves it there.
inline void reach(CanvasHarness& h, int x, int y) {
    for (int i = 0; i < 4; ++i) {
        h.move(x, y);
        h.pass();
        const Pointer& p = h.editor.ui.pointer;
        const MouseDriver& mouse = h.editor.kit.mouse;
        if (p.x == x && p.y == y && mouse.x == 2 * x && mouse.y == y) return;
    }
    ADD_FAILURE() << "the pointer never rested at (" << x << ", " << y << ")";
}

// A press and a release at one point, one pass each.
inline void click(CanvasHarness& h, int x, int y) {
    reach(h, x, y);
    h.play({DOWN, PASS, UP, PASS});
}

// A key is read at the end of one pass and acted on in the next, after that
// pass's frame: the frame after shows what it did.
inline void key(CanvasHarness& h, int scan_code) {
    push_extended_key(h.editor.kit.keyboard, scan_code);
    h.pass(3);
}

inline std::string screen_text(CanvasHarness& h, int x, int y, int length, int colour) {
    return read_text(h.layer(LAYER_SCREEN), x, y, length, colour);
}

// The frame drawn around a box in one colour, as the highlights draw theirs.
inline Painted outline(int x1, int y1, int x2, int y2) {
    const int count = 2 * (x2 - x1 + 1) + 2 * (y2 - y1 - 1);
    return {x1, y1, x2, y2, count};
}
