#pragma once

#include <string>

#include "canvas/tools.h"
#include "canvas/view.h"
#include "document/document.h"
#include "layout/main_screen.h"
#include "machine/kit.h"
#include "widgets/notice.h"

// The main screen: status strip, toolbar, side panel, colour strip and the
// editor's own pointer, drawn over the canvas in every frame.

// The editor begins with the line tool, its button highlighted.
constexpr Rect FIRST_HIGHLIGHT = TOOLBAR_BUTTON_PLACES[LINE_BUTTON].highlight;

struct SwatchCorner {
    int x = 0;
    int y = 0;
};

// The user interface's state for the whole run.
struct UiState {
    Pointer pointer;  // read by poll_pointer at the start of each pass
    int current_tool = TOOL_LINE;
    Rect highlight_box = FIRST_HIGHLIGHT;        // follows the pointer over the buttons
    Rect saved_highlight_box = FIRST_HIGHLIGHT;  // the last clicked toolbar button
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

// A number as the screen shows it: a blank before it when it is not negative, a
// minus sign when it is, nothing after it (" 100", "-14").
std::string screen_number(int n);

void poll_pointer(MouseDriver& mouse, Pointer& pointer);
// The region the pointer is over decides the tip, the highlight and where the
// pointer may go next; then the separator lines and the texts. The count of
// actions drawn starts again from 0 once shown. While no tip shows, the tiled
// view's period is told in the tip's place.
void draw_status_strip(Kit& kit, UiState& ui, const Document& document, const ViewState& view);
// The toolbar and side-panel pictures from layer 2, the drawing colour's number
// (not while a notice shows, whose first line it would cross) and the frame
// around the highlighted button.
void draw_buttons(Kit& kit, const UiState& ui);
// The 256 swatches; the pointer over one hovers it, the left button held over one
// selects it (so a sweep selects each swatch passed).
void draw_colour_strip(Kit& kit, UiState& ui);
// The colour strip's hover test: the pointer is over one of its swatches.
bool over_swatch(const Pointer& pointer);
void select_colour(UiState& ui, int colour);
// F3 and F2: the next and the previous colour, 0 after 255 and 255 before 0.
void next_colour(UiState& ui);
void previous_colour(UiState& ui);
void draw_pointer(Kit& kit, const Pointer& pointer);
// The toolbar's buttons choose a tool or undo, by the pointer's y; the clicked
// button keeps the highlight. The press is consumed either way.
void toolbar_click(UiState& ui, EditBuffer& edit);
// The side panel's command under the pointer; NONE left of its buttons (x 296
// and 297) and over the colour strip.
PanelCommand panel_click(const Pointer& pointer);
