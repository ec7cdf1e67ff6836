/*
 * Runs a movable window in which one file name is chosen by mouse or keyboard. file_list_window
 * loops over file_list_frame, and all that lasts between frames is in FileListState. Each frame
 * draws the rows over the window left by the frame before, acts on the key and the held button,
 * presents, then reads the mouse and draws the window for the next frame. Hit tests and drawing
 * both add the window's offset, so they stay in step while it is dragged.
 */
#include "widgets/file_list.h"

#include <algorithm>

#include "layout/file_list.h"
#include "machine/keyboard.h"

namespace {

constexpr int ROW_COLOUR = 75, SELECTED_ROW_COLOUR = 242;
constexpr int REPEAT_FRAMES = 5;

constexpr int BODY_COLOUR = 1;
constexpr int FRAME_COLOUR = 161;

// The window's parts stand where it first opens (layout/file_list.h); these
// take a part where the window now lies, (window_x, window_y) from there.
bool strictly_inside(int x, int y, int x1, int y1, int x2, int y2) {
    return strictly_contains(Rect{x1, y1, x2, y2}, x, y);
}
bool inside(int x, int y, const Rect& a, int window_x, int window_y) {
    return contains(moved(a, window_x, window_y), x, y);
}
bool strictly_inside(int x, int y, const Rect& a, int window_x, int window_y) {
    return strictly_contains(moved(a, window_x, window_y), x, y);
}

int count_of(const FileNameList& list) {
    return static_cast<int>(list.names.size());
}

// Rows of the names; with no names, the list's notice in the first row.
void draw_rows(Surface& frame, const FileNameList& list, FileListState& state) {
    // The row under the pointer becomes the selected one here, so drawing also changes the state
    // that Enter and a click rely on.
    const int count = count_of(list);
    if (count == 0) {
        text_draw(frame, list.empty_text, state.window_x + LIST_ROW_X, state.window_y + LIST_ROW_Y,
                  ROW_COLOUR);
        return;
    }
    for (int i = 0; i < LIST_VISIBLE_ROWS; ++i) {
        // When all names fit, first_visible_row is ignored, because bring_into_range leaves it
        // equal to the count.
        const int entry = count > LIST_VISIBLE_ROWS ? state.first_visible_row + i : i;
        if (entry > count - 1) break;
        // Picked before the hover test, so a newly hovered row shows the selected colour from the
        // next frame on.
        const int colour = entry == state.selected_row ? SELECTED_ROW_COLOUR : ROW_COLOUR;
        const int row_y = state.window_y + LIST_ROW_Y + LIST_ROW_HEIGHT * i;
        if (strictly_inside(state.pointer_x, state.pointer_y, state.window_x + LIST_ROW_ZONE_X1,
                            row_y, state.window_x + LIST_ROW_HOVER_X2, row_y + LIST_ROW_HEIGHT)) {
            state.selected_row = entry;
        }
        text_draw(frame, list.names[static_cast<std::size_t>(entry)], state.window_x + LIST_ROW_X,
                  row_y, colour);
    }
}

// With fewer names than rows the zone ends below the last name, so a press on the empty part
// chooses nothing. It tells that a name was clicked, not which: draw_rows has already selected the
// row under the same pointer position.
bool click_on_rows(const FileListState& state, int count) {
    const int y2 =
        count >= LIST_VISIBLE_ROWS ? LIST_CLICK_FULL_Y2 : LIST_CLICK_Y1 + LIST_ROW_HEIGHT * count;
    return state.left_held &&
           strictly_inside(state.pointer_x, state.pointer_y, state.window_x + LIST_ROW_ZONE_X1,
                           state.window_y + LIST_CLICK_Y1, state.window_x + LIST_ROW_CLICK_X2,
                           state.window_y + y2);
}

// Selection and first row move together and may leave the list's range; bring_into_range must
// follow in the same frame.
void scroll(FileListState& state, int step) {
    state.selected_row += step;
    state.first_visible_row += step;
    state.frames_until_repeat = REPEAT_FRAMES;
}

// Corrects what scroll did. While the selection lies within the first page, the first row goes
// back to 0, so the list starts to move when the selection passes that page. Near the end the
// first row stops at count - LIST_VISIBLE_ROWS, which keeps the page full.
void bring_into_range(FileListState& state, int count) {
    // The countdown also runs in the frame that set it to 5, so a held scroll button acts on every
    // fifth frame.
    state.frames_until_repeat = std::max(0, state.frames_until_repeat - 1);
    if (state.selected_row < 0) state.selected_row = state.first_visible_row = 0;
    if (state.selected_row >= 0 && state.selected_row < LIST_VISIBLE_ROWS)
        state.first_visible_row = 0;
    if (state.first_visible_row + LIST_VISIBLE_ROWS > count && count > LIST_VISIBLE_ROWS)
        state.first_visible_row = count - LIST_VISIBLE_ROWS;
    if (count <= LIST_VISIBLE_ROWS) state.first_visible_row = count;  // the rows do not use it then
    // An empty list ends with -1 here, which is never used as an index because nothing can be
    // chosen from it.
    if (state.selected_row >= count) state.selected_row = count - 1;
}

void follow_drag(FileListState& state) {
    // The first position read is the drag's start: the window never jumps by
    // the pointer's distance from the screen's corner.
    if (!state.pointer_read_yet) {
        state.previous_pointer_x = state.pointer_x;
        state.previous_pointer_y = state.pointer_y;
        state.pointer_read_yet = true;
    }
    // A drag starts in the title bar but goes on wherever the pointer moves, until the button is
    // released.
    if (state.left_held &&
        inside(state.pointer_x, state.pointer_y, LIST_TITLE_BAR, state.window_x, state.window_y))
        state.dragging = true;
    if (!state.left_held) state.dragging = false;
    if (state.dragging) {
        // The window moves by the pointer's step since the last frame: from x 100 to 107 it shifts
        // 7 to the right.
        state.window_x += state.pointer_x - state.previous_pointer_x;
        state.window_y += state.pointer_y - state.previous_pointer_y;
    }
    // Kept up to date without a drag too, or the next drag would begin with a jump over all the
    // movement in between.
    state.previous_pointer_x = state.pointer_x;
    state.previous_pointer_y = state.pointer_y;
}

void draw_box(Surface& frame, const Rect& a, int colour, const FileListState& state) {
    clipped_box(frame, a.x1 + state.window_x, a.y1 + state.window_y, a.x2 + state.window_x,
                a.y2 + state.window_y, colour);
}

// The buttons' pictures are cut from LAYER_POINTER; the piece's x and y are its place in the
// unmoved window.
void draw_picture(Kit& kit, const PieceCopy& p, const FileListState& state) {
    block_copy(kit.layers[LAYER_POINTER], p.source.x1, p.source.y1, p.source.x2, p.source.y2,
               kit.layers[LAYER_FRAME], p.x + state.window_x, p.y + state.window_y);
}

void draw_window(Kit& kit, const FileListState& state) {
    Surface& frame = kit.layers[LAYER_FRAME];
    draw_box(frame, LIST_BODY, BODY_COLOUR, state);
    draw_box(frame, LIST_LEFT_FRAME, FRAME_COLOUR, state);
    draw_box(frame, LIST_RIGHT_FRAME, FRAME_COLOUR, state);
    draw_box(frame, LIST_TITLE_BAR, FRAME_COLOUR, state);
    draw_box(frame, LIST_BOTTOM_FRAME, FRAME_COLOUR, state);
    const bool over_close = strictly_inside(state.pointer_x, state.pointer_y, LIST_CLOSE_BUTTON,
                                            state.window_x, state.window_y);
    draw_picture(kit, over_close ? LIST_CLOSE_HOVER_PICTURE : LIST_CLOSE_PICTURE, state);
    draw_picture(kit, LIST_SCROLL_DOWN_PICTURE, state);
    draw_picture(kit, LIST_SCROLL_UP_PICTURE, state);
    for (const Rect& edge : LIST_SCROLL_BAR_EDGES) {
        line_draw(frame, edge.x1 + state.window_x, edge.y1 + state.window_y,
                  edge.x2 + state.window_x, edge.y2 + state.window_y, FRAME_COLOUR);
    }
    // Last, so that the pointer lies over the window's own parts.
    draw_pointer_picture(kit, state.pointer_x, state.pointer_y);
}

}  // namespace

