#include <array>
#include <string>

#include "ui/screen.h"
#include "ui/tips.h"

namespace {

// The three regions, tested in this order; more than one may hold, and a later
// one overrides the tip, the highlight and the mouse range an earlier one set.
// Each keeps the pointer to a range in screen pixels.
struct MouseRange {
    int x_min, y_min, x_max, y_max;
};
// Over the canvas the pointer cannot rise into the status strip nor go far onto
// the toolbar; x 25 is already the toolbar's, whose range frees it to the left.
constexpr MouseRange CANVAS_RANGE{25, 20, 320, 200};
// Over the side panel or the colour strip it may go up to y 2.
constexpr MouseRange PANEL_RANGE{25, 2, 320, 200};
// Over the toolbar it stays within x 2-27; at x 26 and 27 the canvas rule of the
// next frame frees it to the right.
constexpr MouseRange TOOLBAR_RANGE{2, 2, 27, 200};

bool over_canvas(const Pointer& p) {
    return p.x > 25 && p.x < 296;
}
bool over_panel_or_strip(const Pointer& p) {
    return p.x > 295 || p.row > 160;
}
bool over_toolbar(const Pointer& p) {
    return p.x < 26;
}

constexpr const char* TOOLBAR_TIP = "help";

// The lines that close the status strip below and the colour strip above.
struct Separator {
    int x1, y1, x2, y2;
};
constexpr std::array<Separator, 2> SEPARATORS{{{0, 16, 320, 16}, {0, 174, 320, 174}}};

// Each text by the top-left corner of its first character cell.
struct TextPlace {
    int x, y, colour;
};
constexpr const char* MOUSE_TEXT = "Mouse";
constexpr TextPlace MOUSE_AT{30, 1, COLOUR_TEXT};
constexpr TextPlace POINTER_AT{65, 1, COLOUR_SELECTED};  // " x ," + " row"
constexpr TextPlace TIP_AT{30, 10, COLOUR_TEXT};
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

void confine(Kit& kit, const MouseRange& range) {
    set_mouse_range(kit.mouse, range.x_min, range.y_min, range.x_max, range.y_max);
}

void apply_region_rules(Kit& kit, UiState& ui) {
    const Pointer& pointer = ui.pointer;
    if (over_canvas(pointer)) {
        ui.tip_text.clear();
        confine(kit, CANVAS_RANGE);
        restore_highlight(ui);
    }
    if (over_panel_or_strip(pointer)) {
        ui.tip_text.clear();
        confine(kit, PANEL_RANGE);
        panel_tips(ui);
    }
    if (over_toolbar(pointer)) {
        ui.tip_text = TOOLBAR_TIP;
        confine(kit, TOOLBAR_RANGE);
        toolbar_tips(ui);
    }
}

}  // namespace

void draw_status_strip(Kit& kit, UiState& ui, const Document& document) {
    apply_region_rules(kit, ui);
    Surface& frame = kit.layers[LAYER_FRAME];
    for (const Separator& line : SEPARATORS) {
        line_draw(frame, line.x1, line.y1, line.x2, line.y2, COLOUR_SEPARATOR);
    }
    const Pointer& pointer = ui.pointer;
    draw(frame, MOUSE_TEXT, MOUSE_AT);
    draw(frame, screen_number(pointer.x) + " ," + screen_number(pointer.row), POINTER_AT);
    draw(frame, ui.tip_text, TIP_AT);
    draw(frame, GFX_TEXT, GFX_AT);
    draw(frame, screen_number(ui.actions_drawn), COUNT_AT);
    ui.actions_drawn = 0;
    draw(frame, TILE_TEXT, TILE_AT);
    const std::string name = tile_name(document, document.buffer_tile).substr(0, TILE_NAME_SHOWN);
    draw(frame, name + screen_number(document.current_tile), TILE_LABEL_AT);
}
