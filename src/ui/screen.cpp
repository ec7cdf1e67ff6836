#include "ui/screen.h"

#include "platform/numbers.h"

// The main screen's pictures, status strip, colour strip and buttons come with
// the main-screen work; until then these are the seams the frame composition
// and the drawing tools call, and reading the pointer and choosing a colour,
// which drawing needs, are already here.

void poll_pointer(Editor& editor) {
    UiState& ui = editor.ui;
    read_mouse(editor.kit.mouse, ui.pointer_x, ui.pointer_y, ui.left_held, ui.right_held);
    ui.pointer_row = round_half_even(static_cast<float>(ui.pointer_y) -
                                     static_cast<float>(ui.pointer_row_offset));
}

void draw_status_strip(Editor&) {}
void draw_buttons(Editor&) {}
void draw_colour_strip(Editor&) {}

namespace {

SwatchCorner swatch_of(int colour) {
    return {25 + 5 * (colour % 58), 174 + 5 * (colour / 58)};
}

}  // namespace

void select_colour(Editor& editor, int colour) {
    editor.ui.selected_colour = colour;
    editor.ui.selected_swatch = swatch_of(colour);
}

void next_colour(Editor& editor) {
    select_colour(editor, (editor.ui.selected_colour + 1) % 256);
}

void previous_colour(Editor& editor) {
    select_colour(editor, (editor.ui.selected_colour + 255) % 256);
}

void draw_pointer(Editor&) {}
void toolbar_click(Editor&) {}
void panel_click(Editor&) {}
