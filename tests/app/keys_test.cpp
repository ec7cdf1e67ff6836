/*
 * Checks what keys do to the editor's state. Most tests hand one key straight to the dispatcher
 * with no frame loop, so a velocity moves the view only where the test itself calls apply_inertia.
 * The prompt test needs a display and queues its answers beforehand, and the last two tests run
 * the whole program on a script.
 */
#include <cmath>

#include "app/app_support.h"
#include "app/keys.h"
#include "machine/keyboard.h"

namespace {

// Goes past the keyboard queue: the key is placed where the dispatcher looks for it, and is
// handled before this returns.
void press(Editor& editor, const std::string& key) {
    editor.shell.pending_key = key;
    dispatch_key(editor);
}

// An extended key is two characters, a zero and then the scan code. The zero is added by count,
// since a string literal would end at it.
std::string extended(int scan) {
    return std::string(1, '\0') + static_cast<char>(scan);
}

}  // namespace

// Each pass moves the view by the velocity and then divides that by 1.05. From 2 the steps add up
// to 2 / (1 - 1/1.05) = 42, and the origin starts at 1, so the view comes to rest at 43.
TEST(Keys, OneRightArrowGlides42PixelsInTheLimit) {
    Editor editor;
    press(editor, extended(SCAN_RIGHT));
    apply_inertia(editor.view);
    EXPECT_FLOAT_EQ(editor.view.origin_x, 3.0f) << "2 in the first pass";
    apply_inertia(editor.view);
    EXPECT_FLOAT_EQ(editor.view.origin_x, 3.0f + 2.0f / 1.05f);
    for (int i = 0; i < 2000; ++i) apply_inertia(editor.view);
    EXPECT_NEAR(editor.view.origin_x, 1.0f + 42.0f, 0.01f);
    EXPECT_FLOAT_EQ(editor.view.origin_y, 1.0f);
}

// Two Left presses give -2 - 2 = -4. No inertia pass runs here, so the origin is still 1 when step
// mode begins, and a step to 2 comes from the key alone.
TEST(Keys, ArrowsAddUpInInertialModeAndStepInStepMode) {
    Editor editor;
    press(editor, extended(SCAN_LEFT));
    press(editor, extended(SCAN_LEFT));
    EXPECT_FLOAT_EQ(editor.view.velocity_x, -4.0f);
    press(editor, extended(SCAN_UP));
    EXPECT_FLOAT_EQ(editor.view.velocity_y, -2.0f);

    press(editor, extended(SCAN_F5));
    EXPECT_EQ(editor.view.scroll_mode, ScrollMode::STEP);
    press(editor, extended(SCAN_RIGHT));
    EXPECT_FLOAT_EQ(editor.view.origin_x, 2.0f) << "exactly one pixel";
    EXPECT_FLOAT_EQ(editor.view.velocity_x, 0.0f) << "the glide on that axis stops";
    EXPECT_FLOAT_EQ(editor.view.velocity_y, -2.0f) << "the other axis glides on";
    press(editor, extended(SCAN_DOWN));
    EXPECT_FLOAT_EQ(editor.view.origin_y, 2.0f);
    EXPECT_FLOAT_EQ(editor.view.velocity_y, 0.0f);
}

// Tools 0 to 3 form a ring of their own, so repeated presses never reach 4. From 4 the key goes on
// to 5 and 6, and then enters the ring at 0.
TEST(Keys, ToolKeyCyclesTheShapesAndWrapsFromTheLastTool) {
    Editor editor;
    for (int i = 0; i < 4; ++i) press(editor, "z");
    EXPECT_EQ(editor.ui.current_tool, TOOL_LINE) << "four presses come back to the line";
    struct Case {
        int from, to;
    };
    for (Case c :
         {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{4, 5}, Case{5, 6}, Case{6, 0}}) {
        editor.ui.current_tool = c.from;
        press(editor, "z");
        EXPECT_EQ(editor.ui.current_tool, c.to) << c.from;
    }
}

TEST(Keys, SwitchesAndRequests) {
    Editor editor;
    press(editor, extended(SCAN_F8));
    EXPECT_TRUE(editor.view.replay_hidden);
    press(editor, extended(SCAN_F9));
    EXPECT_FALSE(editor.background.background_shown);
    press(editor, "L");
    EXPECT_TRUE(editor.requests.background_request);
    press(editor, extended(SCAN_F3));
    // The colour starts at 15: F3 raises it to 16, and two F2 presses lower it to 14.
    EXPECT_EQ(editor.ui.selected_colour, 16);
    press(editor, extended(SCAN_F2));
    press(editor, extended(SCAN_F2));
    EXPECT_EQ(editor.ui.selected_colour, 14);
    press(editor, extended(SCAN_F1));
    EXPECT_TRUE(editor.requests.quit_request) << "F1 as Escape";
    // Cleared so that Escape has to set the request by itself.
    editor.requests.quit_request = false;
    press(editor, "\x1b");
    EXPECT_TRUE(editor.requests.quit_request);
}

