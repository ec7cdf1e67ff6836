#include "app/app_support.h"
#include "support/screen_text.h"

// The main screen driven as a user drives it, through input scripts: the side
// panel's commands from the click to the file, and what the status strip shows.

namespace {

// A palette colour as the screenshot shows it.
std::array<unsigned char, 3> shown_colour(const Editor& editor, int colour) {
    const DisplayColour c = editor.kit.display_colours[static_cast<std::size_t>(colour)];
    return {channel_from_level(c.red), channel_from_level(c.green), channel_from_level(c.blue)};
}

// A line from (60,40) to (100,60): the tile's action 0 0 40 20, its box 59 39 99 59.
constexpr const char* DRAW_LINE =
    "move 60 40\ndown\nframes 2\nmove 100 60\nframes 2\nup\nframes 2\n";
constexpr const char* ROOF_TILE =
    " .2 \r\nroof\r\n 0  0  40  20  15  0 \r\n .1  59  39  99  59 \r\n";

// A click where the pointer already is.
constexpr const char* CLICK = "down\nframes 1\nup\nframes 3\n";

TEST(MainScreen, PointerCoordinatesOverTheToolbarReadNegativeRows) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The first move stops at y 16, where the editor starts the pointer's range;
    // over the toolbar its own range lets the pointer up to y 2.
    ASSERT_EQ(
        run_script(editor, "frames 2\nmove 10 2\nframes 2\nmove 10 2\nframes 2\nshot s.png\n"), 0);
    const auto shot = read_png("s.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(read_text(*shot, 65, 1, 9, shown_colour(editor, COLOUR_SELECTED)), " 10 ,-14 ");
    EXPECT_EQ(read_text(*shot, 30, 10, 5, shown_colour(editor, COLOUR_TEXT)), "Undoe");
    EXPECT_EQ(read_text(*shot, 200, 1, 11, shown_colour(editor, COLOUR_TEXT)), "untitled 0 ");
}

TEST(MainScreen, SaveWritesWithoutThePromptAndTheEditorStaysOpen) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    ASSERT_EQ(run_script(editor, std::string("frames 3\n") + DRAW_LINE +
                                     // Save; the untitled tile is named first.
                                     "move 305 85\nframes 2\n" + CLICK +
                                     "type roof\nkey Enter\nframes 10\n"
                                     // Still open: a second line, which is not saved.
                                     "move 60 100\ndown\nframes 2\nmove 90 100\nframes 2\n"
                                     "up\nframes 2\n"),
              0);
    EXPECT_EQ(scratch.bytes("new.tex").rfind(std::string(ROOF_TILE) + " .7 \r\n", 0), 0u)
        << scratch.bytes("new.tex").substr(0, 80);
    EXPECT_EQ(editor.document.edit.action_count, 2) << "the editor went on drawing";
}

TEST(MainScreen, SaveSaysSavedWithTheFilesNameForASecond) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    // The notice is set in the frame of the click and drawn in the 70 after it.
    ASSERT_EQ(run_script(editor, std::string("frames 3\nshot before.png\nmove 305 85\nframes 2\n") +
                                     "down\nframes 1\nup\nframes 3\nshot saved.png\n"
                                     "frames 64\nshot still.png\nframes 8\nshot gone.png\n"),
              0);
    const auto colour = shown_colour(editor, COLOUR_MESSAGE);
    const auto notice = [&](const char* file) {
        const auto shot = read_png(file);
        return shot ? read_text(*shot, 32, 40, 14, colour) : "no shot";
    };
    EXPECT_EQ(notice("before.png"), std::string(14, ' '));
    EXPECT_EQ(notice("saved.png"), "Saved new.tex ");
    EXPECT_EQ(notice("still.png"), "Saved new.tex ") << "shown for about a second";
    EXPECT_EQ(notice("gone.png"), std::string(14, ' ')) << "and then gone";
    EXPECT_EQ(scratch.bytes("new.tex").rfind(" .7 \r\n", 0), 0u) << "the file was written";
}

