#include "ui/tips.h"

#include "ui/buttons.h"

// The tips and frames are the rows of the toolbar's and the side panel's button
// tables (ui/buttons.h), which the clicks read too.

void toolbar_tips(UiState& ui) {
    const ToolbarButton* button = toolbar_button_at(ui.pointer.y);
    if (button == nullptr) return;
    ui.tip_text = button->tip;
    ui.highlight_box = button->place.highlight;
}

void panel_tips(UiState& ui) {
    const PanelButton* button =
        ui.pointer.x >= PANEL_BUTTONS_LEFT ? panel_button_at(ui.pointer.y) : nullptr;
    if (button == nullptr) {
        restore_highlight(ui);
        return;
    }
    ui.tip_text = button->tip;
    ui.highlight_box = button->place.highlight;
}

void restore_highlight(UiState& ui) {
    ui.highlight_box = ui.saved_highlight_box;
}
