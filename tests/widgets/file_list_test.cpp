/*
 * Drives the window that lets the user pick a file name from a list, and the clipped box drawing
 * tested at the end. Some tests call file_list_frame by hand and look into FileListState after a
 * chosen number of frames; others hand a script to file_list_window and check what it returns.
 * Timing matters throughout: a key acts in the frame that reads it, a button press from the next
 * frame on, and what a frame draws reaches the screen one frame later.
 */
#include "widgets/file_list.h"

#include <gtest/gtest.h>

#include "canvas/canvas_harness.h"
#include "widgets/widget_kit.h"

namespace {

// An entry's number is its index, so a returned "file2.tex" proves that index 2 was chosen. With
// count 0 the list is empty but still carries its notice.
FileNameList names(int count) {
    FileNameList list;
    for (int i = 0; i < count; ++i) list.names.push_back("file" + std::to_string(i) + ".tex");
    list.empty_text = "nothing here";
    return list;
}

// One frame of the window after the keys were put into the buffer.
FileListStep frame_after_keys(WidgetKit& w, const FileNameList& list, FileListState& state,
                              int scan_code, int presses) {
    // One key goes in per frame, so the number of presses equals the number of steps. The loop
    // stops once the window has ended, so that no further frame runs on a finished window.
    FileListStep step = FileListStep::GOING_ON;
    for (int i = 0; i < presses && step == FileListStep::GOING_ON; ++i) {
        push_extended_key(w.kit.keyboard, scan_code);
        step = file_list_frame(w.kit, list, state);
    }
    return step;
}

}  // namespace

TEST(FileList, ArrowsMoveTheSelectionAndScrollTheRows) {
    WidgetKit w;
    const FileNameList list = names(20);
    FileListState state;
    // Eight rows are visible, 0 to 7, so seven presses reach the bottom row without scrolling.
    // From there five more raise both values: 12 selected, 5 on top.
    frame_after_keys(w, list, state, SCAN_DOWN, 7);
    EXPECT_EQ(state.selected_row, 7);
    EXPECT_EQ(state.first_visible_row, 0) << "the selection moves down the first rows";
    frame_after_keys(w, list, state, SCAN_DOWN, 5);
    EXPECT_EQ(state.selected_row, 12);
    EXPECT_EQ(state.first_visible_row, 5) << "the selection on the bottom row";
    // The rows of the next frame show entries 5 to 12, the selected one on the bottom row.
    file_list_frame(w.kit, list, state);
    const Surface& screen = w.layer(LAYER_SCREEN);
    EXPECT_TRUE(shows_text(screen, "file5.tex", 50, 115, 75));
    EXPECT_TRUE(shows_text(screen, "file12.tex", 50, 185, 242));

    frame_after_keys(w, list, state, SCAN_UP, 1);
    EXPECT_EQ(state.selected_row, 11);
    EXPECT_EQ(state.first_visible_row, 4)
        << "up lowers both: the selection stays on the bottom row";
    // Both values fall together until the top row is 0: from 11 and 4, four presses give 7 and 0.
    // After that the selection alone moves up.
    frame_after_keys(w, list, state, SCAN_UP, 4);
    EXPECT_EQ(state.selected_row, 7);
    EXPECT_EQ(state.first_visible_row, 0);

    // The last top row is 20 - 8 = 12, which puts entry 19 on the bottom row; the surplus presses
    // change nothing.
    frame_after_keys(w, list, state, SCAN_DOWN, 40);
    EXPECT_EQ(state.selected_row, 19);
    EXPECT_EQ(state.first_visible_row, 12) << "the list never scrolls past its end";
    frame_after_keys(w, list, state, SCAN_UP, 40);
    EXPECT_EQ(state.selected_row, 0);
    EXPECT_EQ(state.first_visible_row, 0);
}

