#include "app/app_support.h"
#include "app/pass.h"
#include "canvas/canvas_harness.h"
#include "widgets/widget_kit.h"

// Saves that cannot be written: the user is told on the screen, nothing of the
// document is lost, and the click that answered the prompt draws nothing.

namespace {

namespace fs = std::filesystem;

// Where the notice's lines lie: text row 6, column 5, up to the side panel.
constexpr Region NOTICE_AREA{32, 40, 295, 40 + 8 * 4 - 1};

// An editor on wall.tex whose file is then replaced by something that cannot be
// written over (a folder), so that every save fails.
struct FailingSave {
    ScratchFolder scratch;
    Editor editor;

    FailingSave() {
        scratch.enter();
        scratch.put("wall.tex", "0.7\n0,0,0,0\n0.2\n");
        attach_script(editor, "frames 100000\n");
        start_up(editor, std::string("wall.tex"));
        load_document(editor);
        fs::remove("wall.tex");
        fs::create_directory("wall.tex");
    }
    ~FailingSave() { shut_down(editor, 0); }

    void pass(int count = 1) {
        for (int i = 0; i < count; ++i) main_loop_pass(editor);
    }
    int notice_pixels() { return painted(editor.kit.layers[0], COLOUR_MESSAGE, NOTICE_AREA).count; }
};

}  // namespace

TEST(SaveFailure, IsShownOnTheScreenLongEnoughAndTheDocumentStays) {
    FailingSave f;
    Editor& editor = f.editor;
    ASSERT_EQ(editor.shell.flow, Flow::RUN);
    append_to_edit_buffer(editor.document.edit, 40, 40, 80, 80, 15, KIND_BOX);
    EXPECT_EQ(f.notice_pixels(), 0);

    // Yes, and the untitled tile's name.
    for (char c : std::string("yroof\r")) push_key(editor.kit.keyboard, c);
    editor.requests.quit_request = true;
    testing::internal::CaptureStderr();
    f.pass();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("wall.tex"), std::string::npos) << "said on standard error too";
    EXPECT_EQ(editor.shell.flow, Flow::RUN);
    EXPECT_EQ(editor.document.edit.action_count, 1) << "the document stays in memory";
    EXPECT_EQ(editor.document.stored_tile_count, 1);
    ASSERT_FALSE(editor.ui.notice.lines.empty());
    EXPECT_NE(editor.ui.notice.lines.front().find("wall.tex"), std::string::npos)
        << "it names the file";

    f.pass();
    EXPECT_GT(f.notice_pixels(), 0) << "shown in the message colour";
    f.pass(NOTICE_FRAMES - 3);
    EXPECT_GT(f.notice_pixels(), 0) << "still shown four seconds of frames later";
    f.pass(3);
    EXPECT_EQ(f.notice_pixels(), 0) << "and then gone";
}

TEST(SaveFailure, TheClickThatAnsweredThePromptDrawsNothing) {
    FailingSave f;
    Editor& editor = f.editor;
    // The pointer over (Y)es, pressed: the prompt ends with that click, the save
    // fails, and the editor comes back with the button still down.
    mouse_move_to(editor.kit.mouse, 2 * 130, 78);
    f.pass();
    mouse_set_button(editor.kit.mouse, MOUSE_LEFT, true);
    editor.requests.quit_request = true;
    testing::internal::CaptureStderr();
    f.pass(3);
    testing::internal::GetCapturedStderr();
    mouse_set_button(editor.kit.mouse, MOUSE_LEFT, false);
    f.pass(3);
    EXPECT_EQ(editor.document.edit.action_count, 0) << "no stray dot at the click point";

    // A press after that draws as ever.
    f.pass();
    mouse_set_button(editor.kit.mouse, MOUSE_LEFT, true);
    f.pass(2);
    mouse_set_button(editor.kit.mouse, MOUSE_LEFT, false);
    f.pass();
    EXPECT_EQ(editor.document.edit.action_count, 1);
}

TEST(SaveFailure, TheNoticeStaysReadableOverTheDrawingColoursNumber) {
    FailingSave f;
    Editor& editor = f.editor;
    // The number's own place, left of the notice's first line and on its row.
    constexpr Region NUMBER_AREA{30, 40, 30 + 8 * 3 - 1, 47};
    f.pass();
    ASSERT_TRUE(shows_text(editor.kit.layers[0], " 15", 30, 40, COLOUR_HIGHLIGHT));

    // The Save button's request.
    editor.requests.quit_request = editor.requests.silent_save = true;
    testing::internal::CaptureStderr();
    f.pass();
    testing::internal::GetCapturedStderr();
    ASSERT_FALSE(editor.ui.notice.lines.empty());
    EXPECT_EQ(editor.ui.notice.lines.front().rfind("Not saved: ", 0), 0u)
        << editor.ui.notice.lines.front();
    f.pass(2);
    const Surface& screen = editor.kit.layers[0];
    EXPECT_TRUE(shows_text(screen, editor.ui.notice.lines.front(), 32, 40, COLOUR_MESSAGE));
    EXPECT_EQ(painted(screen, COLOUR_HIGHLIGHT, NUMBER_AREA).count, 0)
        << "no stroke of the number among the notice's letters";
    f.pass(NOTICE_FRAMES);
    EXPECT_TRUE(shows_text(editor.kit.layers[0], " 15", 30, 40, COLOUR_HIGHLIGHT))
        << "the number is back once the notice is gone";
}
