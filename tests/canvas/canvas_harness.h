#pragma once

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "app/editor.h"
#include "app/pass.h"
#include "canvas/replay.h"
#include "machine/kit.h"

// One step of the user's hand: move the pointer to a screen point, press or
// release the left button, or let passes of the main loop run.
struct Step {
    enum class What { MOVE, DOWN, UP, PASSES } what;
    int x = 0;  // MOVE: the point; PASSES: how many
    int y = 0;
};
inline Step at(int x, int y) {
    return {Step::What::MOVE, x, y};
}
inline Step passes(int count) {
    return {Step::What::PASSES, count, 0};
}
constexpr Step DOWN{Step::What::DOWN};
constexpr Step UP{Step::What::UP};
constexpr Step PASS{Step::What::PASSES, 1};

// A fresh editor on the headless display, as the shell leaves it after start-up,
// driven pass by pass with the mouse the way a user would.
struct CanvasHarness {
    Editor editor;

    CanvasHarness() {
        editor.kit.display = headless_display();
        gfx_init(editor.kit, OFF_SCREEN_LAYERS, 0, 0);
        gfx_enter_vga(editor.kit);
        editor.kit.display = headless_display();
        editor.ui.pointer.row_offset = 16;
    }

    // One pass of the main loop; after a move to another tile the next pass
    // starts afresh, as the main loop does.
    void pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (editor.shell.flow == Flow::NEXT_PASS) editor.shell.flow = Flow::RUN;
            main_loop_pass(editor);
        }
    }
    void move(int x, int y) { mouse_move_to(editor.kit.mouse, 2 * x, y); }
    void button(bool down) { mouse_set_button(editor.kit.mouse, MOUSE_LEFT, down); }

    void play(std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            switch (step.what) {
                case Step::What::MOVE:
                    move(step.x, step.y);
                    break;
                case Step::What::DOWN:
                    button(true);
                    break;
                case Step::What::UP:
                    button(false);
                    break;
                case Step::What::PASSES:
                    pass(step.x);
                    break;
            }
        }
    }

    // Press at one screen point, drag to another, release: one pass for each step.
    void drag(int x1, int y1, int x2, int y2) {
        play({at(x1, y1), PASS, DOWN, PASS, at(x2, y2), PASS, UP, PASS});
    }
    // The same with both points given as tile points through the view origin.
    void drag_tile(int x1, int y1, int x2, int y2) {
        const int ox = static_cast<int>(editor.view.origin_x);
        const int oy = static_cast<int>(editor.view.origin_y);
        drag(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
    }

    // The replay at the end of a pass, counted as the status strip counts it.
    void replay() {
        editor.ui.actions_drawn += replay_tile(layer(1), editor.document.edit, editor.view);
    }

    const EditBuffer& edit() const { return editor.document.edit; }
    Surface& layer(int n) { return editor.kit.layers[n]; }
};

// A part of a surface, corners inclusive.
struct Region {
    int x1 = 0, y1 = 0, x2 = 1 << 20, y2 = 1 << 20;
};
// Where only the canvas shows: clear of the status strip, the toolbar, the
// panel, the colour strip and the drawing colour's number.
constexpr Region CANVAS_AREA{50, 50, 290, 170};

// The smallest rectangle holding every pixel of one colour (or, with colour
// -1, every pixel that is not 0) within a region, and how many pixels it covers.
struct Painted {
    int min_x = 0, min_y = 0, max_x = -1, max_y = -1;
    int count = 0;
    bool operator==(const Painted&) const = default;
};

inline Painted painted(const Surface& surface, int colour = -1, Region region = {}) {
    Painted p{surface.width, surface.height, -1, -1, 0};
    for (int y = std::max(0, region.y1); y < surface.height && y <= region.y2; ++y) {
        for (int x = std::max(0, region.x1); x < surface.width && x <= region.x2; ++x) {
            const int c = surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
            if (colour < 0 ? c == 0 : c != colour) continue;
            p.min_x = std::min(p.min_x, x);
            p.min_y = std::min(p.min_y, y);
            p.max_x = std::max(p.max_x, x);
            p.max_y = std::max(p.max_y, y);
            ++p.count;
        }
    }
    if (p.count == 0) p = Painted{};
    return p;
}

inline Painted rect(int x1, int y1, int x2, int y2) {
    return {x1, y1, x2, y2, (x2 - x1 + 1) * (y2 - y1 + 1)};
}

// One action as the EditBuffer holds it.
struct StoredAction {
    float x1, y1, x2, y2, colour, kind;
    bool operator==(const StoredAction&) const = default;
};

inline StoredAction action_at(const EditBuffer& edit, int i) {
    const auto k = static_cast<std::size_t>(i);
    return {edit.x1[k], edit.y1[k], edit.x2[k], edit.y2[k], edit.colour[k], edit.kind[k]};
}

inline std::ostream& operator<<(std::ostream& out, const StoredAction& a) {
    return out << '(' << a.x1 << ',' << a.y1 << ',' << a.x2 << ',' << a.y2 << " c" << a.colour
               << " k" << a.kind << ')';
}
inline std::ostream& operator<<(std::ostream& out, const Painted& p) {
    return out << '(' << p.min_x << ',' << p.min_y << ")-(" << p.max_x << ',' << p.max_y
               << ") n=" << p.count;
}