TEST(MainScreen, LoadWritesTheFileFirstThenGoesToTheStartMenu) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    testing::internal::CaptureStderr();
    // The script ends in the start menu, which ends the run writing nothing more.
    const int status =
        run_script(editor, std::string("frames 3\n") + DRAW_LINE + "move 305 110\nframes 2\n" +
                               CLICK + "type roof\nkey Enter\nframes 10\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(scratch.bytes("new.tex").rfind(std::string(ROOF_TILE) + " .7 \r\n", 0), 0u)
        << "nothing lost: " << scratch.bytes("new.tex").substr(0, 80);
}

TEST(MainScreen, APressThatBeginsOverASwatchChoosesTheColourAndDrawsNothing) {
    // Each tool's button, then a click at the top edge of the strip's first row,
    // over colour 14's swatch (the point two pixels up and left lies in it), and
    // Save: the file holds no tile.
    struct Case {
        const char* tool;
        int button_y;
    };
    const Case cases[] = {{"paint", 110},  {"line", 85},    {"freeform", 60}, {"rectangle", 130},
                          {"square", 155}, {"circle", 180}, {"pick", 35}};
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        Editor editor;
        ASSERT_EQ(run_script(editor, "frames 3\nmove 10 " + std::to_string(c.button_y) +
                                         "\nframes 2\n" + CLICK +
                                         "move 100 176\nframes 2\ndown\nframes 3\n"
                                         // Held, onto the canvas and back: still a colour choice.
                                         "move 150 100\nframes 2\nmove 100 176\nframes 2\n"
                                         "up\nframes 3\nmove 150 100\nframes 3\nshot s.png\n"
                                         "move 305 85\nframes 2\n" +
                                         CLICK),
                  0)
            << c.tool;
        EXPECT_EQ(editor.ui.selected_colour, 14) << c.tool << ": the colour was chosen";
        EXPECT_EQ(editor.document.edit.action_count, 0) << c.tool << ": nothing recorded";
        const std::string bytes = scratch.bytes("new.tex");
        EXPECT_EQ(bytes.rfind(" .7 \r\n", 0), 0u) << c.tool << ": " << bytes.substr(0, 80);
        const auto shot = read_png("s.png");
        ASSERT_TRUE(shot) << c.tool;
        EXPECT_EQ(shot->at(150, 120), (std::array<unsigned char, 3>{0, 0, 0}))
            << c.tool << ": the canvas is not flooded";
        EXPECT_FALSE(has_white(*shot, 90, 60, 110, 172)) << c.tool << ": no dot, line or box";
    }
}

TEST(MainScreen, PressesOnTheCanvasAtTheStripsEdgeStillDraw) {
    // Where no swatch is hovered the strip's top rows are the canvas's, and a drag
    // that begins on the canvas may end over the swatches.
    struct Case {
        const char* what;
        const char* script;
        std::array<float, 4> action;  // x1 y1 x2 y2 of the line recorded
    };
    const Case cases[] = {
        {"a click at y 175",
         "move 100 175\nframes 2\ndown\nframes 2\nup\nframes 2\n",
         {99, 174, 99, 174}},
        {"a click at y 176 left of the swatches",
         "move 26 176\nframes 2\ndown\nframes 2\nup\nframes 2\n",
         {25, 175, 25, 175}},
        {"a drag from the canvas onto a swatch's top edge",
         "move 100 100\nframes 2\ndown\nframes 2\nmove 100 176\nframes 2\nup\nframes 2\n",
         {99, 99, 99, 175}},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        Editor editor;
        ASSERT_EQ(run_script(editor, std::string("frames 3\n") + c.script), 0) << c.what;
        const EditBuffer& edit = editor.document.edit;
        ASSERT_EQ(edit.action_count, 1) << c.what;
        EXPECT_EQ((std::array<float, 4>{edit.x1[0], edit.y1[0], edit.x2[0], edit.y2[0]}), c.action)
            << c.what;
    }
}

