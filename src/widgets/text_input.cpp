/*
 * Runs a one-line text field in its own loop: read a key, edit the text, draw, present, restore.
 */
#include "widgets/text_input.h"

#include "machine/keyboard.h"
#include "text/text.h"

std::optional<std::string> text_input(Kit& kit, const std::string& prompt, int x, int y,
                                      OnWindowClose on_close) {
    // Saved before the first draw, so the restored frame never holds the field.
    save_frame(kit, LAYER_DIALOG_SAVE);
    std::string text;
    for (;;) {
        // Tested ahead of the key, so a close wins over a waiting Enter.
        if (on_close == OnWindowClose::GIVE_WAY && kit.close_requested) return std::nullopt;
        const std::string key = read_key(kit.keyboard);
        const int code = key_code(key);
        if (code == KEY_ENTER) return text;
        if (code == KEY_ESCAPE) return std::nullopt;
        if (is_printable(code) && text.size() < TEXT_INPUT_MAX) text.push_back(key[0]);
        if (code == KEY_BACKSPACE && !text.empty()) text.pop_back();
        text_draw(kit.layers[LAYER_FRAME], prompt + "...:" + text + " ", x, y, COLOUR_TEXT);
        if (!present_and_restore(kit, LAYER_DIALOG_SAVE)) return std::nullopt;
    }
}
