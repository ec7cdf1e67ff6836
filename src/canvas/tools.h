#pragma once

#include "canvas/view.h"
#include "document/document.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

// The drawing tools: presses, drags and releases of the left button become
// actions of the tile being edited, with a rubber-band preview while a shape is
// dragged.

enum Tool : int {
    TOOL_LINE = 0,
    TOOL_RECTANGLE = 1,
    TOOL_CIRCLE = 2,
    TOOL_SQUARE = 3,
    TOOL_FREEFORM = 4,
    TOOL_PICK = 5,
    TOOL_PAINT = 6,
};
constexpr int TOOL_COUNT = 7;

// The pointer as it was read at the start of the pass: x, y and the pointer
// row (y less the row offset, 16 from the first entry of the editor on), and
// the two buttons.
struct Pointer {
    int x = 0;
    int y = 0;
    int row = 0;
    int row_offset = 0;
    bool left_held = false;
    bool right_held = false;
};

// The drag in progress. Set by pointer_step; pick_requested is served by the
// frame composition, which reads the colour under the pointer.
struct DragState {
    float start_x = 0.0f;  // press point in screen pixels
    float start_y = 0.0f;
    bool armed = false;    // a press not yet consumed by route_click
    bool latched = false;  // the button was already down (the freeform tool the other way round)
    float preview_countdown = 0.0f;
    bool preview_on = false;
    bool pick_requested = false;
    // Set when a modal screen returns to the editor (its answer may have been a
    // click), and by a press that began over a colour swatch (a colour choice): a
    // button still held is not a press of the tools until released.
    bool wait_for_release = false;
    bool left_was_held = false;  // the left button as the previous pass saw it
};

// What a finished tool use changes: the frame (a line is seen in this very
// frame) and the tile being edited, whose points are taken through the view.
struct ToolTarget {
    Surface& frame;
    EditBuffer& edit;
    const ViewState& view;
};

// Where route_click sent a click that was not a use of the current tool: the
// caller hands it to the toolbar or the side panel.
enum class ClickTarget { NONE, TOOLBAR, PANEL };

// One pass of the drawing tools, after the pointer was read: registers a press,
// and on a release (with the freeform tool: while held) routes the click.
// over_swatch says the pointer is over a swatch of the colour strip: a press
// that begins there chooses a colour and is no use of any tool, wherever it is
// released.
ClickTarget pointer_step(DragState& drag, const Pointer& pointer, int current_tool,
                         int drawing_colour, bool over_swatch, ToolTarget target);
// A click over the toolbar or the side panel is returned; one on the canvas is a
// use of the current tool, recorded at once.
ClickTarget route_click(DragState& drag, const Pointer& pointer, int current_tool,
                        int drawing_colour, ToolTarget target);
void append_action(EditBuffer& edit, int drawing_colour, float x1, float y1, float x2, float y2,
                   int kind);
void draw_preview(Surface& frame, const DragState& drag, const Pointer& pointer, int current_tool,
                  int drawing_colour);
// The colour under the pointer in the frame as composed so far.
int pick_colour(const Surface& frame, const Pointer& pointer);
