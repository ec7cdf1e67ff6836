#include "ui/screen_harness.h"

namespace {

// A picture on layer 2 in which every pixel tells where it came from, with one
// pixel of colour 0.
int picture_colour(int x, int y) {
    return 1 + (x * 7 + y * 13) % 250;
}
void paint_button_pictures(CanvasHarness& h) {
    Surface& pictures = h.layer(LAYER_BUTTONS);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) pixel_put(pictures, x, y, picture_colour(x, y));
    }
    pixel_put(pictures, 5, 10, 0);
}

TEST(Buttons, PicturesComeFromLayerTwoWithColourZeroLettingTheCanvasThrough) {
    CanvasHarness h;
    paint_button_pictures(h);
    append_action(h.editor.document.edit, 200, 0, 0, 400, 300, KIND_BOX);  // under everything
    reach(h, 150, 100);
    h.pass();
    const Surface& screen = h.layer(LAYER_SCREEN);
    struct Case {
        int from_x, from_y, to_x, to_y;
    };
    for (Case c : {
             Case{0, 1, 1, 1}, Case{23, 50, 24, 50},          // toolbar y 1-50
             Case{0, 51, 1, 51}, Case{23, 99, 24, 99},        // toolbar y 51-100
             Case{25, 1, 1, 100}, Case{48, 50, 24, 149},      // toolbar y 100-149
             Case{25, 51, 1, 150}, Case{48, 99, 24, 198},     // toolbar y 150-198
             Case{50, 1, 296, 1}, Case{73, 47, 319, 47},      // side panel y 1-50, cut at x 319
             Case{50, 48, 296, 49}, Case{73, 98, 319, 99},    // side panel y 49-99
             Case{75, 76, 296, 101}, Case{98, 99, 319, 124},  // side panel y 101-124
         }) {
        EXPECT_EQ(pixel_get(screen, c.to_x, c.to_y), picture_colour(c.from_x, c.from_y))
            << "(" << c.to_x << ", " << c.to_y << ")";
    }
    EXPECT_EQ(pixel_get(screen, 6, 10), 200) << "colour 0 of the picture shows the canvas";
    for (auto [x, y] : {std::pair{25, 50}, {150, 100}, {200, 160}, {296, 125}, {295, 60}}) {
        EXPECT_EQ(pixel_get(screen, x, y), 200) << "(" << x << ", " << y << ") is canvas";
    }
}

TEST(Buttons, DrawingColourNumberSitsAt30_40) {
    CanvasHarness h;
    reach(h, 150, 100);
    EXPECT_EQ(screen_text(h, 30, 40, 4, COLOUR_HIGHLIGHT), " 15 ");
    h.editor.ui.selected_colour = 200;
    h.pass(2);
    EXPECT_EQ(screen_text(h, 30, 40, 4, COLOUR_HIGHLIGHT), " 200");
}

TEST(Buttons, AtStartTheLineButtonIsFramedAndColour15sSwatchHighlighted) {
    CanvasHarness h;
    reach(h, 150, 100);
    const Surface& screen = h.layer(LAYER_SCREEN);
    EXPECT_EQ(painted(screen, COLOUR_TOOL_FRAME, {0, 0, 24, 173}), outline(1, 76, 24, 98));
    // Right of swatch 10, whose inside has the highlight's colour too.
    EXPECT_EQ(painted(screen, COLOUR_HIGHLIGHT, {81, 174, 319, 199}), outline(100, 174, 105, 179));
}

struct ButtonCase {
    int y;
    int tool;
    Rect box;
};

// Each button from its first reachable row to its last; below y 176 the toolbar
// is reached at x 25, where the colour strip's range holds the pointer.
TEST(ToolbarClick, EachButtonChoosesItsToolAndKeepsTheHighlight) {
    CanvasHarness h;
    for (ButtonCase c : {
             ButtonCase{25, TOOL_PICK, {2, 27, 25, 50}},
             ButtonCase{48, TOOL_PICK, {2, 27, 25, 50}},
             ButtonCase{49, TOOL_FREEFORM, {2, 52, 25, 75}},
             ButtonCase{72, TOOL_FREEFORM, {2, 52, 25, 75}},
             ButtonCase{73, TOOL_LINE, {2, 77, 25, 99}},
             ButtonCase{96, TOOL_LINE, {2, 77, 25, 99}},
             ButtonCase{97, TOOL_PAINT, {2, 101, 25, 124}},
             ButtonCase{120, TOOL_PAINT, {2, 101, 25, 124}},
             ButtonCase{121, TOOL_RECTANGLE, {2, 126, 25, 149}},
             ButtonCase{144, TOOL_RECTANGLE, {2, 126, 25, 149}},
             ButtonCase{145, TOOL_SQUARE, {2, 151, 25, 174}},
             ButtonCase{168, TOOL_SQUARE, {2, 151, 25, 174}},
             ButtonCase{169, TOOL_CIRCLE, {2, 176, 25, 198}},
             ButtonCase{192, TOOL_CIRCLE, {2, 176, 25, 198}},
         }) {
        // Through the line tool between cases, so that each click is seen to act.
        h.editor.ui.current_tool = c.tool == TOOL_LINE ? TOOL_CIRCLE : TOOL_LINE;
        click(h, c.y > 176 ? 25 : 10, c.y);
        const UiState& ui = h.editor.ui;
        EXPECT_EQ(ui.current_tool, c.tool) << c.y;
        EXPECT_EQ(ui.saved_highlight_box.y1, c.box.y1) << c.y;
        reach(h, 150, 100);  // back on the canvas the highlight stays on the button
        EXPECT_EQ(ui.highlight_box.y1, c.box.y1) << c.y;
        EXPECT_EQ(ui.highlight_box.y2, c.box.y2) << c.y;
    }
    EXPECT_EQ(h.edit().action_count, 0) << "no click drew";
}

