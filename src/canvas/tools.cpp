#include "canvas/tools.h"

#include <cmath>
#include <cstdlib>

#include "canvas/tiled_view.h"
#include "layout/main_screen.h"

namespace {

constexpr float PREVIEW_PASSES = 3.0f;

int start_x(const DragState& drag) {
    return round_half_even(drag.start_x);
}
int start_y(const DragState& drag) {
    return round_half_even(drag.start_y);
}

void arm_at_pointer(DragState& drag, const Pointer& pointer) {
    drag.start_x = static_cast<float>(pointer.x);
    drag.start_y = static_cast<float>(pointer.y);
    drag.armed = true;
}

// Records the finished use of the current tool from P (the press point) to Q
// (the pointer), both taken as tile points with the origin of this moment.
void record_tool_use(DragState& drag, const Pointer& pointer, int current_tool, int drawing_colour,
                     ToolTarget target) {
    const Point16 p = screen_to_tile(target.view, drag.start_x, drag.start_y);
    const Point16 q =
        screen_to_tile(target.view, static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    // In the tiled view any copy may be drawn on: the action is recorded in the
    // tile's own copy, every point moved by the same whole periods.
    const Point16 shift = tiled_shift(target.view, p);
    const float x1 = p.x - shift.x, y1 = p.y - shift.y, x2 = q.x - shift.x, y2 = q.y - shift.y;
    EditBuffer& edit = target.edit;
    switch (current_tool) {
        case TOOL_LINE:
        case TOOL_FREEFORM:
            // Drawn at once, so the new line is seen in this very frame.
            line_draw(target.frame, start_x(drag), start_y(drag), pointer.x, pointer.y,
                      drawing_colour);
            append_action(edit, drawing_colour, x1, y1, x2, y2, KIND_LINE);
            break;
        case TOOL_RECTANGLE:
            append_action(edit, drawing_colour, x1, y1, x2, y2, KIND_BOX);
            break;
        case TOOL_CIRCLE:
            append_action(edit, drawing_colour, x1, y1,
                          std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)), 0.0f,
                          KIND_CIRCLE);
            break;
        case TOOL_SQUARE:
            // Keeps the drag's horizontal direction but always extends downward.
            append_action(edit, drawing_colour, x1, y1, x2, y1 + std::fabs(x2 - x1), KIND_BOX);
            break;
        case TOOL_PAINT:
            append_action(edit, drawing_colour, x1, y1, x2, y2, KIND_FILL);
            break;
        case TOOL_PICK:
            drag.pick_requested = true;
            break;
        default:
            break;
    }
}

}  // namespace

// The freeform tool latches the other way round: with the button up every pass
// arms at the pointer; held, it records a segment in the first pass, none in the
// second (the start point is renewed there) and one in every pass after that.
ClickTarget pointer_step(DragState& drag, const Pointer& pointer, int current_tool,
                         int drawing_colour, bool over_swatch, ToolTarget target) {
    const bool pressed = pointer.left_held && !drag.left_was_held;
    drag.left_was_held = pointer.left_held;
    if (pressed && over_swatch) drag.wait_for_release = true;
    if (drag.wait_for_release) {
        if (pointer.left_held) {
            drag.armed = false;
            drag.preview_on = false;
            return ClickTarget::NONE;
        }
        drag.wait_for_release = false;
        drag.latched = false;
    }
    const bool freeform = current_tool == TOOL_FREEFORM;
    ClickTarget click = ClickTarget::NONE;
    if (pointer.left_held) {
        if (freeform) click = route_click(drag, pointer, current_tool, drawing_colour, target);
        if (!drag.latched) arm_at_pointer(drag, pointer);
        drag.latched = !freeform;
    } else {
        drag.latched = false;
        if (!freeform) click = route_click(drag, pointer, current_tool, drawing_colour, target);
        if (freeform) {
            arm_at_pointer(drag, pointer);
            drag.latched = true;
        }
    }
    if (drag.latched) drag.preview_countdown = PREVIEW_PASSES;
    drag.preview_countdown -= 1.0f;
    drag.preview_on = drag.preview_countdown > 0.0f;
    return click;
}

ClickTarget route_click(DragState& drag, const Pointer& pointer, int current_tool,
                        int drawing_colour, ToolTarget target) {
    if (!drag.armed) return ClickTarget::NONE;
    drag.armed = false;
    // Clicks in the toolbar's region go to the toolbar; those in the side panel's
    // region (the colour strip's rows included) to the side panel.
    if (in_toolbar_region(pointer.x)) return ClickTarget::TOOLBAR;
    if (in_panel_region(pointer.x, pointer.row)) return ClickTarget::PANEL;
    record_tool_use(drag, pointer, current_tool, drawing_colour, target);
    return ClickTarget::NONE;
}

void append_action(EditBuffer& edit, int drawing_colour, float x1, float y1, float x2, float y2,
                   int kind) {
    append_to_edit_buffer(edit, x1, y1, x2, y2, static_cast<float>(drawing_colour),
                          static_cast<float>(kind));
}

// The preview is drawn at screen points, as render_action's preview mode does.
void draw_preview(Surface& frame, const DragState& drag, const Pointer& pointer, int current_tool,
                  int drawing_colour) {
    if (!drag.preview_on) return;
    const int sx = start_x(drag);
    const int sy = start_y(drag);
    switch (current_tool) {
        case TOOL_LINE:
            line_draw(frame, sx, sy, pointer.x, pointer.y, drawing_colour);
            break;
        case TOOL_RECTANGLE:
            draw_action(frame, sx, sy, pointer.x, pointer.y, KIND_BOX, drawing_colour);
            break;
        case TOOL_CIRCLE: {
            // One row more than the recorded circle, and rounded down: the preview
            // may differ from the recorded circle by a pixel.
            const float dx = drag.start_x - static_cast<float>(pointer.x);
            const float dy = drag.start_y - static_cast<float>(pointer.y) - 1.0f;
            const int radius = round_half_even(std::floor(std::sqrt(dx * dx + dy * dy)));
            draw_action(frame, sx, sy, radius, 0, KIND_CIRCLE, drawing_colour);
            break;
        }
        case TOOL_SQUARE: {
            const int side = std::abs(pointer.x - sx);
            draw_action(frame, sx, sy, pointer.x, sy + side, KIND_BOX, drawing_colour);
            break;
        }
        default:
            break;
    }
}

int pick_colour(const Surface& frame, const Pointer& pointer) {
    // The frame as composed so far: background, replay and interface, not the pointer.
    return pixel_get(frame, pointer.x, pointer.y);
}
