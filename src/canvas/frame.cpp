#include "canvas/frame.h"

#include "app/shell.h"
#include "canvas/replay.h"
#include "canvas/tools.h"
#include "ui/background.h"
#include "ui/navigation.h"
#include "ui/screen.h"

namespace {

// Below this pointer row the pointer is over the lower colour rows, where a
// colour being chosen is not yet taken for drawing.
constexpr int DRAWING_COLOUR_ROW_LIMIT = 171;

}  // namespace

// Layer 1 comes in holding the background picture, the replay of the previous
// pass and whatever the pointer step of this pass drew; everything else of the
// frame is laid over it in this order, then it is shown and made ready for the
// next replay.
void compose_frame(Editor& editor) {
    UiState& ui = editor.ui;
    Requests& requests = editor.requests;
    if (ui.pointer_row < DRAWING_COLOUR_ROW_LIMIT) ui.drawing_colour = ui.selected_colour;
    draw_preview(editor);
    draw_status_strip(editor);
    draw_buttons(editor);  // the pictures, the drawing colour's number, the highlight
    draw_undo_message(editor);
    if (requests.background_request) {
        load_background_dialog(editor);
        if (pass_abandoned(editor)) return;
    }
    serve_navigation(editor);
    if (pass_abandoned(editor)) return;
    draw_colour_strip(editor);
    if (requests.quit_request) {
        save_and_quit(editor);
        if (pass_abandoned(editor)) return;
    }
    if (requests.pick_requested) pick_colour(editor);
    draw_pointer(editor);
    layer_copy(editor.kit, 1, 0);
    layer_clear(editor.kit, 1);
    lay_background(editor);
}