TEST(ToolbarClick, AboveTheFirstAndBelowTheLastButtonNothingChanges) {
    CanvasHarness h;
    append_action(h.editor.document.edit, 40, 60, 60, 80, 80, KIND_LINE);
    h.editor.ui.current_tool = TOOL_SQUARE;
    for (int y : {193, 196, 199, 200}) {
        click(h, 25, y);
        reach(h, 150, 100);
        const UiState& ui = h.editor.ui;
        EXPECT_EQ(ui.current_tool, TOOL_SQUARE) << y;
        EXPECT_EQ(ui.saved_highlight_box.y1, 77.0f) << y;
        EXPECT_EQ(ui.highlight_box.y1, 77.0f) << y;
        EXPECT_EQ(ui.undo_message_counter, 0) << y;
        EXPECT_EQ(h.edit().action_count, 1) << y;
    }
    // y 0 lies outside every range the editor sets: the click is given directly.
    UiState& ui = h.editor.ui;
    ui.pointer = {10, 0, -16, 16};
    toolbar_click(ui, h.editor.document.edit);
    EXPECT_EQ(ui.current_tool, TOOL_SQUARE);
    EXPECT_EQ(ui.saved_highlight_box.y1, 77.0f);
    EXPECT_EQ(h.edit().action_count, 1);
}

TEST(ToolbarClick, UndoLeavesTheHighlightOnUndoAndTheToolAsItWas) {
    CanvasHarness h;
    for (int i = 0; i < 3; ++i)
        append_action(h.editor.document.edit, 40, 60, 60 + 10 * i, 80, 80, KIND_LINE);
    click(h, 10, 130);  // the rectangle
    click(h, 10, 10);   // Undo
    const UiState& ui = h.editor.ui;
    EXPECT_EQ(h.edit().action_count, 2);
    EXPECT_EQ(ui.current_tool, TOOL_RECTANGLE);
    EXPECT_EQ(screen_text(h, 32, 24, 27, COLOUR_MESSAGE), UNDO_MESSAGE);
    reach(h, 150, 100);
    EXPECT_EQ(painted(h.layer(LAYER_SCREEN), COLOUR_TOOL_FRAME, {0, 0, 24, 173}),
              outline(1, 1, 24, 24))
        << "the highlight rests on Undo";
    EXPECT_EQ(ui.current_tool, TOOL_RECTANGLE);

    // Down to an empty list and once more: the message still comes.
    click(h, 10, 10);
    click(h, 10, 10);
    EXPECT_EQ(h.edit().action_count, 0);
    h.pass(30);
    EXPECT_EQ(ui.undo_message_counter, 0);
    click(h, 10, 10);
    EXPECT_EQ(h.edit().action_count, 0);
    EXPECT_EQ(screen_text(h, 32, 24, 27, COLOUR_MESSAGE), UNDO_MESSAGE);
}

// The press is registered on the canvas; the release over the toolbar is a click
// there and records nothing.
TEST(ToolbarClick, APressOnTheCanvasReleasedOverAButtonActsAsThatButton) {
    CanvasHarness h;
    reach(h, 150, 100);
    h.play({DOWN, PASS});
    reach(h, 10, 130);
    h.play({UP, PASS});
    EXPECT_EQ(h.edit().action_count, 0) << "no line from the canvas to the toolbar";
    EXPECT_EQ(h.editor.ui.current_tool, TOOL_RECTANGLE);
    EXPECT_EQ(h.editor.ui.saved_highlight_box.y1, 126.0f);

    append_action(h.editor.document.edit, 40, 60, 60, 80, 80, KIND_LINE);
    reach(h, 150, 100);
    h.play({DOWN, PASS});
    reach(h, 10, 10);
    h.play({UP, PASS});
    EXPECT_EQ(h.edit().action_count, 0) << "undone, not a rectangle added";
}

