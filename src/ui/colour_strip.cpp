#include <array>

#include "ui/screen.h"

namespace {

// 58 swatches a row from (25,174), 5 pixels apart, in five rows; the fifth holds
// colours 232-255. Each swatch is a 6x6 box framed in the grid colour, so
// neighbours share their border lines.
constexpr int STRIP_LEFT = 25, STRIP_TOP = 174;
constexpr int SWATCH_STEP = 5;
constexpr int SWATCHES_PER_ROW = 58;
constexpr int COLOURS = 256;
constexpr int LAST_COLOUR = COLOURS - 1;
// The point two pixels left of and above the pointer decides which swatch it is over.
constexpr int HOVER_LEAD = 2;
// From this pointer row on (y 173) the highlight follows the swatch hovered, above
// it the swatch selected.
constexpr int HOVER_HIGHLIGHT_ROW = 157;

SwatchCorner swatch_of(int colour) {
    return {STRIP_LEFT + SWATCH_STEP * (colour % SWATCHES_PER_ROW),
            STRIP_TOP + SWATCH_STEP * (colour / SWATCHES_PER_ROW)};
}

void frame_square(Surface& frame, int x, int y, int colour) {
    line_draw(frame, x, y, x + SWATCH_STEP, y, colour);
    line_draw(frame, x + SWATCH_STEP, y, x + SWATCH_STEP, y + SWATCH_STEP, colour);
    line_draw(frame, x + SWATCH_STEP, y + SWATCH_STEP, x, y + SWATCH_STEP, colour);
    line_draw(frame, x, y + SWATCH_STEP, x, y, colour);
}

bool pointer_over(const Pointer& pointer, SwatchCorner swatch) {
    const int x = pointer.x - HOVER_LEAD;
    const int y = pointer.y - HOVER_LEAD;
    return x >= swatch.x && x <= swatch.x + SWATCH_STEP - 1 && y >= swatch.y &&
           y <= swatch.y + SWATCH_STEP - 1;
}

}  // namespace

void draw_colour_strip(Kit& kit, UiState& ui) {
    Surface& frame = kit.layers[LAYER_FRAME];
    const Pointer& pointer = ui.pointer;
    for (int n = 0; n < COLOURS; ++n) {
        const SwatchCorner swatch = swatch_of(n);
        if (pointer_over(pointer, swatch)) {
            ui.hovered_swatch = swatch;
            // In every frame: dragging with the button held keeps selecting.
            if (pointer.left_held) {
                ui.selected_colour = n;
                ui.selected_swatch = swatch;
            }
        }
        box_draw(frame, swatch.x, swatch.y, swatch.x + SWATCH_STEP, swatch.y + SWATCH_STEP, n);
        frame_square(frame, swatch.x, swatch.y, COLOUR_SWATCH_GRID);
    }
    const SwatchCorner highlight =
        pointer.row >= HOVER_HIGHLIGHT_ROW ? ui.hovered_swatch : ui.selected_swatch;
    frame_square(frame, highlight.x, highlight.y, COLOUR_HIGHLIGHT);
}

void select_colour(UiState& ui, int colour) {
    ui.selected_colour = colour;
    ui.selected_swatch = swatch_of(colour);
}

// Both step the swatch with the colour: five pixels along the row, to the next
// row's start after x 310 and to the row above's end before x 25.
void next_colour(UiState& ui) {
    select_colour(ui, ui.selected_colour < LAST_COLOUR ? ui.selected_colour + 1 : 0);
}

void previous_colour(UiState& ui) {
    select_colour(ui, ui.selected_colour > 0 ? ui.selected_colour - 1 : LAST_COLOUR);
}
