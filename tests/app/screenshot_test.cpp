#include "app/app_support.h"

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