TEST(PanelClick, ButtonsByTheirRowsAndOnlyRightOfX297) {
    struct Case {
        int x, y;
        PanelCommand command;
    };
    for (Case c : {
             Case{296, 10, PanelCommand::NONE},
             Case{297, 80, PanelCommand::NONE},
             Case{298, 10, PanelCommand::NEW},
             Case{319, 0, PanelCommand::NEW},
             Case{305, 24, PanelCommand::NEW},
             Case{305, 25, PanelCommand::NEXT},
             Case{305, 49, PanelCommand::NEXT},
             Case{305, 50, PanelCommand::PREVIOUS},
             Case{305, 74, PanelCommand::PREVIOUS},
             Case{305, 75, PanelCommand::SAVE},
             Case{305, 98, PanelCommand::SAVE},
             Case{305, 99, PanelCommand::LOAD},
             Case{320, 123, PanelCommand::LOAD},
             Case{305, 124, PanelCommand::NONE},
             Case{305, 199, PanelCommand::NONE},
             Case{150, 185, PanelCommand::NONE},
         }) {
        const Pointer pointer{c.x, c.y, c.y - 16, 16};
        EXPECT_EQ(panel_click(pointer), c.command) << c.x << ", " << c.y;
    }
}

// Three stored tiles, the first one open.
void store_three_tiles(Document& document) {
    document.empty_document = false;
    for (const char* name : {"one", "two", "three"}) {
        new_untitled_tile(document);
        append_to_edit_buffer(document.edit, 1, 2, 3, 4, 5, KIND_LINE);
        ASSERT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NEEDS_NAME);
        commit_named_tile(document, name);
    }
    open_tile(document, 0);
}

TEST(PanelClick, NewNextAndPreviousStepThroughTheTilesInTheSameFrame) {
    CanvasHarness h;
    Document& document = h.editor.document;
    store_three_tiles(document);
    click(h, 305, 30);  // Next
    EXPECT_EQ(document.current_tile, 1);
    // The frame after a move still holds the last one's drawing beneath its own.
    h.pass(2);
    EXPECT_EQ(screen_text(h, 200, 1, 5, COLOUR_TEXT), "two 1");
    click(h, 305, 60);  // Previous
    click(h, 305, 60);
    EXPECT_EQ(document.current_tile, 2) << "from the first back round to the last";
    click(h, 305, 10);  // New
    EXPECT_EQ(document.current_tile, 3);
    h.pass(2);
    EXPECT_EQ(screen_text(h, 200, 1, 10, COLOUR_TEXT), "untitled 3");

    // Left of the buttons nothing is asked for.
    for (auto [x, y] : {std::pair{296, 10}, {297, 30}, {297, 60}, {296, 85}}) {
        click(h, x, y);
        EXPECT_EQ(document.current_tile, 3) << x << ", " << y;
        EXPECT_FALSE(h.editor.requests.navigation.navigation_pending);
        EXPECT_FALSE(h.editor.requests.quit_request);
        EXPECT_EQ(h.editor.ui.notice.frames_left, 0) << "no save was tried";
    }
}

// With the freeform tool a click is reported while the button is held: in the
// first frame and again in every frame from the third on.
TEST(FreeformRepeat, HeldOverUndoOrAPanelButtonTheCommandRepeats) {
    CanvasHarness h;
    for (int i = 0; i < 9; ++i)
        append_action(h.editor.document.edit, 40, 60, 60 + i, 80, 80, KIND_LINE);
    h.editor.ui.current_tool = TOOL_FREEFORM;
    reach(h, 10, 10);
    std::vector<int> counts;
    h.button(true);
    for (int i = 0; i < 5; ++i) {
        h.pass();
        counts.push_back(h.edit().action_count);
    }
    EXPECT_EQ(counts, (std::vector<int>{8, 8, 7, 6, 5}));
    EXPECT_EQ(h.editor.ui.current_tool, TOOL_FREEFORM);
    h.play({UP, PASS});
    EXPECT_EQ(h.edit().action_count, 5) << "the release is no click with this tool";

    CanvasHarness panel;
    store_three_tiles(panel.editor.document);
    panel.editor.ui.current_tool = TOOL_FREEFORM;
    reach(panel, 305, 30);  // Next
    std::vector<int> tiles;
    panel.button(true);
    for (int i = 0; i < 5; ++i) {
        panel.pass();
        tiles.push_back(panel.editor.document.current_tile);
    }
    EXPECT_EQ(tiles, (std::vector<int>{1, 1, 2, 0, 1}));
}

TEST(FreeformRepeat, AButtonThatChoosesAnotherToolEndsTheRepetition) {
    CanvasHarness h;
    for (int i = 0; i < 4; ++i)
        append_action(h.editor.document.edit, 40, 60, 60 + i, 80, 80, KIND_LINE);
    h.editor.ui.current_tool = TOOL_FREEFORM;
    reach(h, 10, 80);  // the line button
    h.play({DOWN, PASS});
    EXPECT_EQ(h.editor.ui.current_tool, TOOL_LINE);
    reach(h, 10, 10);  // held on to Undo: with the line tool clicks come on release
    h.pass(5);
    EXPECT_EQ(h.edit().action_count, 4);
    h.play({UP, PASS});
    EXPECT_EQ(h.edit().action_count, 3) << "one undo, at the release";
}

}  // namespace
