#include "widgets/file_list.h"

#include <algorithm>

#include "layout/picture_pieces.h"
#include "machine/keyboard.h"

namespace {

constexpr int VISIBLE_ROWS = 8;
constexpr int ROW_HEIGHT = 10;
constexpr int ROW_X = 50, ROW_Y = 115;
constexpr int ROW_COLOUR = 75, SELECTED_ROW_COLOUR = 242;
constexpr int REPEAT_FRAMES = 5;

constexpr int BODY_COLOUR = 1;
constexpr int FRAME_COLOUR = 161;

// Inclusive rectangles at window offset (0, 0).
struct Area {
    int x1, y1, x2, y2;
};
constexpr Area LIST_BODY{50, 115, 160, 192};
constexpr Area LEFT_FRAME{44, 115, 49, 192};
constexpr Area RIGHT_FRAME{155, 115, 160, 192};
constexpr Area TITLE_BAR{44, 101, 160, 114};
constexpr Area BOTTOM_FRAME{44, 192, 160, 197};
constexpr Area CLOSE_BUTTON{143, 101, 160, 114};
constexpr Area SCROLL_DOWN_BUTTON{144, 181, 156, 191};  // the pointer zones, open at the ends
constexpr Area SCROLL_UP_BUTTON{144, 115, 156, 125};
constexpr int ROW_ZONE_X1 = 50, ROW_HOVER_X2 = 145, ROW_CLICK_X2 = 144;
constexpr int CLICK_Y1 = 114, CLICK_FULL_Y2 = 191;
constexpr int SCROLL_BAR_LEFT = 144, SCROLL_BAR_RIGHT = 155, SCROLL_BAR_Y1 = 114,
              SCROLL_BAR_Y2 = 185;

// The buttons' pictures on layer 3, with the top-left each lands at.
constexpr PieceCopy CLOSE_PICTURE{CLOSE_BUTTON_PIECE, 143, 101};
constexpr PieceCopy CLOSE_HOVER_PICTURE{CLOSE_BUTTON_HOVER_PIECE, 143, 101};
constexpr PieceCopy SCROLL_DOWN_PICTURE{SCROLL_DOWN_PIECE, 144, 181};
constexpr PieceCopy SCROLL_UP_PICTURE{SCROLL_UP_PIECE, 144, 115};

bool strictly_inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x > x1 && x < x2 && y > y1 && y < y2;
}
bool inside(int x, int y, const Area& a, int window_x, int window_y) {
    return x >= a.x1 + window_x && x <= a.x2 + window_x && y >= a.y1 + window_y &&
           y <= a.y2 + window_y;
}
bool strictly_inside(int x, int y, const Area& a, int window_x, int window_y) {
    return strictly_inside(x, y, a.x1 + window_x, a.y1 + window_y, a.x2 + window_x,
                           a.y2 + window_y);
}

int count_of(const FileNameList& list) {
    return static_cast<int>(list.names.size());
}

// Rows of the names; with no names, the list's notice in the first row.
void draw_rows(Surface& frame, const FileNameList& list, FileListState& state) {
    const int count = count_of(list);
    if (count == 0) {
        text_draw(frame, list.empty_text, state.window_x + ROW_X, state.window_y + ROW_Y,
                  ROW_COLOUR);
        return;
    }
    for (int i = 0; i < VISIBLE_ROWS; ++i) {
        const int entry = count > VISIBLE_ROWS ? state.first_visible_row + i : i;
        if (entry > count - 1) break;
        const int colour = entry == state.selected_row ? SELECTED_ROW_COLOUR : ROW_COLOUR;
        const int row_y = state.window_y + ROW_Y + ROW_HEIGHT * i;
        if (strictly_inside(state.pointer_x, state.pointer_y, state.window_x + ROW_ZONE_X1, row_y,
                            state.window_x + ROW_HOVER_X2, row_y + ROW_HEIGHT)) {
            state.selected_row = entry;
        }
        text_draw(frame, list.names[static_cast<std::size_t>(entry)], state.window_x + ROW_X, row_y,
                  colour);
    }
}

bool click_on_rows(const FileListState& state, int count) {
    const int y2 = count >= VISIBLE_ROWS ? CLICK_FULL_Y2 : CLICK_Y1 + ROW_HEIGHT * count;
    return state.left_held &&
           strictly_inside(state.pointer_x, state.pointer_y, state.window_x + ROW_ZONE_X1,
                           state.window_y + CLICK_Y1, state.window_x + ROW_CLICK_X2,
                           state.window_y + y2);
}

void scroll(FileListState& state, int step) {
    state.selected_row += step;
    state.first_visible_row += step;
    state.frames_until_repeat = REPEAT_FRAMES;
}