TEST(MainScreen, EscapeInTheTileNameFieldCancelsSaveLoadAndQuittingAndTheEditorGoesOn) {
    struct Case {
        const char* what;
        std::string asks;  // what brings up "Save tile as ..." for the untitled tile
    };
    const Case cases[] = {
        {"Save", std::string("move 305 85\nframes 2\n") + CLICK},
        {"Load", std::string("move 305 110\nframes 2\n") + CLICK},
        {"Yes in the save prompt", "key Escape\nframes 3\nkey y\nframes 3\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        Editor editor;
        ASSERT_EQ(run_script(editor, std::string("frames 3\n") + DRAW_LINE + c.asks +
                                         "shot asked.png\ntype ro\nkey Escape\nframes 6\n"
                                         "shot cancelled.png\n"
                                         // Saved with a name afterwards: nothing was lost.
                                         "move 305 85\nframes 2\n" +
                                         CLICK + "type roof\nkey Enter\nframes 5\n"),
                  0)
            << c.what;
        const auto asked = read_png("asked.png");
        const auto cancelled = read_png("cancelled.png");
        ASSERT_TRUE(asked && cancelled) << c.what << ": the editor ran on after the Escape";
        const auto white = shown_colour(editor, COLOUR_TEXT);
        EXPECT_EQ(read_text(*asked, 26, 90, 12, white), "Save tile as") << c.what;
        EXPECT_NE(read_text(*cancelled, 26, 90, 12, white), "Save tile as")
            << c.what << ": the field is gone";
        EXPECT_EQ(read_text(*cancelled, 200, 1, 11, white), "untitled 0 ")
            << c.what << ": still in the editor, on the untitled tile";
        EXPECT_EQ(read_text(*cancelled, 32, 40, 31, shown_colour(editor, COLOUR_MESSAGE)),
                  "Not saved: the tile has no name")
            << c.what;
        const std::string bytes = scratch.bytes("new.tex");
        EXPECT_EQ(bytes.rfind(std::string(ROOF_TILE) + " .7 \r\n", 0), 0u)
            << c.what << ": only the later save wrote the tile: " << bytes.substr(0, 80);
        EXPECT_EQ(editor.document.stored_tile_count, 1) << c.what << ": stored once";
    }
}

TEST(MainScreen, NewPreviousAndNextStepThroughTheTilesAndTheStripNamesEach) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    ASSERT_EQ(run_script(editor, std::string("frames 3\n") + DRAW_LINE +
                                     // New: the untitled tile is named "roof" first.
                                     "move 305 10\nframes 2\n" + CLICK +
                                     "type roof\nkey Enter\nframes 10\nshot new.png\n"
                                     // A box on the new tile, then Previous: named "wall".
                                     "key z\nframes 2\nmove 60 100\ndown\nframes 2\n"
                                     "move 70 110\nframes 2\nup\nframes 2\n"
                                     "move 305 60\nframes 2\n" +
                                     CLICK +
                                     "type wall\nkey Enter\nframes 10\nshot previous.png\n"
                                     // Next, and Save: both tiles in the file.
                                     "move 305 30\nframes 2\n" +
                                     CLICK + "frames 2\n" +
                                     "shot next.png\nmove 305 85\nframes 2\n" + CLICK),
              0);
    const auto label = [&](const char* file) {
        const auto shot = read_png(file);
        return shot ? read_text(*shot, 200, 1, 11, shown_colour(editor, COLOUR_TEXT)) : "no shot";
    };
    EXPECT_EQ(label("new.png"), "untitled 1 ");
    EXPECT_EQ(label("previous.png"), "roof 0     ");
    EXPECT_EQ(label("next.png"), "wall 1     ");
    const std::string bytes = scratch.bytes("new.tex");
    // Opened again, roof was stored from its own corner.
    EXPECT_EQ(bytes.rfind(" .2 \r\nroof\r\n 0  0  40  20  15  0 \r\n", 0), 0u)
        << bytes.substr(0, 80);
    EXPECT_NE(bytes.find("\r\nwall\r\n 0  0  10  10  15  1 \r\n"), std::string::npos)
        << bytes.substr(0, 160);
}

}  // namespace
