/*
 * Asks the save question in a loop of its own that holds the editor until there is an answer. Each
 * pass draws the texts over the frame, lets the pointer's position change the preselected answer,
 * then reads mouse and keyboard, and presents the frame if nothing ended the loop.
 */
#include "ui/save_prompt.h"

#include "layout/prompt.h"
#include "machine/keyboard.h"

namespace {

// Its texts; where they and the answers' zones stand is the prompt's layout
// (layout/prompt.h).
constexpr const char* QUESTION = "Save changes ?";
constexpr const char* YES_TEXT = "(Y)es";
constexpr const char* NO_TEXT = "(N)o";

}  // namespace

PromptAnswer ask_save_changes(Kit& kit, const Pointer& editor_pointer) {
    PromptAnswer answer = PromptAnswer::YES;
    // Taken before any text is drawn: this copy is what each presentation and the exit put back.
    save_frame(kit, LAYER_DIALOG_SAVE);
    int x = editor_pointer.x;
    int y = editor_pointer.row;
    bool left = false, right = false;
    Surface& frame = kit.layers[LAYER_FRAME];
    for (;;) {
        text_draw(frame, QUESTION, QUESTION_X, QUESTION_Y, COLOUR_TEXT);
        // Just the answer not selected is drawn here; the selected one follows its hover test
        // below, in COLOUR_SELECTED.
        if (answer == PromptAnswer::NO) {
            text_draw(frame, YES_TEXT, YES_X, ANSWER_Y, COLOUR_TEXT);
        } else {
            text_draw(frame, NO_TEXT, NO_X, ANSWER_Y, COLOUR_TEXT);
        }
        if (contains(YES_ZONE, x, y)) answer = PromptAnswer::YES;
        if (answer == PromptAnswer::YES)
            text_draw(frame, YES_TEXT, YES_X, ANSWER_Y, COLOUR_SELECTED);
        if (contains(NO_ZONE, x, y)) answer = PromptAnswer::NO;
        if (answer == PromptAnswer::NO) text_draw(frame, NO_TEXT, NO_X, ANSWER_Y, COLOUR_SELECTED);

        read_mouse(kit.mouse, x, y, left, right);
        if (left && (contains(YES_ZONE, x, y) || contains(NO_ZONE, x, y))) break;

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
        // Enter accepts whichever answer is selected at the moment.
        if (code == KEY_ENTER) break;
        if (code == KEY_ESCAPE) {
            answer = PromptAnswer::CANCELLED;
            read_key(kit.keyboard);  // the key after Escape is dropped too
            break;
        }
        draw_pointer_picture(kit, x, y + PROMPT_POINTER_DROP);
        if (!present_and_restore(kit, LAYER_DIALOG_SAVE)) {
            answer = PromptAnswer::CANCELLED;
            break;
        }
    }
    // Most exits leave the loop before present_and_restore, with the question still on the frame,
    // so the saved copy is put back here.
    copy_in_bands(kit.layers[LAYER_DIALOG_SAVE], kit.layers[LAYER_FRAME]);
    return answer;
}
