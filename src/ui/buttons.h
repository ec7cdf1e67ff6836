#pragma once

#include <array>

#include "canvas/tools.h"
#include "layout/main_screen.h"
#include "ui/screen.h"

// The toolbar's eight buttons and the side panel's five, by the pointer's y:
// what a click does and the tip the status strip shows over the button; their
// rows and highlight boxes are the main screen's (layout/main_screen.h). Clicks
// and tips read the same rows.

// Not a tool: the button undoes the last action and leaves the tool as it is.
constexpr int UNDO_BUTTON = -1;

struct ToolbarButton {
    ButtonPlace place;
    int tool;  // the tool the button chooses, or UNDO_BUTTON
    const char* tip;
};

inline constexpr std::array<ToolbarButton, 8> TOOLBAR_BUTTONS{{
    {TOOLBAR_BUTTON_PLACES[0], UNDO_BUTTON, "Undoes last action"},
    {TOOLBAR_BUTTON_PLACES[1], TOOL_PICK, "Picks up a colour"},
    {TOOLBAR_BUTTON_PLACES[2], TOOL_FREEFORM, "Draws freeform line"},
    {TOOLBAR_BUTTON_PLACES[3], TOOL_LINE, "Draws a line"},
    {TOOLBAR_BUTTON_PLACES[4], TOOL_PAINT, "Paint mode "},
    {TOOLBAR_BUTTON_PLACES[5], TOOL_RECTANGLE, "Draws a rectangle"},
    {TOOLBAR_BUTTON_PLACES[6], TOOL_SQUARE, "Draws a square"},
    {TOOLBAR_BUTTON_PLACES[7], TOOL_CIRCLE, "Draws a circle"},
}};
static_assert(TOOLBAR_BUTTONS[LINE_BUTTON].tool == TOOL_LINE);

// A panel button's highlight shows only while the pointer is over it.
struct PanelButton {
    ButtonPlace place;
    PanelCommand command;
    const char* tip;
};

inline constexpr std::array<PanelButton, 5> PANEL_BUTTONS{{
    {PANEL_BUTTON_PLACES[0], PanelCommand::NEW, "Create a new picture"},
    {PANEL_BUTTON_PLACES[1], PanelCommand::NEXT, "Skip to next picture"},
    {PANEL_BUTTON_PLACES[2], PanelCommand::PREVIOUS, "Skip to previous picture"},
    {PANEL_BUTTON_PLACES[3], PanelCommand::SAVE, "Save changes to disk"},
    {PANEL_BUTTON_PLACES[4], PanelCommand::LOAD, "Load a new texture file"},
}};

// The button whose rows hold y; nullptr above the first and below the last
// (toolbar y 0 and 193 on, panel y 124 on).
const ToolbarButton* toolbar_button_at(int y);
const PanelButton* panel_button_at(int y);
