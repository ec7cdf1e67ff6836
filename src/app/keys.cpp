#include "app/keys.h"

#include "app/shell.h"
#include "canvas/frame.h"
#include "canvas/replay.h"
#include "platform/keyboard.h"
#include "ui/screen.h"

namespace {

constexpr float SCROLL_DECAY = 1.05f;
constexpr float INERTIAL_PUSH = 2.0f;

// An arrow key: d is -1 towards the top or left, +1 towards the bottom or right.
void scroll(Editor& editor, bool vertical, float d) {
    ViewState& view = editor.view;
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

}  // namespace

void dispatch_key(Editor& editor) {
    // A closed window asks to quit as Escape does, once the editor runs again.
    if (editor.kit.close_requested) {
        editor.kit.close_requested = false;
        editor.requests.quit_request = true;
    }
    const std::string key = editor.shell.key_buffer.substr(0, 2);
    editor.shell.key_buffer.clear();
    if (key.empty()) return;
    switch (key_code(key)) {
        case KEY_ESCAPE:
        case -SCAN_F1:
            editor.requests.quit_request = true;
            break;
        case -SCAN_UP:
            scroll(editor, true, -1.0f);
            break;
        case -SCAN_DOWN:
            scroll(editor, true, 1.0f);
            break;
        case -SCAN_LEFT:
            scroll(editor, false, -1.0f);
            break;
        case -SCAN_RIGHT:
            scroll(editor, false, 1.0f);
            break;
        case 'u':
            undo_last_action(editor);
            break;
        case -(SCAN_F1 + 1):  // F2
            previous_colour(editor);
            break;
        case -(SCAN_F1 + 2):  // F3
            next_colour(editor);
            break;
        case 'z':
            editor.ui.current_tool = next_tool(editor.ui.current_tool);
            break;
        case -(SCAN_F1 + 4):  // F5
            editor.view.scroll_mode = editor.view.scroll_mode == ScrollMode::INERTIAL
                                          ? ScrollMode::STEP
                                          : ScrollMode::INERTIAL;
            break;
        case -(SCAN_F1 + 7):  // F8
            editor.view.replay_hidden = !editor.view.replay_hidden;
            break;
        case -(SCAN_F1 + 8):  // F9
            editor.view.background_shown = !editor.view.background_shown;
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

void apply_inertia(Editor& editor) {
    ViewState& view = editor.view;
    view.origin_x = view.origin_x + view.velocity_x;
    view.velocity_x = view.velocity_x / SCROLL_DECAY;
    view.origin_y = view.origin_y + view.velocity_y;
    view.velocity_y = view.velocity_y / SCROLL_DECAY;
}