TEST(FileList, AHeldScrollButtonStepsEveryFifthFrame) {
    WidgetKit w;
    const FileNameList list = names(20);
    FileListState state;
    w.pointer(150, 186, true);  // the scroll-down button
    std::vector<int> selections;
    for (int frame = 0; frame < 12; ++frame) {
        file_list_frame(w.kit, list, state);
        selections.push_back(state.selected_row);
    }
    // The first frame reads the pointer at its end; the button acts from the second on.
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}));
    w.pointer(150, 120, true);  // the scroll-up button
    // Six frames hold one step of the held button, from 3 back to 2.
    for (int frame = 0; frame < 6; ++frame) file_list_frame(w.kit, list, state);
    EXPECT_EQ(state.selected_row, 2);
    EXPECT_EQ(frame_after_keys(w, list, state, SCAN_DOWN, 1), FileListStep::GOING_ON);
    EXPECT_EQ(state.selected_row, 3) << "a key scrolls at once, whatever the counter";
}

TEST(FileList, EnterOrAClickOnARowChoosesIt) {
    {
        // The selection starts at entry 0, so two Downs reach file2.
        WidgetKit w("frames 2\nkey Down\nframes 1\nkey Down\nframes 1\nkey Enter");
        EXPECT_EQ(file_list_window(w.kit, names(5)), std::optional<std::string>("file2.tex"));
    }
    {
        WidgetKit w("move 80 138\nframes 3\ndown");  // row 2 is y 135-145
        EXPECT_EQ(file_list_window(w.kit, names(5)), std::optional<std::string>("file2.tex"));
    }
}

TEST(FileList, BelowTheLastRowNothingIsSelectedOrChosen) {
    WidgetKit w;
    const FileNameList list = names(5);
    FileListState state;
    // Rows lie 10 pixels apart from y 115, so row 5 covers y 165 to 175, while five names end at
    // row 4.
    w.pointer(80, 170, false);  // row 5, below the fifth entry
    // More than one frame is needed: the first reads the pointer at its end, and the later ones
    // act on it.
    for (int frame = 0; frame < 3; ++frame) file_list_frame(w.kit, list, state);
    EXPECT_EQ(state.selected_row, 0);
    w.pointer(80, 170, true);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(file_list_frame(w.kit, list, state), FileListStep::GOING_ON);
    }
    EXPECT_EQ(state.selected_row, 0);
}

TEST(FileList, EscapeOrTheCloseButtonLeaveWithoutAChoice) {
    {
        // Down moves the selection first, so this also shows that Escape returns nothing even with
        // another entry selected.
        WidgetKit w("frames 2\nkey Down\nframes 1\nkey Escape");
        EXPECT_EQ(file_list_window(w.kit, names(5)), std::nullopt);
    }
    {
        WidgetKit w("move 150 105\nframes 3\ndown");
        EXPECT_EQ(file_list_window(w.kit, names(5)), std::nullopt);
        EXPECT_FALSE(run_over(w.kit)) << "left by the button, not by the script's end";
    }
}

TEST(FileList, WithNoNamesItShowsItsNoticeAndEnterDoesNothing) {
    // Selected row 0 has no entry behind it here, so Enter must not be taken as a choice.
    WidgetKit w("frames 2\nkey Enter\nframes 3\nkey Escape");
    FileNameList list = names(0);
    EXPECT_EQ(file_list_window(w.kit, list), std::nullopt);
    EXPECT_FALSE(run_over(w.kit)) << "Enter kept the window open until Escape";
    // The notice takes the place and the colour of an unselected first row.
    EXPECT_TRUE(shows_text(w.layer(LAYER_SCREEN), "nothing here", 50, 115, 75));
}

