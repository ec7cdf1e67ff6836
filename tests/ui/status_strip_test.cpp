#include "ui/screen_harness.h"

namespace {

// The colour-14 frame on the screen, the colour strip (whose swatch 14 has that
// colour too, and where no button lies) left out.
Painted tool_frame(CanvasHarness& h) {
    Surface screen = h.layer(LAYER_SCREEN);
    box_draw(screen, 25, 174, 315, 199, 0);
    return painted(screen, COLOUR_TOOL_FRAME);
}

TEST(StatusStrip, PointerPositionReadsInScreenNumbersWithTheRowBelowTheStrip) {
    struct Case {
        int x, y;
        const char* shown;
    };
    CanvasHarness h;
    for (Case c : {Case{10, 2, " 10 ,-14"}, Case{100, 66, " 100 , 50"}, Case{300, 16, " 300 , 0"},
                   Case{305, 5, " 305 ,-11"}}) {
        reach(h, c.x, c.y);
        const std::string shown = std::string(c.shown) + " ";  // and nothing after it
        EXPECT_EQ(screen_text(h, 65, 1, static_cast<int>(shown.size()), COLOUR_SELECTED), shown)
            << c.x << ", " << c.y;
    }
}

TEST(StatusStrip, NamesTheTileByItsFirstTenCharactersAndItsNumber) {
    struct Case {
        int index;
        const char* name;
        const char* shown;
    };
    for (Case c : {Case{3, "untitled", "untitled 3"}, Case{0, "abcdefghijklmno", "abcdefghij 0"},
                   Case{12, "wall", "wall 12"}}) {
        CanvasHarness h;
        Document& document = h.editor.document;
        set_tile_name(document, c.index, c.name);
        document.buffer_tile = document.current_tile = c.index;
        h.pass(2);
        const std::string shown = c.shown;
        EXPECT_EQ(screen_text(h, 200, 1, static_cast<int>(shown.size()) + 1, COLOUR_TEXT),
                  shown + " ")
            << c.name;
        EXPECT_EQ(screen_text(h, 150, 1, 6, COLOUR_TEXT), "Tile :");
        EXPECT_EQ(screen_text(h, 30, 1, 5, COLOUR_TEXT), "Mouse");
        EXPECT_EQ(screen_text(h, 223, 10, 5, COLOUR_TEXT), "Gfx :");
    }
}

// The count is of the last replay only: it starts again from 0 in every frame, so
// it never grows with the time the editor stays open.
TEST(StatusStrip, CountShowsTheLastReplayAndStartsAgainInEveryFrame) {
    CanvasHarness h;
    for (int i = 0; i < 7; ++i)
        append_action(h.editor.document.edit, 40, 60, 100 + i, 200, 100 + i, KIND_LINE);
    h.pass(200);
    EXPECT_EQ(screen_text(h, 261, 10, 3, COLOUR_COUNT_TEXT), " 7 ");
    EXPECT_EQ(h.editor.ui.actions_drawn, 7) << "the replay at the end of the pass, not yet shown";

    key(h, SCAN_F8);  // the replay hidden: nothing drawn
    EXPECT_EQ(screen_text(h, 261, 10, 3, COLOUR_COUNT_TEXT), " 0 ");
}

TEST(StatusStrip, SeparatorLinesCloseTheStatusStripAndTopTheColourStrip) {
    CanvasHarness h;
    h.pass(2);
    const Surface& screen = h.layer(LAYER_SCREEN);
    // Clear of the texts that reach down to row 16 and of the swatches on row 174.
    EXPECT_EQ(painted(screen, COLOUR_SEPARATOR, {0, 16, 222, 16}), rect(0, 16, 222, 16));
    EXPECT_EQ(painted(screen, COLOUR_SEPARATOR, {279, 16, 319, 16}), rect(279, 16, 319, 16));
    EXPECT_EQ(painted(screen, COLOUR_SEPARATOR, {0, 174, 24, 174}), rect(0, 174, 24, 174));
    EXPECT_EQ(painted(screen, COLOUR_SEPARATOR, {316, 174, 319, 174}), rect(316, 174, 319, 174));
}

struct TipCase {
    int x, y;
    const char* tip;
    Painted frame;  // the highlight's frame on the screen
};

TEST(Tips, EveryButtonNamesWhatItDoesAndTakesTheHighlight) {
    CanvasHarness h;
    // The first and the last row of each button.
    const TipCase cases[] = {
        {10, 2, "Undoes last action", outline(1, 1, 24, 24)},
        {10, 24, "Undoes last action", outline(1, 1, 24, 24)},
        {10, 25, "Picks up a colour", outline(1, 26, 24, 49)},
        {10, 48, "Picks up a colour", outline(1, 26, 24, 49)},
        {10, 49, "Draws freeform line", outline(1, 51, 24, 74)},
        {10, 72, "Draws freeform line", outline(1, 51, 24, 74)},
        {10, 73, "Draws a line", outline(1, 76, 24, 98)},
        {10, 96, "Draws a line", outline(1, 76, 24, 98)},
        {10, 97, "Paint mode ", outline(1, 100, 24, 123)},
        {10, 120, "Paint mode ", outline(1, 100, 24, 123)},
        {10, 121, "Draws a rectangle", outline(1, 125, 24, 148)},
        {10, 144, "Draws a rectangle", outline(1, 125, 24, 148)},
        {10, 145, "Draws a square", outline(1, 150, 24, 173)},
        {10, 168, "Draws a square", outline(1, 150, 24, 173)},
        {10, 169, "Draws a circle", outline(1, 175, 24, 197)},
        {25, 192, "Draws a circle", outline(1, 175, 24, 197)},  // x 25: see the corner
        {305, 2, "Create a new picture", outline(296, 1, 319, 24)},
        {305, 24, "Create a new picture", outline(296, 1, 319, 24)},
        {305, 25, "Skip to next picture", outline(296, 26, 319, 50)},
        {305, 49, "Skip to next picture", outline(296, 26, 319, 50)},
        {305, 50, "Skip to previous picture", outline(296, 52, 319, 75)},
        {305, 74, "Skip to previous picture", outline(296, 52, 319, 75)},
        {305, 75, "Save changes to disk", outline(296, 77, 319, 99)},
        {305, 98, "Save changes to disk", outline(296, 77, 319, 99)},
        {298, 99, "Load a new texture file", outline(296, 101, 319, 123)},
        {319, 123, "Load a new texture file", outline(296, 101, 319, 123)},
    };
    for (const TipCase& c : cases) {
        reach(h, c.x, c.y);
        h.pass();
        EXPECT_EQ(h.editor.ui.tip_text, c.tip) << c.x << ", " << c.y;
        const std::string tip = c.tip;
        EXPECT_EQ(screen_text(h, 30, 10, static_cast<int>(tip.size()), COLOUR_TEXT), tip);
        EXPECT_EQ(tool_frame(h), c.frame) << c.tip;
    }
}

TEST(Tips, OffTheButtonsTheTipSaysHelpOrNothingAndTheHighlightGoesBack) {
    CanvasHarness h;
    const Painted line_button = outline(1, 76, 24, 98);  // the tool at start
    const Painted circle_button = outline(1, 175, 24, 197);
    struct Case {
        int x, y;
        const char* tip;
        Painted frame;
        const char* where;
    };
    for (Case c : {
             // Below y 176 the pointer is held at x 25 (see the corner's own test).
             Case{25, 180, "Draws a circle", circle_button, "over the circle button"},
             // Below the last button the colour strip's rule has put the highlight
             // back on the chosen tool before the toolbar's rule leaves it alone.
             Case{25, 195, "help", line_button, "below the last button"},
             Case{25, 200, "help", line_button, "at the bottom edge"},
             Case{150, 100, "", line_button, "back on the canvas: the chosen tool"},
             Case{305, 10, "Create a new picture", outline(296, 1, 319, 24), "over New"},
             Case{297, 10, "", line_button, "x 297 belongs to no button"},
             Case{296, 10, "", line_button, "nor does x 296"},
             Case{305, 150, "", line_button, "the panel below its last button"},
             Case{150, 185, "", line_button, "the colour strip"},
         }) {
        reach(h, c.x, c.y);
        h.pass();
        EXPECT_EQ(h.editor.ui.tip_text, c.tip) << c.where;
        EXPECT_EQ(tool_frame(h), c.frame) << c.where;
    }
}

// y 0, above the first button, is the one place over the toolbar that no other
// rule reaches: the tip says "help" and the highlight stays on the button last
// hovered. (No range in force lets the pointer there once the editor runs.)
TEST(Tips, AboveTheFirstButtonTheHighlightStaysOnTheLastButtonHovered) {
    CanvasHarness h;
    UiState& ui = h.editor.ui;
    ui.pointer = {10, 80, 64, 16};
    draw_status_strip(h.editor.kit, ui, h.editor.document, h.editor.view);
    ASSERT_EQ(ui.tip_text, "Draws a line");
    ui.pointer = {10, 0, -16, 16};
    draw_status_strip(h.editor.kit, ui, h.editor.document, h.editor.view);
    EXPECT_EQ(ui.tip_text, "help");
    EXPECT_EQ(ui.highlight_box.y1, 77.0f) << "still the line button's";
    ui.pointer = {10, 80, 64, 16};
    ui.saved_highlight_box = {2, 2, 25, 25};
    draw_status_strip(h.editor.kit, ui, h.editor.document, h.editor.view);
    ui.pointer = {10, 0, -16, 16};
    draw_status_strip(h.editor.kit, ui, h.editor.document, h.editor.view);
    EXPECT_EQ(ui.highlight_box.y1, 77.0f) << "hovering, not the last click, decides";
}

TEST(Tips, InTheBottomLeftCornerTheToolbarRuleAppliedLastWins) {
    CanvasHarness h;
    reach(h, 10, 170);
    h.move(10, 180);  // below y 176 the colour strip's rule applies too
    h.pass();
    EXPECT_EQ(h.editor.ui.pointer.x, 10);
    EXPECT_EQ(h.editor.ui.tip_text, "Draws a circle");
    const MouseDriver& mouse = h.editor.kit.mouse;
    EXPECT_EQ(mouse.x_min, 2 * 2) << "the toolbar's range is the one in force";
    EXPECT_EQ(mouse.x_max, 2 * 27);
    EXPECT_EQ(mouse.y_min, 2);
    EXPECT_EQ(mouse.x, 2 * 25) << "the strip's range, set first, pushed the pointer to x 25";
    h.pass();
    EXPECT_EQ(h.editor.ui.pointer.x, 25);
    EXPECT_EQ(h.editor.ui.tip_text, "Draws a circle") << "x 25 is still the toolbar";
}

TEST(Tips, DraggingAShapeOntoTheToolbarShowsTheTipOfTheButtonUnderThePointer) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_RECTANGLE;
    reach(h, 150, 100);
    h.play({DOWN, PASS, at(10, 130), PASS, PASS});
    EXPECT_EQ(h.editor.ui.tip_text, "Draws a rectangle");
    EXPECT_TRUE(h.editor.drag.preview_on) << "still dragging";
}

