#include "ui/save_prompt.h"

#include "platform/keyboard.h"

namespace {

struct Zone {
    int x1, x2, y1, y2;
};
constexpr Zone YES_ZONE{114, 153, 73, 82};
constexpr Zone NO_ZONE{175, 206, 73, 82};

constexpr const char* QUESTION = "Save changes ?";
constexpr const char* YES_TEXT = "(Y)es";
constexpr const char* NO_TEXT = "(N)o";
constexpr int QUESTION_X = 70, QUESTION_Y = 70;
constexpr int YES_X = 115, NO_X = 175, ANSWER_Y = 90;
constexpr int TEXT_COLOUR = 15;
constexpr int SELECTED_COLOUR = 9;
// The pointer picture on layer 3, drawn 15 pixels lower than in the editor.
constexpr int POINTER_X1 = 37, POINTER_Y1 = 2, POINTER_X2 = 48, POINTER_Y2 = 20;
constexpr int POINTER_DROP = 14;

bool inside(const Zone& zone, int x, int y) {
    return x >= zone.x1 && x <= zone.x2 && y >= zone.y1 && y <= zone.y2;
}

// Layer 1 to layer 7 (or back) in the four bands of rows the design copies.
void copy_bands(Kit& kit, int source, int destination) {
    for (int top : {0, 51, 101, 151}) {
        const int bottom = top == 0 ? 50 : top + 49;
        block_copy(kit.layers[source], 0, top, SCREEN_WIDTH - 1, bottom, kit.layers[destination], 0,
                   top);
    }
}

}  // namespace

void ask_save_changes(Editor& editor) {
    Kit& kit = editor.kit;
    ShellState& shell = editor.shell;
    shell.prompt_answer = "yes";
    layer_clear(kit, 7);
    copy_bands(kit, 1, 7);
    // The first frame's hover tests see the editor's pointer x and pointer row.
    int x = editor.ui.pointer_x;
    int y = editor.ui.pointer_row;
    bool left = false, right = false;
    Surface& frame = kit.layers[1];
    while (!run_over(kit)) {
        text_draw(frame, QUESTION, QUESTION_X, QUESTION_Y, TEXT_COLOUR);
        if (shell.prompt_answer == "no") {
            text_draw(frame, YES_TEXT, YES_X, ANSWER_Y, TEXT_COLOUR);
        } else {
            text_draw(frame, NO_TEXT, NO_X, ANSWER_Y, TEXT_COLOUR);
        }
        if (inside(YES_ZONE, x, y)) shell.prompt_answer = "yes";
        if (shell.prompt_answer == "yes")
            text_draw(frame, YES_TEXT, YES_X, ANSWER_Y, SELECTED_COLOUR);
        if (inside(NO_ZONE, x, y)) shell.prompt_answer = "no";
        if (shell.prompt_answer == "no") text_draw(frame, NO_TEXT, NO_X, ANSWER_Y, SELECTED_COLOUR);

        read_mouse(kit.mouse, x, y, left, right);
        if (left && (inside(YES_ZONE, x, y) || inside(NO_ZONE, x, y))) break;

        const std::string key = read_key(kit.keyboard);
        const int code = key_code(key);
        if (code == 'y' || code == 'Y') {
            shell.prompt_answer = "yes";
            break;
        }
        if (code == 'n' || code == 'N') {
            shell.prompt_answer = "no";
            break;
        }
        if (code == KEY_ENTER) break;
        if (code == KEY_ESCAPE) {
            editor.requests.quit_request = false;
            shell.prompt_cancelled = true;
            read_key(kit.keyboard);  // the key after Escape is dropped too
            break;
        }
        block_copy(kit.layers[3], POINTER_X1, POINTER_Y1, POINTER_X2, POINTER_Y2, frame, x,
                   y + POINTER_DROP);
        layer_copy(kit, 1, 0);
        layer_clear(kit, 1);
        copy_bands(kit, 7, 1);
    }
    copy_bands(kit, 7, 1);
}