TEST(FileList, TheWindowDragsByItsTitleAndItsBoxesStayOnTheScreen) {
    WidgetKit w;
    const FileNameList list = names(20);
    FileListState state;
    // A frame with the button up comes first, so that the next one sees a fresh press on the title
    // bar.
    w.pointer(100, 108, false);
    file_list_frame(w.kit, list, state);
    w.pointer(100, 108, true);
    file_list_frame(w.kit, list, state);
    EXPECT_TRUE(state.dragging);
    EXPECT_EQ(state.window_x, 0) << "no jump when the drag starts";
    w.pointer(0, 0, true);
    file_list_frame(w.kit, list, state);
    // The window keeps its distance from the point where it was grabbed: 0 - 100 = -100 and 0 -
    // 108 = -108. One frame is enough, since a drag follows the pointer in the frame that reads
    // it.
    EXPECT_EQ(state.window_x, -100);
    EXPECT_EQ(state.window_y, -108);
    w.pointer(0, 0, false);
    file_list_frame(w.kit, list, state);
    file_list_frame(w.kit, list, state);
    EXPECT_FALSE(state.dragging);

    // The window is drawn on layer 1 at the end of the frame; it is shown by the next.
    const Surface& frame = w.layer(LAYER_FRAME);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        ASSERT_NE(pixel_get(frame, x, 0), 161) << "row 0 is never painted, x " << x;
    }
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        ASSERT_NE(pixel_get(frame, 0, y), 1) << "column 0 is never painted, y " << y;
        ASSERT_NE(pixel_get(frame, 0, y), 161) << "column 0 is never painted, y " << y;
    }
    EXPECT_EQ(pixel_get(frame, 1, 1), 161) << "the title bar, clamped to the screen";
    EXPECT_EQ(pixel_get(frame, 30, 60), 1) << "the list body, moved with the window";

    // Dragged off to the bottom right, the boxes end at x 319 and y 199.
    FileListState second;
    w.pointer(100, 108, false);
    file_list_frame(w.kit, list, second);
    w.pointer(100, 108, true);
    file_list_frame(w.kit, list, second);
    w.pointer(319, 199, true);
    file_list_frame(w.kit, list, second);
    // The same sum the other way: 319 - 100 = 219 and 199 - 108 = 91.
    EXPECT_EQ(second.window_x, 219);
    EXPECT_EQ(second.window_y, 91);
    // The variable refers to the live layer, so these checks see the second window. Its title bar,
    // which starts at (44, 101) when the window is not moved, now starts at (263, 192).
    EXPECT_EQ(painted(frame, 161, Region{0, 0, 262, 199}).count, 0);
    EXPECT_EQ(painted(frame, 161, Region{263, 192, 319, 199}), rect(263, 192, 319, 199))
        << "the title bar's top rows, clamped to the last row and column";
    EXPECT_EQ(painted(frame, 1).count, 0) << "the body lies wholly below the screen";
}

TEST(ClippedBox, ClampsToTheScreenLessItsFirstRowAndColumn) {
    struct Case {
        int x1, y1, x2, y2;
        Painted drawn;
    };
    // Drawing is kept to x 1-319 and y 1-199. A box that lies wholly outside must vanish, not
    // shrink to a line on the edge: x -10 to 0 paints nothing, whereas clamping both ends would
    // fill column 1. Corners given in reverse order paint the same box.
    const Case cases[] = {
        {10, 10, 20, 20, rect(10, 10, 20, 20)},
        {-10, -10, 5, 5, rect(1, 1, 5, 5)},
        {300, 190, 400, 300, rect(300, 190, 319, 199)},
        {-10, 10, 0, 20, Painted{}},
        {320, 10, 330, 20, Painted{}},
        {10, -5, 20, 0, Painted{}},
        {10, 200, 20, 210, Painted{}},
        {20, 20, 10, 10, rect(10, 10, 20, 20)},
    };
    for (const Case& c : cases) {
        // A fresh surface per case keeps the pixels of earlier boxes, drawn in the same colour,
        // out of the result.
        Surface frame = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        clipped_box(frame, c.x1, c.y1, c.x2, c.y2, 7);
        EXPECT_EQ(painted(frame, 7), c.drawn) << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2;
    }
}
