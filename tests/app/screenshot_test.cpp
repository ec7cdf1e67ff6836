#include "app/app_support.h"
#include "support/screen_text.h"

// What the user sees: shapes drawn through the script, compared pixel for pixel
// over the canvas with a picture worked out here on its own.
TEST(Screenshot, TheCanvasShowsWhatWasDrawn) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    ASSERT_EQ(run_script(editor,
                         "frames 3\n"
                         "key z\nframes 2\n"  // rectangle
                         "move 100 80\ndown\nframes 2\nmove 120 90\nframes 2\nup\nframes 2\n"
                         "key z\nframes 2\nkey z\nframes 2\nkey z\nframes 2\n"  // line again
                         "move 60 120\ndown\nframes 2\nmove 200 120\nframes 2\nup\nframes 3\n"
                         "move 305 30\nframes 2\n"  // the pointer's picture off the canvas
                         "shot canvas.png\n"),
              0);
    const auto shot = read_png("canvas.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 320);
    ASSERT_EQ(shot->height, 200);
    int wrong = 0;
    for (int y = 50; y <= 170; ++y) {
        for (int x = 50; x <= 290; ++x) {
            const bool in_box = x >= 100 && x <= 120 && y >= 80 && y <= 90;
            const bool on_line = y == 120 && x >= 60 && x <= 200;
            const unsigned char level = (in_box || on_line) ? 255 : 0;
            const auto pixel = shot->at(x, y);
            if (pixel[0] != level || pixel[1] != level || pixel[2] != level) {
                if (++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(editor.document.edit.action_count, 2);
}

// The README's screenshot is made again from its script: the script must still
// reach what the picture shows.
TEST(Screenshot, TheReadmeScriptStillMakesItsPicture) {
    ScratchFolder scratch;
    scratch.enter();
    std::filesystem::copy_file(std::filesystem::path(TILEWRIGHT_DATA_DIR) / "demo.tex", "demo.tex");
    std::ifstream file(std::filesystem::path(TILEWRIGHT_FIXTURES) / "../../docs/screenshot.script");
    ASSERT_TRUE(file);
    std::ostringstream script;
    script << file.rdbuf();
    Editor editor;
    ASSERT_EQ(run_script(editor, script.str(), std::string("demo.tex")), 0);
    const auto shot = read_png("screenshot.png");
    ASSERT_TRUE(shot);
    const DisplayColour white = editor.kit.display_colours[COLOUR_TEXT];
    const std::array<unsigned char, 3> text{channel_from_level(white.red),
                                            channel_from_level(white.green),
                                            channel_from_level(white.blue)};
    EXPECT_EQ(read_text(*shot, 200, 1, 7, text), "house 0") << "the demo's tile";
    EXPECT_EQ(read_text(*shot, 30, 10, 10, text), "Paint mode");
    EXPECT_GT(editor.document.edit.action_count, 4) << "shapes were added to it";
}
