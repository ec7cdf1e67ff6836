#include "app/app_support.h"
#include "canvas/tile_picture.h"
#include "support/screen_text.h"

// The tiled view, Home, redo and the key help, driven through the input script
// as a user drives them, and looked at on the screen and in the files.

namespace {

int floor_mod(int x, int period) {
    return ((x % period) + period) % period;
}

// Draws a line from (x1, y1) to (x2, y2) on the screen with the line tool.
std::string line_script(int x1, int y1, int x2, int y2) {
    return "move " + std::to_string(x1) + ' ' + std::to_string(y1) + "\ndown\nframes 2\nmove " +
           std::to_string(x2) + ' ' + std::to_string(y2) + "\nframes 2\nup\nframes 2\n";
}

// Saves with the Save button; an untitled tile is named first.
constexpr const char* SAVE_AS_WALL =
    "move 305 85\ndown\nframes 2\nup\nframes 3\ntype wall\nkey Enter\nframes 10\n";

// What the interface draws over the canvas area: the drawing colour's number,
// and the last row of the status strip's second text line.
bool under_colour_number(int x, int y) {
    return (x >= 30 && x < 54 && y >= 40 && y < 48) || y == 17;
}

std::array<unsigned char, 3> white(const Editor& editor) {
    const DisplayColour colour = editor.kit.display_colours[COLOUR_TEXT];
    return {channel_from_level(colour.red), channel_from_level(colour.green),
            channel_from_level(colour.blue)};
}

}  // namespace