void bring_into_range(FileListState& state, int count) {
    state.frames_until_repeat = std::max(0, state.frames_until_repeat - 1);
    if (state.selected_row < 0) state.selected_row = state.first_visible_row = 0;
    if (state.selected_row >= 0 && state.selected_row < VISIBLE_ROWS) state.first_visible_row = 0;
    if (state.first_visible_row + VISIBLE_ROWS > count && count > VISIBLE_ROWS)
        state.first_visible_row = count - VISIBLE_ROWS;
    if (count <= VISIBLE_ROWS) state.first_visible_row = count;  // the rows do not use it then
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
    if (state.left_held &&
        inside(state.pointer_x, state.pointer_y, TITLE_BAR, state.window_x, state.window_y))
        state.dragging = true;
    if (!state.left_held) state.dragging = false;
    if (state.dragging) {
        state.window_x += state.pointer_x - state.previous_pointer_x;
        state.window_y += state.pointer_y - state.previous_pointer_y;
    }
    state.previous_pointer_x = state.pointer_x;
    state.previous_pointer_y = state.pointer_y;
}

void draw_box(Surface& frame, const Area& a, int colour, const FileListState& state) {
    clipped_box(frame, a.x1 + state.window_x, a.y1 + state.window_y, a.x2 + state.window_x,
                a.y2 + state.window_y, colour);
}

void draw_picture(Kit& kit, const PieceCopy& p, const FileListState& state) {
    block_copy(kit.layers[LAYER_POINTER], p.source.x1, p.source.y1, p.source.x2, p.source.y2,
               kit.layers[LAYER_FRAME], p.x + state.window_x, p.y + state.window_y);
}

void draw_window(Kit& kit, const FileListState& state) {
    Surface& frame = kit.layers[LAYER_FRAME];
    draw_box(frame, LIST_BODY, BODY_COLOUR, state);
    draw_box(frame, LEFT_FRAME, FRAME_COLOUR, state);
    draw_box(frame, RIGHT_FRAME, FRAME_COLOUR, state);
    draw_box(frame, TITLE_BAR, FRAME_COLOUR, state);
    draw_box(frame, BOTTOM_FRAME, FRAME_COLOUR, state);
    const bool over_close = strictly_inside(state.pointer_x, state.pointer_y, CLOSE_BUTTON,
                                            state.window_x, state.window_y);
    draw_picture(kit, over_close ? CLOSE_HOVER_PICTURE : CLOSE_PICTURE, state);
    draw_picture(kit, SCROLL_DOWN_PICTURE, state);
    draw_picture(kit, SCROLL_UP_PICTURE, state);
    for (const int x : {SCROLL_BAR_LEFT, SCROLL_BAR_RIGHT}) {
        line_draw(frame, x + state.window_x, SCROLL_BAR_Y1 + state.window_y, x + state.window_x,
                  SCROLL_BAR_Y2 + state.window_y, FRAME_COLOUR);
    }
    draw_pointer_picture(kit, state.pointer_x, state.pointer_y);
}

}  // namespace

FileListStep file_list_frame(Kit& kit, const FileNameList& list, FileListState& state) {
    const int count = count_of(list);
    draw_rows(kit.layers[LAYER_FRAME], list, state);

    const int code = key_code(read_key(kit.keyboard));
    const bool choice_possible = count > 0;
    if (choice_possible && (code == KEY_ENTER || click_on_rows(state, count))) {
        return FileListStep::CHOSEN;
    }
    if (code == KEY_ESCAPE) return FileListStep::CLOSED;
    const bool scroll_button_acts = state.frames_until_repeat == 0 && state.left_held;
    if (code == KEY_DOWN ||
        (scroll_button_acts && strictly_inside(state.pointer_x, state.pointer_y, SCROLL_DOWN_BUTTON,
                                               state.window_x, state.window_y))) {
        scroll(state, 1);
    }
    if (code == KEY_UP ||
        (scroll_button_acts && strictly_inside(state.pointer_x, state.pointer_y, SCROLL_UP_BUTTON,
                                               state.window_x, state.window_y))) {
        scroll(state, -1);
    }
    bring_into_range(state, count);

    if (!present_and_restore(kit, LAYER_LIST_SAVE)) return FileListStep::CLOSED;
    bool right = false;
    read_mouse(kit.mouse, state.pointer_x, state.pointer_y, state.left_held, right);
    if (state.left_held &&
        inside(state.pointer_x, state.pointer_y, CLOSE_BUTTON, state.window_x, state.window_y))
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

void clipped_box(Surface& frame, int x1, int y1, int x2, int y2, int colour) {
    if ((x1 <= 0 && x2 <= 0) || (x1 >= SCREEN_WIDTH && x2 >= SCREEN_WIDTH)) return;
    if ((y1 <= 0 && y2 <= 0) || (y1 >= SCREEN_HEIGHT && y2 >= SCREEN_HEIGHT)) return;
    const auto clamp_x = [](int x) { return std::clamp(x, 1, SCREEN_WIDTH - 1); };
    const auto clamp_y = [](int y) { return std::clamp(y, 1, SCREEN_HEIGHT - 1); };
    box_draw(frame, clamp_x(x1), clamp_y(y1), clamp_x(x2), clamp_y(y2), colour);
}
