#pragma once

#include <array>

#include "canvas/tools.h"
#include "ui/screen.h"

// The toolbar's eight buttons and the side panel's five, by the pointer's y:
// what a click does, the tip the status strip shows over the button, and the
// frame the highlight draws around it. Clicks and tips read the same rows.

// Not a tool: the button undoes the last action and leaves the tool as it is.
constexpr int UNDO_BUTTON = -1;

struct ToolbarButton {
    int y_first, y_last;
    int tool;  // the tool the button chooses, or UNDO_BUTTON
    const char* tip;
    HighlightBox box;
};

inline constexpr std::array<ToolbarButton, 8> TOOLBAR_BUTTONS{{
    {1, 24, UNDO_BUTTON, "Undoes last action", {2, 2, 25, 25}},
    {25, 48, TOOL_PICK, "Picks up a colour", {2, 27, 25, 50}},
    {49, 72, TOOL_FREEFORM, "Draws freeform line", {2, 52, 25, 75}},
    {73, 96, TOOL_LINE, "Draws a line", {2, 77, 25, 99}},
    {97, 120, TOOL_PAINT, "Paint mode ", {2, 101, 25, 124}},
    {121, 144, TOOL_RECTANGLE, "Draws a rectangle", {2, 126, 25, 149}},
    {145, 168, TOOL_SQUARE, "Draws a square", {2, 151, 25, 174}},
    {169, 192, TOOL_CIRCLE, "Draws a circle", {2, 176, 25, 198}},
}};

struct PanelButton {
    int y_first, y_last;
    PanelCommand command;
    const char* tip;
    HighlightBox box;  // shown only while the pointer is over the button
};

// The pointer never reads a y below 0, so the first row holds every y below 25.
inline constexpr std::array<PanelButton, 5> PANEL_BUTTONS{{
    {0, 24, PanelCommand::NEW, "Create a new picture", {297, 2, 320, 25}},
    {25, 49, PanelCommand::NEXT, "Skip to next picture", {297, 27, 320, 51}},
    {50, 74, PanelCommand::PREVIOUS, "Skip to previous picture", {297, 53, 320, 76}},
    {75, 98, PanelCommand::SAVE, "Save changes to disk", {297, 78, 320, 100}},
    {99, 123, PanelCommand::LOAD, "Load a new texture file", {297, 102, 320, 124}},
}};

// The panel's buttons answer only right of x 297: columns 296 and 297 belong to
// the panel's region but to none of its buttons.
constexpr int PANEL_BUTTONS_LEFT = 298;

// The button whose rows hold y; nullptr above the first and below the last
// (toolbar y 0 and 193 on, panel y 124 on).
const ToolbarButton* toolbar_button_at(int y);
const PanelButton* panel_button_at(int y);
