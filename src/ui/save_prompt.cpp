#include "ui/save_prompt.h"

#include "machine/keyboard.h"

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
// The pointer picture is drawn 15 pixels lower than in the editor.
constexpr int POINTER_DROP = 14;

bool inside(const Zone& zone, int x, int y) {
    return x >= zone.x1 && x <= zone.x2 && y >= zone.y1 && y <= zone.y2;
}

}  // namespace

PromptAnswer ask_save_changes(Kit& kit, const Pointer& editor_pointer) {
    PromptAnswer answer = PromptAnswer::YES;
    save_frame(kit, LAYER_DIALOG_SAVE);
    int x = editor_pointer.x;
    int y = editor_pointer.row;
    bool left = false, right = false;
    Surface& frame = kit.layers[LAYER_FRAME];
    for (;;) {
        text_draw(frame, QUESTION, QUESTION_X, QUESTION_Y, COLOUR_TEXT);
        if (answer == PromptAnswer::NO) {
            text_draw(frame, YES_TEXT, YES_X, ANSWER_Y, COLOUR_TEXT);
        } else {
            text_draw(frame, NO_TEXT, NO_X, ANSWER_Y, COLOUR_TEXT);
        }
        if (inside(YES_ZONE, x, y)) answer = PromptAnswer::YES;
        if (answer == PromptAnswer::YES)
            text_draw(frame, YES_TEXT, YES_X, ANSWER_Y, COLOUR_SELECTED);
        if (inside(NO_ZONE, x, y)) answer = PromptAnswer::NO;
        if (answer == PromptAnswer::NO) text_draw(frame, NO_TEXT, NO_X, ANSWER_Y, COLOUR_SELECTED);

        read_mouse(kit.mouse, x, y, left, right);
        if (left && (inside(YES_ZONE, x, y) || inside(NO_ZONE, x, y))) break;

        const std::string key = read_key(kit.keyboard);
        const int code = key_code(key);
        if (code == 'y' || code == 'Y') {
            answer = PromptAnswer::YES;
            break;
        }
        if (code == 'n' || code == 'N') {
            answer = PromptAnswer::NO;
            break;
        }
        if (code == KEY_ENTER) break;
        if (code == KEY_ESCAPE) {
            answer = PromptAnswer::CANCELLED;
            read_key(kit.keyboard);  // the key after Escape is dropped too
            break;
        }
        draw_pointer_picture(kit, x, y + POINTER_DROP);
        if (!present_and_restore(kit, LAYER_DIALOG_SAVE)) {
            answer = PromptAnswer::CANCELLED;
            break;
        }
    }
    copy_in_bands(kit.layers[LAYER_DIALOG_SAVE], kit.layers[LAYER_FRAME]);
    return answer;
}
