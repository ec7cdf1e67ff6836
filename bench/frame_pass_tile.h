#pragma once

// The editor and the tile that the frame pass is timed on, the same in the
// native benchmark (frame_bench) and in the browser's (frame_bench_web).

#include <cstdint>
#include <memory>

#include "app/editor.h"
#include "canvas/tools.h"
#include "machine/kit.h"

inline std::unique_ptr<Editor> make_editor() {
    auto editor = std::make_unique<Editor>();
    editor->kit.display = headless_display();
    gfx_init(editor->kit, OFF_SCREEN_LAYERS, 0, 0);
    gfx_enter_vga(editor->kit);
    editor->kit.display = headless_display();
    editor->ui.pointer.row_offset = 16;
    mouse_move_to(editor->kit.mouse, 2 * 150, 100);
    return editor;
}

// A small fixed generator, so every run draws the same tile.
struct Lcg {
    uint32_t state = 12345;
    int next(int limit) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(limit));
    }
};

// Lines, boxes and circles in turn over the screen, and one fill in every hundred.
inline void fill_mixed_tile(Editor& editor, int actions) {
    Lcg random;
    for (int i = 0; i < actions; ++i) {
        editor.ui.drawing_colour = 1 + random.next(255);
        const float x = static_cast<float>(random.next(300));
        const float y = static_cast<float>(random.next(190));
        if (i % 100 == 99) {
            append_action(editor.document.edit, editor.ui.drawing_colour, x, y, x, y, KIND_FILL);
            continue;
        }
        switch (i % 3) {
            case 0:
                append_action(editor.document.edit, editor.ui.drawing_colour, x, y,
                              static_cast<float>(random.next(320)),
                              static_cast<float>(random.next(200)), KIND_LINE);
                break;
            case 1:
                append_action(editor.document.edit, editor.ui.drawing_colour, x, y,
                              x + static_cast<float>(random.next(60)),
                              y + static_cast<float>(random.next(40)), KIND_BOX);
                break;
            default:
                append_action(editor.document.edit, editor.ui.drawing_colour, x, y,
                              static_cast<float>(random.next(40)), 0.0f, KIND_CIRCLE);
                break;
        }
    }
    editor.ui.drawing_colour = 15;
}
