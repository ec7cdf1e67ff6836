/*
 * Switches the tiled view, settling the period before any view state changes, so a refused or
 * abandoned entry leaves the view as it was.
 */
#include "ui/tiled_prompt.h"

#include <optional>

#include "canvas/tile_picture.h"
#include "canvas/tiled_view.h"
#include "canvas/wrapped.h"
#include "widgets/text_input.h"

namespace {

constexpr const char* PERIOD_PROMPT = "Tile size";
constexpr int PERIOD_PROMPT_X = 26, PERIOD_PROMPT_Y = 90;

}  // namespace

std::string switch_tiled_view(Kit& kit, ViewState& view, const EditBuffer& edit) {
    if (view.tiled) {
        view.tiled = false;
        return {};
    }
    const std::optional<std::string> answer =
        text_input(kit, PERIOD_PROMPT, PERIOD_PROMPT_X, PERIOD_PROMPT_Y);
    if (!answer) return {};
    std::optional<Period> period;
    if (answer->empty()) {
        // A width of 0 means no period has been accepted yet; the tile picture's size then stands
        // in.
        if (view.tiled_period.width > 0) {
            period = view.tiled_period;
        } else {
            const TileCanvas canvas = tile_canvas(edit_actions(edit));
            period = Period{canvas.width, canvas.height};
        }
    } else {
        period = parse_period(*answer);
        if (!period) return "Tile size: two whole numbers such as 64x64, not " + *answer;
    }
    // Checked for typed, remembered and measured periods alike, since a tile's own picture may
    // exceed the limit too.
    if (period->width > MAX_TILED_SIDE || period->height > MAX_TILED_SIDE) {
        return "The tiled view takes sizes up to " + std::to_string(MAX_TILED_SIDE) + "x" +
               std::to_string(MAX_TILED_SIDE);
    }
    view.tiled_period = *period;
    view.tiled = true;
    return {};
}
