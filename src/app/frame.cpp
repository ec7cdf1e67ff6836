#include "app/frame.h"

#include "app/documents.h"
#include "app/editor.h"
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
bool compose_frame(Editor& editor) {
    Kit& kit = editor.kit;
    Surface& frame = kit.layers[LAYER_FRAME];
    UiState& ui = editor.ui;
    Requests& requests = editor.requests;
    if (ui.pointer.row < DRAWING_COLOUR_ROW_LIMIT) ui.drawing_colour = ui.selected_colour;
    draw_preview(frame, editor.drag, ui.pointer, ui.current_tool, ui.drawing_colour);
    draw_status_strip(kit, ui, editor.document, editor.view);
    draw_buttons(kit, ui);  // the pictures, the drawing colour's number, the highlight
    draw_undo_message(frame, ui.undo_message_counter);
    draw_notice(frame, ui.notice);
    if (requests.background_request) {
        const std::string problem = load_background_dialog(kit, editor.background);
        if (!problem.empty()) show_notice(ui.notice, problem);
        requests.background_request = false;
        if (run_over(kit)) return false;
    }
    switch (serve_navigation(kit, editor.document, requests.navigation)) {
        case NavigationOutcome::STAYED:
            break;
        case NavigationOutcome::MOVED:
            editor.shell.flow = Flow::NEXT_PASS;
            return true;
        case NavigationOutcome::ENDED:
            return false;
    }
    draw_colour_strip(kit, ui);
    if (requests.quit_request) {
        const bool silent = requests.silent_save;
        requests.quit_request = false;
        requests.silent_save = false;
        if (silent) {
            if (save_document(editor)) {
                show_notice(ui.notice, "Saved " + editor.shell.texture_file, SAVED_NOTICE_FRAMES);
            }
        } else {
            save_and_quit(editor);
        }
        if (run_over(kit)) return false;
        if (pass_abandoned(editor)) return true;
    }
    if (editor.drag.pick_requested) {
        select_colour(ui, pick_colour(frame, ui.pointer));
        editor.drag.pick_requested = false;
    }
    draw_pointer(kit, ui.pointer);
    const bool going_on = present(kit, LAYER_FRAME);
    layer_clear(kit, LAYER_FRAME);
    lay_background(kit, editor.background);
    return going_on;
}
