#include <array>
#include <string>

#include "layout/main_screen.h"
#include "ui/screen.h"
#include "ui/tips.h"

namespace {

constexpr const char* TOOLBAR_TIP = "help";

// Each text by the top-left corner of its first character cell.
struct TextPlace {
    int x, y, colour;
};
constexpr const char* MOUSE_TEXT = "Mouse";
constexpr TextPlace MOUSE_AT{30, 1, COLOUR_TEXT};
constexpr TextPlace POINTER_AT{65, 1, COLOUR_SELECTED};  // " x ," + " row"
constexpr TextPlace TIP_AT{30, 10, COLOUR_TEXT};
constexpr const char* TILED_TEXT = "Tiled ";  // and the period, in the tip's place
constexpr const char* GFX_TEXT = "Gfx :";
constexpr TextPlace GFX_AT{223, 10, COLOUR_TEXT};
constexpr TextPlace COUNT_AT{261, 10, COLOUR_COUNT_TEXT};
constexpr const char* TILE_TEXT = "Tile :";
constexpr TextPlace TILE_AT{150, 1, COLOUR_TEXT};
constexpr TextPlace TILE_LABEL_AT{200, 1, COLOUR_TEXT};  // the tile's name and number
constexpr std::size_t TILE_NAME_SHOWN = 10;

void draw(Surface& frame, const std::string& text, const TextPlace& at) {
    text_draw(frame, text, at.x, at.y, at.colour);
}

void confine(Kit& kit, const Rect& range) {
    set_mouse_range(kit.mouse, range.x1, range.y1, range.x2, range.y2);
}

// The three regions, tested in this order; more than one may hold, and a later
// one overrides the tip, the highlight and the mouse range an earlier one set.
void apply_region_rules(Kit& kit, UiState& ui) {
    const Pointer& pointer = ui.pointer;
    if (in_canvas_columns(pointer.x)) {
        ui.tip_text.clear();
        confine(kit, CANVAS_POINTER_RANGE);
        restore_highlight(ui);
    }
    if (in_panel_region(pointer.x, pointer.row)) {
        ui.tip_text.clear();
        confine(kit, PANEL_POINTER_RANGE);
        panel_tips(ui);
    }
    if (in_toolbar_region(pointer.x)) {
        ui.tip_text = TOOLBAR_TIP;
        confine(kit, TOOLBAR_POINTER_RANGE);
        toolbar_tips(ui);
    }
}

}  // namespace

void draw_status_strip(Kit& kit, UiState& ui, const Document& document, const ViewState& view) {
    apply_region_rules(kit, ui);
    Surface& frame = kit.layers[LAYER_FRAME];
    for (const Rect& line : STRIP_SEPARATORS) {
        line_draw(frame, line.x1, line.y1, line.x2, line.y2, COLOUR_SEPARATOR);
    }
    const Pointer& pointer = ui.pointer;
    draw(frame, MOUSE_TEXT, MOUSE_AT);
    draw(frame, screen_number(pointer.x) + " ," + screen_number(pointer.row), POINTER_AT);
    if (!ui.tip_text.empty() || !view.tiled) {
        draw(frame, ui.tip_text, TIP_AT);
    } else {
        draw(frame,
             TILED_TEXT + std::to_string(view.tiled_period.width) + 'x' +
                 std::to_string(view.tiled_period.height),
             TIP_AT);
    }
    draw(frame, GFX_TEXT, GFX_AT);
    draw(frame, screen_number(ui.actions_drawn), COUNT_AT);
    ui.actions_drawn = 0;
    draw(frame, TILE_TEXT, TILE_AT);
    const std::string name = tile_name(document, document.buffer_tile).substr(0, TILE_NAME_SHOWN);
    draw(frame, name + screen_number(document.current_tile), TILE_LABEL_AT);
}
