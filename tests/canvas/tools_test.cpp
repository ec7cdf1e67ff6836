/*
 * Drives the drawing tools with a simulated mouse, pass by pass, and checks the stored actions,
 * the preview during a drag and the replayed result. A pointer or button change counts only once a
 * pass has run, so the order of moves, buttons and passes in a script is part of what is tested.
 * Layer 0 is read for what the screen shows and layer 1 for the replay. In a fresh harness the
 * view origin is (1,1), so screen point (100,100) is stored as tile point (99,99), and shapes are
 * drawn in colour 15.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/canvas_harness.h"
#include "canvas/replay.h"
#include "canvas/tools.h"
#include "canvas/view.h"

namespace {

TEST(DrawingTools, EachShapeToolRecordsItsActionFromPressToRelease) {
    struct Case {
        const char* what;
        int tool;
        int x1, y1, x2, y2;  // tile points of the press and the release
        StoredAction recorded;
    };
    // The square takes its side from the horizontal distance and always grows downward: from
    // (100,100) to (80,50) the side is 20, so y2 is 120 although the drag went up. Dragged
    // straight down, its side is 0 and one point remains. The circle's offsets of 3 and 4 give
    // radius 5.
    const Case cases[] = {
        {"line", TOOL_LINE, 60, 70, 120, 90, {60, 70, 120, 90, 15, KIND_LINE}},
        {"line of length 0", TOOL_LINE, 50, 60, 50, 60, {50, 60, 50, 60, 15, KIND_LINE}},
        {"rectangle keeps its corners as dragged",
         TOOL_RECTANGLE,
         120,
         90,
         60,
         70,
         {120, 90, 60, 70, 15, KIND_BOX}},
        {"square extends downward",
         TOOL_SQUARE,
         100,
         100,
         80,
         50,
         {100, 100, 80, 120, 15, KIND_BOX}},
        {"square dragged straight down",
         TOOL_SQUARE,
         100,
         60,
         100,
         120,
         {100, 60, 100, 60, 15, KIND_BOX}},
        {"paint keeps both points", TOOL_PAINT, 50, 50, 90, 60, {50, 50, 90, 60, 15, KIND_FILL}},
        {"circle radius", TOOL_CIRCLE, 100, 100, 103, 104, {100, 100, 5, 0, 15, KIND_CIRCLE}},
    };
    for (const Case& c : cases) {
        CanvasHarness h;
        h.editor.ui.current_tool = c.tool;
        h.drag_tile(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(h.edit().action_count, 1) << c.what;
        EXPECT_EQ(action_at(h.edit(), 0), c.recorded) << c.what;
        // The end marker must follow directly after the new action, since replay stops there.
        EXPECT_EQ(h.edit().x1[1], TILE_HEADER) << c.what;
        // A drag left armed would let a later release record a second action from the old press
        // point.
        EXPECT_FALSE(h.editor.drag.armed) << c.what;
    }
}

TEST(DrawingTools, SquareReplaysAsTheBoxItRecorded) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_SQUARE;
    h.drag_tile(100, 100, 80, 50);
    // Tile x 80-100, y 100-120, seen through the origin (1, 1).
    EXPECT_EQ(painted(h.layer(1), 15), rect(81, 101, 101, 121));
}

TEST(DrawingTools, CircleStoresTheRadiusUnroundedAndReplaysItRounded) {
    CanvasHarness h;
    // With the usual origin, tile point (0,0) would lie under the toolbar, where a release records
    // nothing; this puts it at screen point (50,50).
    h.editor.view.origin_x = 50;
    h.editor.view.origin_y = 50;
    h.editor.ui.current_tool = TOOL_CIRCLE;
    h.drag_tile(0, 0, 1, 1);
    ASSERT_EQ(h.edit().action_count, 1);
    EXPECT_EQ(h.edit().x2[0], std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(h.edit().x2[0], 1.4142135f);
    // The stored radius of about 1.41 is drawn as 1, so the outline spans 49 to 51 both ways.
    const Painted circle = painted(h.layer(1), 15);
    EXPECT_EQ(circle.min_x, 49);
    EXPECT_EQ(circle.max_x, 51);
    EXPECT_EQ(circle.min_y, 49);
    EXPECT_EQ(circle.max_y, 51);
    EXPECT_EQ(pixel_get(h.layer(1), 50, 50), 0) << "an outline, not a disc";
}

TEST(DrawingTools, PaintFillsFromThePressPointNotTheRelease) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_RECTANGLE;
    h.drag_tile(60, 60, 100, 100);
    h.drag_tile(150, 60, 190, 100);
    h.editor.ui.selected_colour = 40;
    h.editor.ui.current_tool = TOOL_PAINT;
    // Press and release lie in different boxes, so the box that changes colour tells which of the
    // two points the fill started from.
    h.drag_tile(80, 80, 170, 80);
    ASSERT_EQ(h.edit().action_count, 3);
    EXPECT_EQ(action_at(h.edit(), 2), (StoredAction{80, 80, 170, 80, 40, KIND_FILL}));
    // Boxes are solid, so the fill recolours the first one whole, edges included, while the second
    // keeps colour 15.
    EXPECT_EQ(painted(h.layer(1), 40), rect(61, 61, 101, 101));
    EXPECT_EQ(painted(h.layer(1), 15), rect(151, 61, 191, 101));
}

TEST(DrawingTools, ReleaseOverTheToolbarOrPanelRecordsNothing) {
    struct Case {
        int x, y;  // release point on the screen
        int recorded;
    };
    const Case cases[] = {
        {10, 100, 0},   // toolbar
        {25, 100, 0},   // toolbar's last column
        {296, 100, 0},  // side panel
        {150, 177, 0},  // colour strip: pointer row 161
        {150, 176, 1},  // pointer row 160 is still canvas
        {26, 100, 1},  {295, 100, 1},
    };
    for (const Case& c : cases) {
        CanvasHarness h;
        h.editor.ui.current_tool = TOOL_RECTANGLE;
        // Each drag starts on the canvas at the same point, so only the release point decides the
        // count.
        h.drag(100, 100, c.x, c.y);
        EXPECT_EQ(h.edit().action_count, c.recorded) << c.x << ',' << c.y;
        EXPECT_FALSE(h.editor.drag.armed) << "the press is consumed either way";
        h.pass(3);
        EXPECT_EQ(h.edit().action_count, c.recorded) << "a later release records nothing";
    }
}

TEST(DrawingTools, PressOverTheToolbarAndReleaseOnTheCanvasStartsAtThePress) {
    CanvasHarness h;
    // Column 20 is on the toolbar, which ends at column 25. The press still counts as the start of
    // the line.
    h.play({at(20, 100), PASS, DOWN, PASS});
    h.play({at(27, 100), PASS});  // the toolbar's confinement lets the pointer out here
    h.play({at(150, 120), PASS, UP, PASS});
    ASSERT_EQ(h.edit().action_count, 1);
    // The start is stored where the press was, 20 - 1 = 19, and is not moved to the canvas edge.
    EXPECT_EQ(action_at(h.edit(), 0), (StoredAction{19, 99, 149, 119, 15, KIND_LINE}));
}

TEST(DrawingTools, BothPointsTakeTheOriginOfTheMomentOfRelease) {
    CanvasHarness h;
    h.play({at(100, 100), PASS, DOWN, PASS});
    h.editor.view.origin_x = 11;  // scrolled during the drag
    h.play({at(150, 100), PASS, UP, PASS});
    ASSERT_EQ(h.edit().action_count, 1);
    // With the origin at x = 11 at release, the points become 100 - 11 = 89 and 150 - 11 = 139.
    // Had the press been converted at once, the line would start at 99.
    EXPECT_EQ(action_at(h.edit(), 0), (StoredAction{89, 99, 139, 99, 15, KIND_LINE}));
}

TEST(DrawingTools, FreeformHeldStillForTenPassesRecordsNineDots) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_FREEFORM;
    // The first pass with the button down records a dot, the second only renews the start point,
    // and the other eight record one each: nine in all.
    h.play({at(100, 100), passes(2), DOWN, passes(10)});
    ASSERT_EQ(h.edit().action_count, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(action_at(h.edit(), i), (StoredAction{99, 99, 99, 99, 15, KIND_LINE})) << i;
    }
}

TEST(DrawingTools, FreeformSkipsTheSegmentBetweenTheFirstAndSecondPass) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_FREEFORM;
    h.play({at(100, 100), PASS, DOWN});
    // The pointer moves before the pass that first sees the button down, so the segment starts
    // from the position of the pass before.
    h.play({at(110, 100), PASS});  // records 100 -> 110
    h.play({at(120, 105), PASS});  // nothing: only the start point is renewed
    h.play({at(130, 110), PASS});  // records 120 -> 130
    h.play({at(140, 120), PASS});  // records 130 -> 140
    // The release adds nothing, and the stretch from 110 to 120 stays missing from the list.
    h.play({UP, passes(2)});
    ASSERT_EQ(h.edit().action_count, 3);
    EXPECT_EQ(action_at(h.edit(), 0), (StoredAction{99, 99, 109, 99, 15, KIND_LINE}));
    EXPECT_EQ(action_at(h.edit(), 1), (StoredAction{119, 104, 129, 109, 15, KIND_LINE}));
    EXPECT_EQ(action_at(h.edit(), 2), (StoredAction{129, 109, 139, 119, 15, KIND_LINE}));
}

TEST(DrawingTools, NewSegmentIsSeenInTheFrameOfItsPassEvenWithTheReplayHidden) {
    CanvasHarness h;
    h.editor.view.replay_hidden = true;
    h.editor.ui.current_tool = TOOL_FREEFORM;
    h.play({at(100, 100), PASS, DOWN, at(140, 100), PASS});
    // With the replay hidden, this row can come only from drawing the new segment straight into
    // the frame.
    EXPECT_EQ(painted(h.layer(0), 15, CANVAS_AREA), rect(100, 100, 140, 100));
    h.play({UP, passes(2)});
    // The action is stored although it has vanished from the screen: later frames would show it
    // only through the replay.
    EXPECT_EQ(h.edit().action_count, 1);
    EXPECT_EQ(painted(h.layer(0), 15, CANVAS_AREA).count, 0);
    EXPECT_EQ(h.editor.ui.actions_drawn, 0);
}

TEST(DrawingTools, RubberBandFollowsTheDragAndStopsAfterTheRelease) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_RECTANGLE;
    h.play({at(100, 100), PASS, DOWN, PASS, at(120, 80), PASS});
    EXPECT_EQ(h.edit().action_count, 0);
    // The exact rectangle also proves that corners are put in order for drawing, since this drag
    // goes right and up.
    EXPECT_EQ(painted(h.layer(0), 15, CANVAS_AREA), rect(100, 80, 120, 100));
    h.play({at(60, 130), PASS});
    // Nothing of the earlier band may remain, or the painted area would still reach column 120 and
    // row 80.
    EXPECT_EQ(painted(h.layer(0), 15, CANVAS_AREA), rect(60, 100, 100, 130));
    h.play({UP, PASS});
    EXPECT_TRUE(h.editor.drag.preview_on) << "drawn once more in the pass of the release";
    h.pass();
    EXPECT_FALSE(h.editor.drag.preview_on);
}

TEST(DrawingTools, SquarePreviewExtendsDownwardLikeTheRecordedSquare) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_SQUARE;
    h.play({at(150, 100), PASS, DOWN, PASS, at(130, 60), PASS});
    // The side is 150 - 130 = 20, so the preview covers rows 100 to 120 although the pointer is at
    // row 60.
    EXPECT_EQ(painted(h.layer(0), 15, CANVAS_AREA), rect(130, 100, 150, 120));
}

TEST(DrawingTools, CirclePreviewUsesOneRowMoreRoundedDown) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_CIRCLE;
    h.play({at(150, 100), PASS, DOWN, PASS});
    h.play({at(150, 106), PASS});  // d = |100 - 106 - 1| = 7
    const Painted preview = painted(h.layer(0), 15, CANVAS_AREA);
    // Radius 7 around row 100 gives 93 and 107; the plain distance of 6 would give 94 and 106.
    EXPECT_EQ(preview.min_y, 93);
    EXPECT_EQ(preview.max_y, 107);
    h.play({UP, PASS});
    EXPECT_EQ(h.edit().x2[0], 6.0f) << "the recorded radius uses the plain difference";
}

TEST(DrawingTools, PickTakesTheColourUnderThePointer) {
    CanvasHarness h;
    append_to_edit_buffer(h.editor.document.edit, 60, 60, 100, 100, 77, KIND_BOX);
    // The box was put straight into the list, so a pass has to replay it before the pick can find
    // its colour.
    h.pass();
    h.editor.ui.current_tool = TOOL_PICK;
    h.drag(80, 80, 80, 80);
    EXPECT_EQ(h.editor.ui.selected_colour, 77);
    EXPECT_FALSE(h.editor.drag.pick_requested);
    EXPECT_EQ(h.edit().action_count, 1) << "picking records nothing";
    // The pick sets the selected colour; the drawing colour is checked after one more pass, in
    // which it has taken that over.
    h.pass();
    EXPECT_EQ(h.editor.ui.drawing_colour, 77);
    h.drag(200, 150, 200, 150);
    EXPECT_EQ(h.editor.ui.selected_colour, 0) << "an empty canvas reads 0";
}

TEST(DrawingTools, AppendingToALongTileGrowsItAndMovesTheMarker) {
    CanvasHarness h;
    // The x values repeat after 300 to keep the lines near the screen; the number of actions is
    // what matters here.
    for (int i = 0; i < 10000; ++i)
        append_action(h.editor.document.edit, h.editor.ui.drawing_colour, i % 300, 10, 20, 30,
                      KIND_LINE);
    h.drag(100, 100, 120, 120);
    ASSERT_EQ(h.edit().action_count, 10001);
    EXPECT_EQ(action_at(h.edit(), 10000), (StoredAction{99, 99, 119, 119, 15, KIND_LINE}));
    EXPECT_EQ(h.edit().x1[10001], TILE_HEADER);
    // The passes of the drag may have counted replays already, so the counter is cleared to
    // measure this replay alone.
    h.editor.ui.actions_drawn = 0;
    h.replay();
    EXPECT_EQ(h.editor.ui.actions_drawn, 10001);
}

}  // namespace

namespace {

TEST(DrawingTools, CirclePreviewRoundsItsRadiusDown) {
    // d = sqrt(2^2 + (100 - 97 - 1)^2) = 2.83: radius 2, where the nearest would be 3.
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_CIRCLE;
    h.play({at(150, 100), PASS, DOWN, PASS, at(148, 97), PASS});
    const Painted preview = painted(h.layer(0), 15, CANVAS_AREA);
    // Radius 2 around column 150 spans 148 to 152; radius 3 would span 147 to 153.
    EXPECT_EQ(preview.min_x, 148);
    EXPECT_EQ(preview.max_x, 152);
}

TEST(DrawingTools, ThePreviewTakesTheColourChosenDuringTheDrag) {
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_RECTANGLE;
    h.play({at(100, 100), PASS, DOWN, PASS, at(120, 120), PASS});
    select_colour(h.editor.ui, 40);  // as F3 or the strip would, between two frames
    h.pass();
    EXPECT_EQ(painted(h.layer(0), 40, CANVAS_AREA), rect(100, 100, 120, 120))
        << "the drawing colour is taken before the preview is drawn";
    h.play({UP, PASS});
    // The stored action has the new colour too, although the press was made under the old one.
    EXPECT_EQ(action_at(h.edit(), 0).colour, 40);
}

TEST(DrawingTools, PickSeesTheFrameBeingComposedNotTheOneShown) {
    // The box is replayed at the end of the pass of the press, so it is on the
    // frame being composed in the pass of the release but not yet on the screen.
    CanvasHarness h;
    h.editor.ui.current_tool = TOOL_PICK;
    h.play({at(80, 80), PASS});
    // Added after the first pass and before the press, so the pass of the press is the first to
    // replay it.
    append_to_edit_buffer(h.editor.document.edit, 60, 60, 100, 100, 77, KIND_BOX);
    h.play({DOWN, PASS});
    // Checks the premise: were the box already on the shown frame, the pick would find 77 there as
    // well and the test would prove nothing.
    ASSERT_EQ(pixel_get(h.layer(0), 80, 80), 0);
    h.play({UP, PASS});
    EXPECT_EQ(h.editor.ui.selected_colour, 77);
}

}  // namespace
