#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/canvas_harness.h"
#include "canvas/replay.h"
#include "canvas/tools.h"
#include "canvas/view.h"

namespace {

void add(Editor& editor, StoredAction a) {
    append_to_edit_buffer(editor.document.edit, a.x1, a.y1, a.x2, a.y2, a.colour, a.kind);
}

// The top-left corner of the screen after the replay of a small tile, with the
// view origin at (1, 1). One character a pixel: '.' colour 0, '1'-'9' those
// colours, 'A' colour 10.
const std::vector<std::string> CORNER_PICTURE = {
    "........................",  //
    ".11111..22222222222222..",  // box cut at column 1 and row 1; a line
    ".AAAAAAA................",  // a later line covers the box
    ".11111..3...............",  //
    "........3.4.............",  // vertical line, diagonal line
    "........3..4.....555555.",  //
    "........3...4....566665.",  // fill inside the outline
    "........3....4...566665.",  //
    "........3.....4..566665.",  //
    "........3......4.566665.",  //
    "........3........566665.",  //
    "...7....3........555555.",  // a circle of radius 0
    "........3...............",  //
    "..888...3...............",  //
    "..888...................",  // the unknown kind drew nothing here
    "..888...................",  //
};

int picture_colour(char c) {
    return c == '.' ? 0 : c == 'A' ? 10 : c - '0';
}

TEST(Replay, SmallTileShowsExactlyWhatItsActionsSay) {
    CanvasHarness h;
    const StoredAction tile[] = {
        {-10, -10, 4, 2, 1, KIND_BOX},  {7, 0, 20, 0, 2, KIND_LINE},
        {7, 2, 7, 12, 3, KIND_LINE},    {9, 3, 14, 8, 4, KIND_LINE},
        {16, 4, 21, 4, 5, KIND_LINE},   {21, 4, 21, 10, 5, KIND_LINE},
        {21, 10, 16, 10, 5, KIND_LINE}, {16, 10, 16, 4, 5, KIND_LINE},
        {18, 6, 0, 0, 6, KIND_FILL},    {2, 10, 0.4f, 0, 7, KIND_CIRCLE},
        {1, 12, 3, 20, 8, KIND_BOX},    {0, 13, 22, 13, 9, 5},
        {0, 1, 6, 1, 10, KIND_LINE},
    };
    for (const StoredAction& a : tile) add(h.editor, a);
    h.replay();
    for (int y = 0; y < static_cast<int>(CORNER_PICTURE.size()); ++y) {
        for (int x = 0; x < static_cast<int>(CORNER_PICTURE[y].size()); ++x) {
            EXPECT_EQ(pixel_get(h.layer(1), x, y), picture_colour(CORNER_PICTURE[y][x]))
                << "at " << x << ',' << y;
        }
    }
    EXPECT_EQ(painted(h.layer(1), -1, Region{24, 0, 319, 199}).count, 0) << "nothing else";
    EXPECT_EQ(h.editor.ui.actions_drawn, 13);
}

TEST(Replay, RoundsStoredNumbersHalvesToEven) {
    CanvasHarness h;
    h.editor.view.origin_x = 100;
    h.editor.view.origin_y = 100;
    add(h.editor, {0, 0, 2.5f, 0, 7, KIND_CIRCLE});             // radius 2
    add(h.editor, {50, 0, 3.5f, 0, 8, KIND_CIRCLE});            // radius 4
    add(h.editor, {-20.5f, 40.5f, -19.5f, 41.5f, 9.5f, 0.5f});  // a line (-20,40)-(-20,42) in 10
    h.replay();
    EXPECT_EQ(painted(h.layer(1), 7).max_x, 102);
    EXPECT_EQ(painted(h.layer(1), 8).max_x, 154);
    EXPECT_EQ(painted(h.layer(1), 10), rect(80, 140, 80, 142));
}

TEST(Replay, StopsAtTheFirstEndMarker) {
    CanvasHarness h;
    add(h.editor, {50, 50, 60, 60, 3, KIND_BOX});
    add(h.editor, {TILE_HEADER, 70, 80, 80, 4, KIND_BOX});
    add(h.editor, {90, 90, 100, 100, 5, KIND_BOX});
    h.replay();
    EXPECT_EQ(h.editor.ui.actions_drawn, 1);
    EXPECT_EQ(painted(h.layer(1)), rect(51, 51, 61, 61));
}

TEST(Replay, HiddenReplayDrawsAndCountsNothing) {
    CanvasHarness h;
    add(h.editor, {50, 50, 60, 60, 3, KIND_BOX});
    h.editor.view.replay_hidden = true;
    h.replay();
    EXPECT_EQ(painted(h.layer(1)).count, 0);
    EXPECT_EQ(h.editor.ui.actions_drawn, 0);
}

TEST(Undo, TakesActionsOffDownToAnEmptyList) {
    CanvasHarness h;
    for (int i = 0; i < 3; ++i)
        add(h.editor, {50.0f + 20 * i, 50, 60.0f + 20 * i, 60, 3, KIND_BOX});
    for (int expected : {2, 1, 0, 0, 0}) {
        undo_last_action(h.editor.document.edit);
        EXPECT_EQ(h.edit().action_count, expected);
        EXPECT_EQ(h.edit().x1[static_cast<std::size_t>(expected)], TILE_HEADER);
    }
    h.pass(2);
    EXPECT_EQ(painted(h.layer(0), -1, CANVAS_AREA).count, 0);
    EXPECT_EQ(painted(h.layer(1)).count, 0);
}

TEST(Undo, ANewActionTakesThePlaceOfTheEarlierUndoneOne) {
    CanvasHarness h;
    h.drag_tile(60, 60, 80, 80);
    h.drag_tile(90, 60, 110, 80);
    h.drag_tile(120, 60, 140, 80);
    undo_last_action(h.editor.document.edit);
    undo_last_action(h.editor.document.edit);
    h.drag_tile(60, 100, 100, 100);
    ASSERT_EQ(h.edit().action_count, 2);
    EXPECT_EQ(action_at(h.edit(), 1), (StoredAction{60, 100, 100, 100, 15, KIND_LINE}));
    EXPECT_EQ(h.edit().x1[2], TILE_HEADER);
    h.editor.ui.actions_drawn = 0;
    h.replay();
    EXPECT_EQ(h.editor.ui.actions_drawn, 2);
}

// Where the message's 27 characters lie, at text row 4, column 5.
constexpr Region MESSAGE_AREA{32, 24, 32 + 27 * 8 - 1, 31};

// Frames in a row that show the message, counted from the next one presented.
int message_frames(CanvasHarness& h) {
    int frames = 0;
    for (int i = 0; i < 40; ++i) {
        h.pass();
        const bool shown = painted(h.layer(0), 8, MESSAGE_AREA).count > 0;
        if (!shown) break;
        ++frames;
    }
    return frames;
}

TEST(Undo, MessageShowsForTwentyFiveFramesAfterTheButtonsStart) {
    CanvasHarness h;
    start_undo_message(h.editor.ui.undo_message_counter);
    undo_last_action(h.editor.document.edit);  // on an empty list: the message still shows
    EXPECT_EQ(message_frames(h), UNDO_MESSAGE_FRAMES);
    EXPECT_EQ(h.editor.ui.undo_message_counter, 0);
    h.pass(3);
    EXPECT_EQ(painted(h.layer(0), 8, MESSAGE_AREA).count, 0);

    // Started again while it shows, it runs its 25 frames anew.
    start_undo_message(h.editor.ui.undo_message_counter);
    h.pass(10);
    start_undo_message(h.editor.ui.undo_message_counter);
    EXPECT_EQ(message_frames(h), UNDO_MESSAGE_FRAMES);
}

TEST(Undo, TheUndoKeyShowsNoMessage) {
    CanvasHarness h;
    h.drag_tile(60, 60, 80, 80);
    push_key(h.editor.kit.keyboard, 'u');
    h.pass(2);  // read in one pass, served in the next
    EXPECT_EQ(h.edit().action_count, 0);
    EXPECT_EQ(h.editor.ui.undo_message_counter, 0);
    EXPECT_EQ(painted(h.layer(0), 8, MESSAGE_AREA).count, 0);
}

}  // namespace
