#include "app/keys.h"

#include "app/documents.h"
#include "app/editor.h"
#include "canvas/bring_into_view.h"
#include "canvas/replay.h"
#include "layout/main_screen.h"
#include "machine/keyboard.h"
#include "ui/help.h"
#include "ui/tiled_prompt.h"

namespace {

constexpr float SCROLL_DECAY = 1.05f;
constexpr float INERTIAL_PUSH = 2.0f;

// An arrow key: d is -1 towards the top or left, +1 towards the bottom or right.
void scroll(ViewState& view, bool vertical, float d) {
    float& velocity = vertical ? view.velocity_y : view.velocity_x;
    if (view.scroll_mode == ScrollMode::INERTIAL) {
        velocity += INERTIAL_PUSH * d;
    } else {
        velocity = 0.0f;
        (vertical ? view.origin_y : view.origin_x) += d;
    }
}

// "z": line, rectangle, circle, square and round again; from the other tools the
// next code, and from the last tool back to the line.
int next_tool(int tool) {
    if (tool == TOOL_SQUARE) return TOOL_LINE;
    const int next = tool + 1;
    return next < TOOL_COUNT ? next : TOOL_LINE;
}

// The help over the screen as last shown; the key or click that closes it is
// used up, and the editor's screen comes back at once.
void show_key_help_over_editor(Editor& editor) {
    Kit& kit = editor.kit;
    kit.layers[LAYER_FRAME].pixels = kit.layers[LAYER_SCREEN].pixels;
    const bool going_on = show_key_help(kit);
    editor.drag.wait_for_release = true;
    layer_clear(kit, LAYER_FRAME);
    lay_background(kit, editor.background);
    if (going_on) compose_frame(editor);
}

}  // namespace

void dispatch_key(Editor& editor) {
    // A closed window asks to quit as Escape does, once the editor runs again.
    if (editor.kit.close_requested) {
        editor.kit.close_requested = false;
        editor.requests.quit_request = true;
    }
    const std::string key = editor.shell.pending_key.substr(0, 2);
    editor.shell.pending_key.clear();
    if (key.empty()) return;
    ViewState& view = editor.view;
    switch (key_code(key)) {
        case KEY_ESCAPE:
        case KEY_F1:
            editor.requests.quit_request = true;
            break;
        case KEY_UP:
            scroll(view, true, -1.0f);
            break;
        case KEY_DOWN:
            scroll(view, true, 1.0f);
            break;
        case KEY_LEFT:
            scroll(view, false, -1.0f);
            break;
        case KEY_RIGHT:
            scroll(view, false, 1.0f);
            break;
        case 'u':
            undo_last_action(editor.document.edit);
            break;
        case 'r':
            redo_last_action(editor.document.edit);
            break;
        case KEY_HOME:
            bring_tile_into_view(view, editor.document.edit, CANVAS_VIEW_AREA);
            break;
        case KEY_F6:
            if (const std::string problem =
                    switch_tiled_view(editor.kit, view, editor.document.edit);
                !problem.empty()) {
                show_notice(editor.ui.notice, problem);
            }
            break;
        case KEY_F10:
            show_key_help_over_editor(editor);
            break;
        case KEY_F2:
            previous_colour(editor.ui);
            break;
        case KEY_F3:
            next_colour(editor.ui);
            break;
        case 'z':
            editor.ui.current_tool = next_tool(editor.ui.current_tool);
            break;
        case KEY_F5:
            view.scroll_mode =
                view.scroll_mode == ScrollMode::INERTIAL ? ScrollMode::STEP : ScrollMode::INERTIAL;
            break;
        case KEY_F8:
            view.replay_hidden = !view.replay_hidden;
            break;
        case KEY_F9:
            editor.background.background_shown = !editor.background.background_shown;
            break;
        case 'L':
            editor.requests.background_request = true;
            break;
        case 'P':
            save_and_quit(editor);
            // Back from a cancelled prompt: bring the editor's screen back at once.
            if (!pass_abandoned(editor)) compose_frame(editor);
            break;
        default:
            break;
    }
}

void apply_inertia(ViewState& view) {
    view.origin_x = view.origin_x + view.velocity_x;
    view.velocity_x = view.velocity_x / SCROLL_DECAY;
    view.origin_y = view.origin_y + view.velocity_y;
    view.velocity_y = view.velocity_y / SCROLL_DECAY;
}
