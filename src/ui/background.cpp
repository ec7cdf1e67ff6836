#include "ui/background.h"

#include <array>
#include <optional>

#include "files/bmp.h"
#include "widgets/dialogs.h"
#include "widgets/text_input.h"

namespace {

// Each text with the length shown, trailing blanks included.
constexpr std::array<const char*, 6> HELP_LINES{
    "This function allows you to load a", "bmp file that will be shown in the",
    "background of this editor. You    ", "will then be able to trace the    ",
    "image. This is quite useful       ", "Enter the path and/or filename of",
};
constexpr int HELP_X = 26, HELP_Y = 30, HELP_LINE_HEIGHT = 10;
constexpr const char* PICTURE_PROMPT = "a 256 color bmp file";
constexpr int PICTURE_X = 26, PICTURE_Y = 90;
constexpr const char* PICTURE_EXTENSION = ".bmp";

}  // namespace

std::string load_background_dialog(Kit& kit, BackgroundState& background) {
    Surface& frame = kit.layers[LAYER_FRAME];
    for (std::size_t i = 0; i < HELP_LINES.size(); ++i) {
        text_draw(frame, HELP_LINES[i], HELP_X, HELP_Y + HELP_LINE_HEIGHT * static_cast<int>(i),
                  COLOUR_TEXT);
    }
    const std::optional<std::string> entry = text_input(kit, PICTURE_PROMPT, PICTURE_X, PICTURE_Y);
    if (!entry) return {};
    const std::optional<std::string> name = name_with_extension(*entry, PICTURE_EXTENSION);
    if (!name) return {};
    // Read aside first: a picture that cannot be read whole leaves layer 4 as it was.
    Surface picture = kit.layers[LAYER_BACKGROUND];
    const PictureRead read = read_bmp_picture(*name, picture);
    if (!read_whole(read)) return read.message;
    kit.layers[LAYER_BACKGROUND] = std::move(picture);
    background.background_loaded = true;
    return {};
}

void lay_background(Kit& kit, const BackgroundState& background) {
    if (!background.background_shown || !background.background_loaded) return;
    copy_in_bands(kit.layers[LAYER_BACKGROUND], kit.layers[LAYER_FRAME]);
}
