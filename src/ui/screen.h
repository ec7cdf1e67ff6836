#pragma once

#include <string>

#include "canvas/tools.h"
#include "document/document.h"
#include "platform/kit.h"
#include "widgets/notice.h"

// The main screen: status strip, toolbar, side panel, colour strip and the
// editor's own pointer, drawn over the canvas in every frame.

struct HighlightBox {
    float x1 = 2, y1 = 77, x2 = 25, y2 = 99;  // the line tool's button
};

struct SwatchCorner {
    int x = 0;
    int y = 0;
};

// The user interface's state for the whole run.
struct UiState {
    Pointer pointer;  // read by poll_pointer at the start of each pass
    int current_tool = TOOL_LINE;
    HighlightBox highlight_box;        // follows the pointer over the buttons
    HighlightBox saved_highlight_box;  // the last clicked toolbar button
    int selected_colour = 15;
    SwatchCorner selected_swatch{100, 174};
    SwatchCorner hovered_swatch{0, 0};
    // The colour new actions are recorded with: follows selected_colour while the
    // pointer is above the lower colour rows.
    int drawing_colour = 15;
    std::string tip_text;
    int actions_drawn = 0;         // replayed since the status strip last showed it
    int undo_message_counter = 0;  // 0: no message; else the message frame about to be drawn
    Notice notice;                 // a failure the user must read, set by the shell
};

// What a click on the side panel asks for; the shell carries it out.
enum class PanelCommand { NONE, NEW, NEXT, PREVIOUS, SAVE, LOAD };

void poll_pointer(MouseDriver& mouse, Pointer& pointer);
void draw_status_strip(Kit& kit, UiState& ui, const Document& document);
void draw_buttons(Kit& kit, const UiState& ui);
void draw_colour_strip(Kit& kit, UiState& ui);
void select_colour(UiState& ui, int colour);
void next_colour(UiState& ui);
void previous_colour(UiState& ui);
void draw_pointer(Kit& kit, const Pointer& pointer);
// The toolbar's buttons choose a tool or undo; the press is consumed either way.
void toolbar_click(UiState& ui, EditBuffer& edit);
PanelCommand panel_click(const Pointer& pointer);
