#include "ui/buttons.h"

#include "canvas/replay.h"
#include "layout/picture_pieces.h"

namespace {

// The highlight's frame is drawn one pixel up and left of its box.
void draw_highlight_frame(Surface& frame, const Rect& box) {
    const int x1 = box.x1 - 1, y1 = box.y1 - 1;
    const int x2 = box.x2 - 1, y2 = box.y2 - 1;
    line_draw(frame, x1, y1, x2, y1, COLOUR_TOOL_FRAME);
    line_draw(frame, x2, y1, x2, y2, COLOUR_TOOL_FRAME);
    line_draw(frame, x2, y2, x1, y2, COLOUR_TOOL_FRAME);
    line_draw(frame, x1, y2, x1, y1, COLOUR_TOOL_FRAME);
}

template <typename Button, std::size_t N>
const Button* button_at(const std::array<Button, N>& buttons, int y) {
    for (const Button& button : buttons) {
        if (y >= button.place.y_first && y <= button.place.y_last) return &button;
    }
    return nullptr;
}

}  // namespace

const ToolbarButton* toolbar_button_at(int y) {
    return button_at(TOOLBAR_BUTTONS, y);
}

const PanelButton* panel_button_at(int y) {
    return button_at(PANEL_BUTTONS, y);
}

void draw_buttons(Kit& kit, const UiState& ui) {
    Surface& frame = kit.layers[LAYER_FRAME];
    const Surface& pictures = kit.layers[LAYER_BUTTONS];
    // Colour 0 of the pictures lets the canvas show through.
    for (const PieceCopy& piece : BUTTON_PIECES) {
        const Rect& s = piece.source;
        block_copy(pictures, s.x1, s.y1, s.x2, s.y2, frame, piece.x, piece.y);
    }
    // The number shares its row with a notice's first line, which must stay
    // readable: while a notice shows, the number waits.
    if (!notice_showing(ui.notice)) {
        text_draw(frame, screen_number(ui.drawing_colour), DRAWING_COLOUR_X, DRAWING_COLOUR_Y,
                  COLOUR_HIGHLIGHT);
    }
    draw_highlight_frame(frame, ui.highlight_box);
}

void toolbar_click(UiState& ui, EditBuffer& edit) {
    const ToolbarButton* button = toolbar_button_at(ui.pointer.y);
    if (button == nullptr) return;
    if (button->tool == UNDO_BUTTON) {
        start_undo_message(ui.undo_message_counter);
        undo_last_action(edit);
    } else {
        ui.current_tool = button->tool;
    }
    // The highlight stays on the clicked button, Undo's included.
    ui.highlight_box = button->place.highlight;
    ui.saved_highlight_box = ui.highlight_box;
}

PanelCommand panel_click(const Pointer& pointer) {
    if (pointer.x < PANEL_BUTTONS_LEFT) return PanelCommand::NONE;
    const PanelButton* button = panel_button_at(pointer.y);
    return button == nullptr ? PanelCommand::NONE : button->command;
}
