#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "machine/display.h"
#include "machine/input_script.h"
#include "machine/kit.h"

// A kit on the headless display for one modal screen, driven by an input script
// whose lines before its first `frames` have already been played. The script
// always ends (a `frames 600` line closes it), so a screen that never returns fails
// the test instead of hanging it.
struct WidgetKit {
    Kit kit;

    explicit WidgetKit(const std::string& script = "") {
        kit.display = headless_display();
        gfx_init(kit, OFF_SCREEN_LAYERS, 0, 0);
        gfx_enter_vga(kit);
        ScriptLoad load = parse_input_script(script + "\nframes 600\n", "widget.script");
        EXPECT_TRUE(load.ok) << load.error;
        kit.script = std::move(load.player);
        const ScriptStep first = play_script_step(*kit.script, kit.mouse, kit.keyboard);
        EXPECT_FALSE(first.ended);
    }
    ~WidgetKit() { gfx_shutdown(kit); }
    WidgetKit(const WidgetKit&) = delete;
    WidgetKit& operator=(const WidgetKit&) = delete;

    Surface& layer(int n) { return kit.layers[n]; }
    // Moves the pointer and sets the left button at once, between frames.
    void pointer(int x, int y, bool left) {
        mouse_move_to(kit.mouse, 2 * x, y);
        mouse_set_button(kit.mouse, MOUSE_LEFT, left);
    }
};

// A line of a dialog: a blank, then the text (appended: GCC 12 misreads the
// concatenation of a literal and a temporary string).
inline std::string blank_then(std::string_view text) {
    std::string line(1, ' ');
    line.append(text);
    return line;
}

// The pixels a text paints, drawn alone on a blank layer.
inline Surface text_alone(const std::string& text, int x, int y, int colour) {
    Surface s = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    text_draw(s, text, x, y, colour);
    return s;
}

// True when every pixel the text paints holds its colour on the surface.
inline bool shows_text(const Surface& surface, const std::string& text, int x, int y, int colour) {
    const Surface alone = text_alone(text, x, y, colour);
    bool any = false;
    for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
        if (alone.pixels[i] == 0) continue;
        any = true;
        if (surface.pixels[i] != colour) return false;
    }
    return any;
}
