/*
 * Replays the edit buffer's actions onto a surface through the view, passes undo and redo on to
 * the buffer, and runs the short message shown after an undo.
 */
#include "canvas/replay.h"

#include <algorithm>

namespace {

constexpr int UNDO_MESSAGE_X = 32;  // text row 4, column 5
constexpr int UNDO_MESSAGE_Y = 24;

// Entries the six arrays all hold; the replay never reads past them, even if the
// end marker were missing.
std::size_t entries_held(const EditBuffer& edit) {
    return std::min({edit.x1.size(), edit.y1.size(), edit.x2.size(), edit.y2.size(),
                     edit.colour.size(), edit.kind.size()});
}

}  // namespace

int replay_tile(Surface& frame, const EditBuffer& edit, const ViewState& view) {
    if (view.replay_hidden) return 0;
    // Starting at entry 0 makes the stopping index equal to the number of entries drawn.
    return static_cast<int>(replay_entries(frame, edit, view, 0));
}

// Entries before `first` must already be on the frame, as later ones paint over them; `first` at
// the end marker draws nothing and is returned unchanged.
std::size_t replay_entries(Surface& frame, const EditBuffer& edit, const ViewState& view,
                           std::size_t first) {
    const std::size_t held = entries_held(edit);
    std::size_t i = first;
    for (; i < held && edit.x1[i] != TILE_HEADER; ++i) {
        render_action(frame, view, round_half_even(edit.x1[i]), round_half_even(edit.y1[i]),
                      round_half_even(edit.x2[i]), round_half_even(edit.y2[i]),
                      round_half_even(edit.kind[i]), round_half_even(edit.colour[i]),
                      RenderMode::RENDER_REPLAY);
    }
    return i;
}

void undo_last_action(EditBuffer& edit) {
    remove_last_from_edit_buffer(edit);
}

void redo_last_action(EditBuffer& edit) {
    put_back_undone(edit);
}

void start_undo_message(int& counter) {
    counter = 1;
}

void draw_undo_message(Surface& frame, int& counter) {
    if (counter <= 0) return;
    text_draw(frame, UNDO_MESSAGE, UNDO_MESSAGE_X, UNDO_MESSAGE_Y, COLOUR_MESSAGE);
    counter += 1;
    // The counter runs from 1 to UNDO_MESSAGE_FRAMES, so the message is drawn 25 times before 0
    // switches it off.
    if (counter > UNDO_MESSAGE_FRAMES) counter = 0;
}