TEST(TiledView, TheScreenIsTheWrappedRenderRepeatedPixelForPixel) {
    ScratchFolder scratch;
    scratch.enter();
    {
        // A tile drawn across what becomes its seams, then stored.
        Editor editor;
        ASSERT_EQ(run_script(editor, "frames 3\n" + line_script(40, 30, 120, 70) +
                                         line_script(60, 90, 61, 20) + "key z\nframes 2\n" +
                                         line_script(90, 40, 130, 50) + SAVE_AS_WALL),
                  0);
        ASSERT_TRUE(std::filesystem::exists("new.tex"));
    }
    Editor editor;
    ASSERT_EQ(run_script(editor,
                         "frames 3\nmove 305 35\ndown\nframes 2\nup\nframes 3\n"  // Next: the wall
                         "key Home\nframes 2\nkey F6\nframes 2\ntype 50x40\n"
                         "key Enter\nframes 10\nmove 310 150\nframes 3\nshot tiled.png\n"),
              0);
    ASSERT_TRUE(editor.view.tiled);
    const CommandRun render = run_program("render new.tex --all --size 50x40 --wrap -o out");
    ASSERT_EQ(render.status, 0) << render.output;
    const auto shot = read_png("tiled.png");
    const auto tile = read_png("out/wall.png");
    ASSERT_TRUE(shot && tile);
    ASSERT_EQ(tile->width, 50);
    ASSERT_EQ(tile->height, 40);
    // The render's top-left is the picture's corner; the view's copies begin at
    // tile point (0, 0), at the origin.
    const TileCanvas corner = tile_canvas(edit_actions(editor.document.edit));
    const int x0 = static_cast<int>(editor.view.origin_x) + corner.x;
    const int y0 = static_cast<int>(editor.view.origin_y) + corner.y;
    int wrong = 0, lit = 0;
    for (int y = CANVAS_VIEW_AREA.y1; y <= CANVAS_VIEW_AREA.y2; ++y) {
        for (int x = CANVAS_VIEW_AREA.x1; x <= CANVAS_VIEW_AREA.x2; ++x) {
            if (under_colour_number(x, y)) continue;
            const auto expected = tile->at(floor_mod(x - x0, 50), floor_mod(y - y0, 40));
            if (shot->at(x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
            if (expected[0] != 0) ++lit;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(lit, 200) << "the tile shows";
}

TEST(TiledView, ALineAcrossASeamIsRecordedInTheTilesCopyAndShowsOnBothSides) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The origin is (1, 1): screen (111, 101) is tile point (110, 100), which
    // lies in the copy two periods right and three down of the tile's own.
    ASSERT_EQ(run_script(editor, "frames 3\nkey F6\nframes 2\ntype 40x30\nkey Enter\nframes 10\n" +
                                     line_script(111, 101, 131, 101) +
                                     "move 310 150\nframes 3\nshot seam.png\n"),
              0);
    const EditBuffer& edit = editor.document.edit;
    ASSERT_EQ(edit.action_count, 1);
    EXPECT_EQ((std::vector<float>{edit.x1[0], edit.y1[0], edit.x2[0], edit.y2[0]}),
              (std::vector<float>{30, 10, 50, 10}));
    const auto shot = read_png("seam.png");
    ASSERT_TRUE(shot);
    // Every row 11 + 30k of the area is lit where the tile's column (x - 1)
    // modulo 40 lies in 30..39 or 0..10: both sides of every seam.
    int wrong = 0;
    for (int y = CANVAS_VIEW_AREA.y1; y <= CANVAS_VIEW_AREA.y2; ++y) {
        for (int x = CANVAS_VIEW_AREA.x1; x <= CANVAS_VIEW_AREA.x2; ++x) {
            if (under_colour_number(x, y)) continue;
            const int column = floor_mod(x - 1, 40);
            const bool on_line = floor_mod(y - 1, 30) == 10 && (column >= 30 || column <= 10);
            const bool shown = shot->at(x, y)[0] != 0;
            if (shown != on_line && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(TiledView, AnEmptyAnswerTakesTheLastPeriodOrThePicturesSizeAndEscapeLeavesItOff) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The first empty answer takes the picture's size, 31x11; off, then a typed
    // period; off, then empty again takes that one; a bad answer is told.
    ASSERT_EQ(
        run_script(
            editor,
            "frames 3\n" + line_script(50, 50, 80, 60) +
                "key F6\nframes 2\nkey Enter\nframes 10\nkey F8\nframes 2\n"
                "shot first.png\nkey F8\nframes 2\n"
                "key F6\nframes 2\nkey F6\nframes 2\ntype 9x7\nkey Enter\n"
                "frames 10\nkey F6\nframes 2\nkey F6\nframes 2\nkey Enter\n"
                "frames 10\nkey F8\nframes 2\nshot again.png\nkey F8\nframes 2\nkey F6\nframes 2\n"
                "key F6\nframes 2\nkey Escape\nframes 2\n"),
        0);
    EXPECT_FALSE(editor.view.tiled);
    EXPECT_EQ(editor.view.tiled_period.width, 9);
    EXPECT_EQ(editor.view.tiled_period.height, 7);
    const auto first = read_png("first.png");
    const auto again = read_png("again.png");
    ASSERT_TRUE(first && again);
    EXPECT_EQ(read_text(*first, 30, 10, 11, white(editor)), "Tiled 31x11");
    EXPECT_EQ(read_text(*again, 30, 10, 9, white(editor)), "Tiled 9x7");

    Editor refused;
    ASSERT_EQ(run_script(refused,
                         "frames 3\nkey F6\nframes 2\ntype 0x5\nkey Enter\nframes 10\n"
                         "key F6\nframes 2\ntype 5000x5\nkey Enter\nframes 10\n"),
              0);
    EXPECT_FALSE(refused.view.tiled);
    ASSERT_FALSE(refused.ui.notice.lines.empty());
    EXPECT_NE(refused.ui.notice.lines[0].find("The tiled view takes"), std::string::npos);
}

TEST(Redo, RedoneActionsAreSavedByteForByteAsIfNeverUndone) {
    ScratchFolder scratch;
    scratch.enter();
    const std::string three_lines =
        line_script(40, 30, 120, 70) + line_script(60, 90, 61, 20) + line_script(90, 40, 130, 50);
    {
        Editor editor;
        ASSERT_EQ(run_script(editor, "frames 3\n" + three_lines + SAVE_AS_WALL,
                             std::string("straight.tex")),
                  0);
    }
    {
        Editor editor;
        ASSERT_EQ(run_script(editor,
                             "frames 3\n" + three_lines +
                                 "key u\nframes 2\nkey u\nframes 2\nkey r\nframes 2\nkey r\n"
                                 "frames 2\nkey r\nframes 2\n" +  // one more redo than undos
                                 SAVE_AS_WALL,
                             std::string("redone.tex")),
                  0);
        EXPECT_EQ(editor.document.edit.action_count, 3);
    }
    const std::optional<std::string> straight = read_file("straight.tex");
    ASSERT_TRUE(straight);
    ASSERT_NE(straight->find("wall"), std::string::npos) << "the tile was saved";
    EXPECT_EQ(read_file("redone.tex"), straight);

    // A new action after an undo: nothing is left to redo.
    Editor editor;
    ASSERT_EQ(run_script(editor, "frames 3\n" + three_lines + "key u\nframes 2\n" +
                                     line_script(200, 100, 210, 110) + "key r\nframes 2\n"),
              0);
    EXPECT_EQ(editor.document.edit.action_count, 3);
    EXPECT_EQ(editor.document.edit.x1[2], 199);
}

TEST(KeyHelp, F10ShowsEveryKeyAndTheKeyOrClickThatClosesItDoesNothingElse) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    ASSERT_EQ(run_script(editor, "frames 3\n" + line_script(50, 50, 80, 60) +
                                     "key F10\nframes 2\nshot help.png\nkey u\nframes 2\n"
                                     "shot closed.png\nkey F10\nframes 2\nmove 150 100\n"
                                     "down\nframes 2\nup\nframes 2\nkey F10\nframes 2\n"
                                     "key Escape\nframes 3\n"),
              0);
    // Neither the u nor the click nor the Escape reached the editor.
    EXPECT_EQ(editor.document.edit.action_count, 1);
    EXPECT_FALSE(editor.requests.quit_request);
    const auto help = read_png("help.png");
    const auto closed = read_png("closed.png");
    ASSERT_TRUE(help && closed);
    EXPECT_EQ(read_text(*help, 10, 16 + 9 * 3, 35, white(editor)),
              "u  undo the last action   r  redo *");
    EXPECT_EQ(read_text(*help, 10, 16 + 9 * 7, 29, white(editor)), "F6 tiled view at a size WxH *");
    EXPECT_EQ(read_text(*closed, 150, 1, 6, white(editor)), "Tile :") << "the editor is back";
}