FileListStep file_list_frame(Kit& kit, const FileNameList& list, FileListState& state) {
    const int count = count_of(list);
    draw_rows(kit.layers[LAYER_FRAME], list, state);

    const int code = key_code(read_key(kit.keyboard));
    // Guards the name lookup in file_list_window: without names, neither Enter nor a click can end
    // in CHOSEN.
    const bool choice_possible = count > 0;
    if (choice_possible && (code == KEY_ENTER || click_on_rows(state, count))) {
        return FileListStep::CHOSEN;
    }
    if (code == KEY_ESCAPE) return FileListStep::CLOSED;
    // The countdown holds back the mouse buttons alone; an arrow key scrolls on each press read
    // and restarts the countdown.
    const bool scroll_button_acts = state.frames_until_repeat == 0 && state.left_held;
    if (code == KEY_DOWN ||
        (scroll_button_acts &&
         strictly_inside(state.pointer_x, state.pointer_y, LIST_SCROLL_DOWN_BUTTON, state.window_x,
                         state.window_y))) {
        scroll(state, 1);
    }
    if (code == KEY_UP || (scroll_button_acts &&
                           strictly_inside(state.pointer_x, state.pointer_y, LIST_SCROLL_UP_BUTTON,
                                           state.window_x, state.window_y))) {
        scroll(state, -1);
    }
    bring_into_range(state, count);

    // Puts the saved frame back after showing this one, so the window drawn below leaves no trace
    // of its former place when it is dragged.
    if (!present_and_restore(kit, LAYER_LIST_SAVE)) return FileListStep::CLOSED;
    bool right = false;
    read_mouse(kit.mouse, state.pointer_x, state.pointer_y, state.left_held, right);
    // Tested before follow_drag, so a press on the close button closes the window and does not
    // move it.
    if (state.left_held &&
        inside(state.pointer_x, state.pointer_y, LIST_CLOSE_BUTTON, state.window_x, state.window_y))
        return FileListStep::CLOSED;
    follow_drag(state);
    draw_window(kit, state);
    return FileListStep::GOING_ON;
}

