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
// take a part where the window now lies, (wx, wy) from there.
bool strictly_inside(int x, int y, int x1, int y1, int x2, int y2) {
    return strictly_contains(Rect{x1, y1, x2, y2}, x, y);
}
bool inside(int x, int y, const Rect& a, int wx, int wy) {
    return contains(moved(a, wx, wy), x, y);
}
bool strictly_inside(int x, int y, const Rect& a, int wx, int wy) {
    return strictly_contains(moved(a, wx, wy), x, y);
}

int count_of(const FileNameList& list) {
    return static_cast<int>(list.names.size());
}

// Rows of the names; with no names, the list's notice in the first row.
void draw_rows(Surface& frame, const FileNameList& list, FileListState& s) {
    const int count = count_of(list);
    if (count == 0) {
        text_draw(frame, list.empty_text, s.wx + LIST_ROW_X, s.wy + LIST_ROW_Y, ROW_COLOUR);
        return;
    }
    for (int i = 0; i < LIST_VISIBLE_ROWS; ++i) {
        const int entry = count > LIST_VISIBLE_ROWS ? s.top + i : i;
        if (entry > count - 1) break;
        const int colour = entry == s.sel ? SELECTED_ROW_COLOUR : ROW_COLOUR;
        const int row_y = s.wy + LIST_ROW_Y + LIST_ROW_HEIGHT * i;
        if (strictly_inside(s.x, s.y, s.wx + LIST_ROW_ZONE_X1, row_y, s.wx + LIST_ROW_HOVER_X2,
                            row_y + LIST_ROW_HEIGHT)) {
            s.sel = entry;
        }
        text_draw(frame, list.names[static_cast<std::size_t>(entry)], s.wx + LIST_ROW_X, row_y,
                  colour);
    }
}

bool click_on_rows(const FileListState& s, int count) {
    const int y2 =
        count >= LIST_VISIBLE_ROWS ? LIST_CLICK_FULL_Y2 : LIST_CLICK_Y1 + LIST_ROW_HEIGHT * count;
    return s.left && strictly_inside(s.x, s.y, s.wx + LIST_ROW_ZONE_X1, s.wy + LIST_CLICK_Y1,
                                     s.wx + LIST_ROW_CLICK_X2, s.wy + y2);
}

void scroll(FileListState& s, int step) {
    s.sel += step;
    s.top += step;
    s.repeat = REPEAT_FRAMES;
}

void bring_into_range(FileListState& s, int count) {
    s.repeat = std::max(0, s.repeat - 1);
    if (s.sel < 0) s.sel = s.top = 0;
    if (s.sel >= 0 && s.sel < LIST_VISIBLE_ROWS) s.top = 0;
    if (s.top + LIST_VISIBLE_ROWS > count && count > LIST_VISIBLE_ROWS)
        s.top = count - LIST_VISIBLE_ROWS;
    if (count <= LIST_VISIBLE_ROWS) s.top = count;  // the rows do not use it then
    if (s.sel >= count) s.sel = count - 1;
}

void follow_drag(FileListState& s) {
    // The first position read is the drag's start: the window never jumps by
    // the pointer's distance from the screen's corner.
    if (!s.moved_yet) {
        s.previous_x = s.x;
        s.previous_y = s.y;
        s.moved_yet = true;
    }
    if (s.left && inside(s.x, s.y, LIST_TITLE_BAR, s.wx, s.wy)) s.dragging = true;
    if (!s.left) s.dragging = false;
    if (s.dragging) {
        s.wx += s.x - s.previous_x;
        s.wy += s.y - s.previous_y;
    }
    s.previous_x = s.x;
    s.previous_y = s.y;
}

void draw_box(Surface& frame, const Rect& a, int colour, const FileListState& s) {
    clipped_box(frame, a.x1 + s.wx, a.y1 + s.wy, a.x2 + s.wx, a.y2 + s.wy, colour);
}

void draw_picture(Kit& kit, const PieceCopy& p, const FileListState& s) {
    block_copy(kit.layers[LAYER_POINTER], p.source.x1, p.source.y1, p.source.x2, p.source.y2,
               kit.layers[LAYER_FRAME], p.x + s.wx, p.y + s.wy);
}

void draw_window(Kit& kit, const FileListState& s) {
    Surface& frame = kit.layers[LAYER_FRAME];
    draw_box(frame, LIST_BODY, BODY_COLOUR, s);
    draw_box(frame, LIST_LEFT_FRAME, FRAME_COLOUR, s);
    draw_box(frame, LIST_RIGHT_FRAME, FRAME_COLOUR, s);
    draw_box(frame, LIST_TITLE_BAR, FRAME_COLOUR, s);
    draw_box(frame, LIST_BOTTOM_FRAME, FRAME_COLOUR, s);
    const bool over_close = strictly_inside(s.x, s.y, LIST_CLOSE_BUTTON, s.wx, s.wy);
    draw_picture(kit, over_close ? LIST_CLOSE_HOVER_PICTURE : LIST_CLOSE_PICTURE, s);
    draw_picture(kit, LIST_SCROLL_DOWN_PICTURE, s);
    draw_picture(kit, LIST_SCROLL_UP_PICTURE, s);
    for (const Rect& edge : LIST_SCROLL_BAR_EDGES) {
        line_draw(frame, edge.x1 + s.wx, edge.y1 + s.wy, edge.x2 + s.wx, edge.y2 + s.wy,
                  FRAME_COLOUR);
    }
    draw_pointer_picture(kit, s.x, s.y);
}

}  // namespace

FileListStep file_list_frame(Kit& kit, const FileNameList& list, FileListState& s) {
    const int count = count_of(list);
    draw_rows(kit.layers[LAYER_FRAME], list, s);

    const int code = key_code(read_key(kit.keyboard));
    const bool choice_possible = count > 0;
    if (choice_possible && (code == KEY_ENTER || click_on_rows(s, count))) {
        return FileListStep::CHOSEN;
    }
    if (code == KEY_ESCAPE) return FileListStep::CLOSED;
    const bool ready = s.repeat == 0 && s.left;
    if (code == KEY_DOWN ||
        (ready && strictly_inside(s.x, s.y, LIST_SCROLL_DOWN_BUTTON, s.wx, s.wy))) {
        scroll(s, 1);
    }
    if (code == KEY_UP || (ready && strictly_inside(s.x, s.y, LIST_SCROLL_UP_BUTTON, s.wx, s.wy))) {
        scroll(s, -1);
    }
    bring_into_range(s, count);

    if (!present_and_restore(kit, LAYER_LIST_SAVE)) return FileListStep::CLOSED;
    bool right = false;
    read_mouse(kit.mouse, s.x, s.y, s.left, right);
    if (s.left && inside(s.x, s.y, LIST_CLOSE_BUTTON, s.wx, s.wy)) return FileListStep::CLOSED;
    follow_drag(s);
    draw_window(kit, s);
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
                return list.names[static_cast<std::size_t>(state.sel)];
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
