#include <gtest/gtest.h>

#include "canvas/canvas_harness.h"
#include "machine/keyboard.h"
#include "ui/save_prompt.h"

// The prompt on its own: which answer a pointer position makes, where the
// answers are drawn and in which colours, where the pointer picture goes.

namespace {

// The editor's pointer as the prompt sees it in its first frame: x and the
// pointer row (y less 16).
Pointer editor_pointer(int x, int row) {
    return Pointer{x, row + 16, row, 16, false, false};
}

PromptAnswer answer_with_enter(const Pointer& pointer) {
    CanvasHarness h;
    push_key(h.editor.kit.keyboard, KEY_ENTER);
    return ask_save_changes(h.editor.kit, pointer);
}

TEST(SavePrompt, TheZonesTakeTheirEdgesAndTheFirstFrameUsesThePointerRow) {
    struct Case {
        int x, row;
        PromptAnswer answer;
    };
    const Case cases[] = {
        {175, 73, PromptAnswer::NO},  {206, 82, PromptAnswer::NO},  {175, 82, PromptAnswer::NO},
        {206, 73, PromptAnswer::NO},  {174, 78, PromptAnswer::YES}, {207, 78, PromptAnswer::YES},
        {190, 72, PromptAnswer::YES}, {190, 83, PromptAnswer::YES}, {114, 73, PromptAnswer::YES},
        {153, 82, PromptAnswer::YES}, {10, 10, PromptAnswer::YES},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer_with_enter(editor_pointer(c.x, c.row)), c.answer) << c.x << ',' << c.row;
    }
    // The row, not y: at y 94 (row 78) the pointer is over (N)o.
    EXPECT_EQ(answer_with_enter(Pointer{190, 94, 78, 16, false, false}), PromptAnswer::NO);
    EXPECT_EQ(answer_with_enter(Pointer{190, 78, 62, 16, false, false}), PromptAnswer::YES);
}

TEST(SavePrompt, DrawsTheAnswersInPlaceAndThePointerFifteenRowsLower) {
    CanvasHarness h;
    Kit& kit = h.editor.kit;
    // A pointer picture whose top-left pixel is known.
    pixel_put(kit.layers[LAYER_POINTER], POINTER_PIECE.x1, POINTER_PIECE.y1, 200);
    mouse_move_to(kit.mouse, 2 * 60, 120);
    // Two frames: one presented with the mouse read, then Enter.
    kit.script = parse_input_script("frames 1\nkey Enter\nframes 5\n", "prompt.script").player;
    EXPECT_EQ(ask_save_changes(kit, editor_pointer(10, 10)), PromptAnswer::YES);
    const Surface& screen = kit.layers[LAYER_SCREEN];
    // The texts exactly where and in the colours they belong: the question and
    // (N)o in colour 15, the selected (Y)es in colour 9.
    Surface expected = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    text_draw(expected, "Save changes ?", 70, 70, 15);
    text_draw(expected, "(Y)es", 115, 90, 9);
    text_draw(expected, "(N)o", 175, 90, 15);
    for (int y = 60; y < 110; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            ASSERT_EQ(pixel_get(screen, x, y), pixel_get(expected, x, y)) << x << ',' << y;
        }
    }
    EXPECT_EQ(pixel_get(screen, 60, 120 + 14), 200)
        << "the pointer 15 rows lower than the editor's";
    EXPECT_EQ(painted(screen, 200).count, 1);
}

TEST(SavePrompt, EscapeCancelsAndDropsTheNextKey) {
    CanvasHarness h;
    Kit& kit = h.editor.kit;
    push_key(kit.keyboard, KEY_ESCAPE);
    push_key(kit.keyboard, KEY_ESCAPE);
    push_key(kit.keyboard, 'u');
    EXPECT_EQ(ask_save_changes(kit, editor_pointer(10, 10)), PromptAnswer::CANCELLED);
    EXPECT_EQ(read_key(kit.keyboard), "u") << "exactly one key after Escape is dropped";
}

}  // namespace