// Each region keeps the pointer to its own range; where two rules apply the later
// one's range is in force.
TEST(Confinement, EachRegionKeepsThePointerToItsRange) {
    struct Case {
        int x, y;                            // where the pointer rests
        int x_min, y_min, x_max, y_max;      // the range in force, in screen pixels
        int try_x, try_y, lands_x, lands_y;  // a move from there, and where it stops
        const char* region;
    };
    for (Case c : {
             Case{150, 100, 25, 20, 320, 200, 0, 0, 25, 20, "canvas"},
             Case{150, 100, 25, 20, 320, 200, 319, 199, 319, 199, "canvas, to the far corner"},
             Case{10, 100, 2, 2, 27, 200, 150, 0, 27, 2, "toolbar"},
             Case{10, 100, 2, 2, 27, 200, 0, 199, 2, 199, "toolbar, down its left edge"},
             Case{305, 50, 25, 2, 320, 200, 0, 0, 25, 2, "side panel"},
             Case{150, 185, 25, 2, 320, 200, 150, 3, 150, 3,
                  "colour strip over the canvas's columns: the panel's range wins"},
         }) {
        CanvasHarness h;
        reach(h, c.x, c.y);
        const MouseDriver& mouse = h.editor.kit.mouse;
        EXPECT_EQ(mouse.x_min, 2 * c.x_min) << c.region;
        EXPECT_EQ(mouse.x_max, 2 * c.x_max) << c.region;
        EXPECT_EQ(mouse.y_min, c.y_min) << c.region;
        EXPECT_EQ(mouse.y_max, c.y_max) << c.region;
        h.move(c.try_x, c.try_y);
        h.pass();
        EXPECT_EQ(h.editor.ui.pointer.x, c.lands_x) << c.region;
        EXPECT_EQ(h.editor.ui.pointer.y, c.lands_y) << c.region;
    }
}

TEST(Confinement, TheEdgeOfOneRegionLetsThePointerOnIntoTheNext) {
    CanvasHarness h;
    reach(h, 150, 100);
    h.move(5, 100);
    h.pass();
    EXPECT_EQ(h.editor.ui.pointer.x, 25) << "the canvas stops the pointer at x 25, the toolbar's";
    h.move(5, 100);
    h.pass();
    EXPECT_EQ(h.editor.ui.pointer.x, 5) << "whose range frees it to the left";
    h.move(200, 100);
    h.pass();
    EXPECT_EQ(h.editor.ui.pointer.x, 27) << "the toolbar keeps it within x 27";
    h.move(200, 100);
    h.pass();
    EXPECT_EQ(h.editor.ui.pointer.x, 200) << "x 27 is the canvas's, which frees it to the right";
}

}  // namespace
