#include "ui/screen.h"

#include "platform/numbers.h"

// The main screen's pictures, status strip, colour strip and buttons come with
// the main-screen work; until then these are the seams the frame composition
// and the drawing tools call, and reading the pointer and choosing a colour,
// which drawing needs, are already here.

void poll_pointer(MouseDriver& mouse, Pointer& pointer) {
    read_mouse(mouse, pointer.x, pointer.y, pointer.left_held, pointer.right_held);
    pointer.row =
        round_half_even(static_cast<float>(pointer.y) - static_cast<float>(pointer.row_offset));
}

void draw_status_strip(Kit&, UiState&, const Document&) {}
void draw_buttons(Kit&, const UiState&) {}
void draw_colour_strip(Kit&, UiState&) {}

namespace {

SwatchCorner swatch_of(int colour) {
    return {25 + 5 * (colour % 58), 174 + 5 * (colour / 58)};
}

}  // namespace

void select_colour(UiState& ui, int colour) {
    ui.selected_colour = colour;
    ui.selected_swatch = swatch_of(colour);
}

void next_colour(UiState& ui) {
    select_colour(ui, (ui.selected_colour + 1) % 256);
}

void previous_colour(UiState& ui) {
    select_colour(ui, (ui.selected_colour + 255) % 256);
}

void draw_pointer(Kit&, const Pointer&) {}
void toolbar_click(UiState&, EditBuffer&) {}

PanelCommand panel_click(const Pointer&) {
    return PanelCommand::NONE;
}
