#include "app/pass.h"

#include "app/documents.h"
#include "app/editor.h"
#include "app/keys.h"
#include "canvas/replay_cache.h"
#include "canvas/tiled_view.h"
#include "layout/main_screen.h"
#include "machine/keyboard.h"

namespace {

// The click route_click handed back: the toolbar acts on the tool and the tile,
// the side panel's commands become requests (Load runs at once).
void serve_click(Editor& editor, ClickTarget click) {
    switch (click) {
        case ClickTarget::NONE:
            return;
        case ClickTarget::TOOLBAR:
            toolbar_click(editor.ui, editor.document.edit);
            return;
        case ClickTarget::PANEL:
            break;
    }
    Requests& requests = editor.requests;
    switch (panel_click(editor.ui.pointer)) {
        case PanelCommand::NONE:
            break;
        case PanelCommand::NEW:
            request_navigation(requests.navigation, NavigationRequest::NEW);
            break;
        case PanelCommand::NEXT:
            request_navigation(requests.navigation, NavigationRequest::NEXT);
            break;
        case PanelCommand::PREVIOUS:
            request_navigation(requests.navigation, NavigationRequest::PREVIOUS);
            break;
        case PanelCommand::SAVE:
            requests.quit_request = true;
            requests.silent_save = true;
            break;
        case PanelCommand::LOAD:
            switch_document(editor);
            break;
    }
}

// The tile onto the frame for the next pass: replayed, or in the tiled view
// wrapped and repeated over the canvas area. Returns how many actions it drew.
int draw_tile(Editor& editor) {
    Surface& frame = editor.kit.layers[LAYER_FRAME];
    if (editor.view.tiled) {
        return draw_tiled_view(frame, editor.document.edit, editor.view, CANVAS_VIEW_AREA,
                               editor.replay_cache.tiled);
    }
    return replay_tile_cached(frame, editor.document.edit, editor.view, editor.replay_cache);
}

}  // namespace

void main_loop_pass(Editor& editor, PointerStep pointer) {
    UiState& ui = editor.ui;
    if (pointer == PointerStep::TAKEN) {
        poll_pointer(editor.kit.mouse, ui.pointer);
        const ToolTarget target{editor.kit.layers[LAYER_FRAME], editor.document.edit, editor.view};
        serve_click(editor, pointer_step(editor.drag, ui.pointer, ui.current_tool,
                                         ui.drawing_colour, over_swatch(ui.pointer), target));
        if (pass_abandoned(editor)) return;
    }
    if (!compose_frame(editor) || pass_abandoned(editor)) return;
    dispatch_key(editor);
    if (pass_abandoned(editor)) return;
    editor.shell.pending_key = read_key(editor.kit.keyboard);
    ui.actions_drawn += draw_tile(editor);
    apply_inertia(editor.view);
}