TEST(Keys, OtherCaseAndUnknownKeysDoNothing) {
    Editor editor;
    // One recorded action, so that a key which wrongly added or removed one would show in the
    // count.
    append_to_edit_buffer(editor.document.edit, 1, 2, 3, 4, 5, KIND_LINE);
    for (const std::string& key :
         std::vector<std::string>{"U", "Z", "l", "p", "q", "\t", extended(SCAN_F7)}) {
        press(editor, key);
    }
    EXPECT_EQ(editor.document.edit.action_count, 1);
    EXPECT_EQ(editor.ui.current_tool, TOOL_LINE);
    EXPECT_FALSE(editor.requests.background_request);
    EXPECT_FALSE(editor.requests.quit_request);
    EXPECT_EQ(editor.shell.flow, Flow::RUN);
    // A key with no meaning is still used up, not left to be dispatched again.
    EXPECT_TRUE(editor.shell.pending_key.empty());
}

TEST(Keys, PAsksAtOnceAndACancelledPromptRedrawsTheEditor) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    attach_script(editor, "frames 100\n");
    ASSERT_EQ(gfx_init(editor.kit, OFF_SCREEN_LAYERS, 0, 0), 0);
    // The prompt reads the keyboard in its own loop inside press, so the answer must be queued
    // first. Escape is taken before the prompt presents a frame, which leaves one new frame in the
    // count.
    push_key(editor.kit.keyboard, '\x1b');
    const long long before = editor.kit.frames_presented;
    press(editor, "P");
    EXPECT_EQ(editor.shell.flow, Flow::RUN);
    EXPECT_EQ(editor.kit.frames_presented, before + 1) << "one frame composed after the prompt";

    // Here "n" ends the program without saving, while Escape above left it running.
    push_key(editor.kit.keyboard, 'n');
    press(editor, "P");
    EXPECT_EQ(editor.shell.flow, Flow::END);
    EXPECT_TRUE(scratch.listing().empty()) << "no answer wrote anything";
}

TEST(Keys, TheKeyAfterEscapeInThePromptIsDropped) {
    // A second Escape that reached the editor would ask again at once.
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    EXPECT_EQ(run_script(editor,
                         "key Escape\nframes 5\nshot asking.png\nkey Escape\nkey Escape\n"
                         "frames 5\nshot editor.png\n"),
              0);
    const auto asking = read_png("asking.png");
    const auto after = read_png("editor.png");
    ASSERT_TRUE(asking && after);
    // The rectangle is 112 by 8 pixels, room for 14 characters of the question; the same area is
    // read in both pictures.
    EXPECT_TRUE(has_white(*asking, 70, 70, 181, 77)) << "the question shows";
    EXPECT_FALSE(has_white(*after, 70, 70, 181, 77)) << "the second Escape was dropped";
}

TEST(Keys, ScrollingThroughTheScriptGlidesAndSteps) {
    {
        ScratchFolder scratch;
        scratch.enter();
        Editor editor;
        EXPECT_EQ(run_script(editor, "frames 3\nkey Right\nframes 400\n"), 0);
        // After 400 frames the part of the glide still to come is 42 / 1.05^400, far below the
        // tolerance.
        EXPECT_NEAR(editor.view.origin_x, 43.0f, 0.01f) << "2 x 21 pixels in all";
        EXPECT_FLOAT_EQ(editor.view.origin_y, 1.0f);
    }
    {
        ScratchFolder scratch;
        scratch.enter();
        Editor editor;
        EXPECT_EQ(run_script(editor,
                             "frames 3\nkey F5\nframes 2\nkey Right\nframes 2\nkey Down\n"
                             "frames 2\nkey Down\nframes 5\n"),
                  0);
        // One Right takes x from 1 to 2, and two Downs take y from 1 to 3; the frames that follow
        // add no glide.
        EXPECT_FLOAT_EQ(editor.view.origin_x, 2.0f);
        EXPECT_FLOAT_EQ(editor.view.origin_y, 3.0f);
    }
}
