#include "widgets/text_input.h"

#include "platform/keyboard.h"

std::string text_input(Editor& editor, const std::string& prompt, int x, int y) {
    Kit& kit = editor.kit;
    layer_clear(kit, 7);
    block_copy(kit.layers[1], 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, kit.layers[7], 0, 0);
    std::string text;
    while (!run_over(kit)) {
        const std::string key = read_key(kit.keyboard);
        const int code = key_code(key);
        if (code == KEY_ENTER) return text;
        if (code == KEY_ESCAPE) return {};
        if (code >= 32 && code <= 126 && text.size() < TEXT_INPUT_MAX) text.push_back(key[0]);
        if (code == KEY_BACKSPACE && !text.empty()) text.pop_back();
        text_draw(kit.layers[1], prompt + "...:" + text + " ", x, y, 15);
        layer_copy(kit, 1, 0);
        layer_clear(kit, 1);
        block_copy(kit.layers[7], 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, kit.layers[1], 0, 0);
    }
    return {};
}