std::optional<std::string> file_list_window(Kit& kit, const FileNameList& list) {
    // Nothing of an earlier opening shows through where the frame holds colour 0.
    save_frame(kit, LAYER_LIST_SAVE);
    FileListState state;
    while (!kit.close_requested) {
        switch (file_list_frame(kit, list, state)) {
            case FileListStep::GOING_ON:
                break;
            case FileListStep::CHOSEN:
                return list.names[static_cast<std::size_t>(state.selected_row)];
            case FileListStep::CLOSED:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

// Draws the part of a box that lies on the screen, as a dragged window may hang over an edge. A
// box from x -10 to 40 is drawn from 1 to 40; row and column 0 are left unpainted.
void clipped_box(Surface& frame, int x1, int y1, int x2, int y2, int colour) {
    // Boxes wholly off one side must be dropped first: clamping x -20 to -5 would give 1 to 1, a
    // stray line at the screen's edge.
    if ((x1 <= 0 && x2 <= 0) || (x1 >= SCREEN_WIDTH && x2 >= SCREEN_WIDTH)) return;
    if ((y1 <= 0 && y2 <= 0) || (y1 >= SCREEN_HEIGHT && y2 >= SCREEN_HEIGHT)) return;
    const auto clamp_x = [](int x) { return std::clamp(x, 1, SCREEN_WIDTH - 1); };
    const auto clamp_y = [](int y) { return std::clamp(y, 1, SCREEN_HEIGHT - 1); };
    box_draw(frame, clamp_x(x1), clamp_y(y1), clamp_x(x2), clamp_y(y2), colour);
}
