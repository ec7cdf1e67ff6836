#pragma once

#include "ui/screen.h"

// The editor's help: a one-line tip in the status strip naming the button under
// the pointer, and the highlight that moves onto that button while the pointer
// is over it. Worked out by the status strip in every frame, before the tip is
// drawn, from the pointer read at the start of the frame.

// Over the toolbar (the tip already reads "help"): the button's tip and frame;
// above the first button and below the last, both stay as they are.
void toolbar_tips(UiState& ui);
// Over the side panel or the colour strip (the tip already empty): the button's
// tip and frame; off the buttons the highlight goes back to the chosen tool.
void panel_tips(UiState& ui);
// The highlight goes back to the button of the last toolbar click.
void restore_highlight(UiState& ui);
