#include "canvas/replay.h"

#include <algorithm>

#include "canvas/view.h"

namespace {

constexpr int UNDO_MESSAGE_X = 32;  // text row 4, column 5
constexpr int UNDO_MESSAGE_Y = 24;
constexpr int UNDO_MESSAGE_COLOUR = 8;

// Entries the six arrays all hold; the replay never reads past them, even if the
// end marker were missing.
std::size_t entries_held(const EditBuffer& edit) {
    return std::min({edit.x1.size(), edit.y1.size(), edit.x2.size(), edit.y2.size(),
                     edit.colour.size(), edit.kind.size()});
}

}  // namespace

void replay_tile(Editor& editor) {
    if (editor.view.replay_hidden) return;
    const EditBuffer& edit = editor.document.edit;
    const std::size_t held = entries_held(edit);
    for (std::size_t i = 0; i < held && edit.x1[i] != TILE_HEADER; ++i) {
        render_action(editor, round_half_even(edit.x1[i]), round_half_even(edit.y1[i]),
                      round_half_even(edit.x2[i]), round_half_even(edit.y2[i]),
                      round_half_even(edit.kind[i]), round_half_even(edit.colour[i]),
                      RenderMode::RENDER_REPLAY);
    }
}

void undo_last_action(Editor& editor) {
    remove_last_from_edit_buffer(editor.document.edit);
}

void start_undo_message(Editor& editor) {
    editor.ui.undo_message_counter = 1;
}

void draw_undo_message(Editor& editor) {
    int& counter = editor.ui.undo_message_counter;
    if (counter <= 0) return;
    text_draw(editor.kit.layers[1], UNDO_MESSAGE, UNDO_MESSAGE_X, UNDO_MESSAGE_Y,
              UNDO_MESSAGE_COLOUR);
    counter += 1;
    if (counter > UNDO_MESSAGE_FRAMES) counter = 0;
}
