#include "canvas/tools.h"

#include <cmath>
#include <cstdlib>

#include "canvas/view.h"
#include "ui/screen.h"

namespace {

// Clicks left of this column go to the toolbar; from PANEL_LEFT on, or below
// PANEL_ROW (in pointer rows), to the side panel and the colour strip.
constexpr int TOOLBAR_RIGHT = 26;
constexpr int PANEL_LEFT = 296;
constexpr int PANEL_ROW = 160;
constexpr float PREVIEW_PASSES = 3.0f;

int start_x(const DragState& drag) {
    return round_half_even(drag.start_x);
}
int start_y(const DragState& drag) {
    return round_half_even(drag.start_y);
}

void arm_at_pointer(Editor& editor) {
    editor.drag.start_x = static_cast<float>(editor.ui.pointer_x);
    editor.drag.start_y = static_cast<float>(editor.ui.pointer_y);
    editor.drag.armed = true;
}

// Records the finished use of the current tool from P (the press point) to Q
// (the pointer), both taken as tile points with the origin of this moment.
void record_tool_use(Editor& editor) {
    const UiState& ui = editor.ui;
    const DragState& drag = editor.drag;
    const Point16 p = screen_to_tile(editor.view, drag.start_x, drag.start_y);
    const Point16 q = screen_to_tile(editor.view, static_cast<float>(ui.pointer_x),
                                     static_cast<float>(ui.pointer_y));
    const float x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
    switch (ui.current_tool) {
        case TOOL_LINE:
        case TOOL_FREEFORM:
            // Drawn at once, so the new line is seen in this very frame.
            line_draw(editor.kit.layers[1], start_x(drag), start_y(drag), ui.pointer_x,
                      ui.pointer_y, ui.drawing_colour);
            append_action(editor, x1, y1, x2, y2, KIND_LINE);
            break;
        case TOOL_RECTANGLE:
            append_action(editor, x1, y1, x2, y2, KIND_BOX);
            break;
        case TOOL_CIRCLE:
            append_action(editor, x1, y1, std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)),
                          0.0f, KIND_CIRCLE);
            break;
        case TOOL_SQUARE:
            // Keeps the drag's horizontal direction but always extends downward.
            append_action(editor, x1, y1, x2, y1 + std::fabs(x2 - x1), KIND_BOX);
            break;
        case TOOL_PAINT:
            append_action(editor, x1, y1, x2, y2, KIND_FILL);
            break;
        case TOOL_PICK:
            editor.requests.pick_requested = true;
            break;
        default:
            break;
    }
}

}  // namespace

// The freeform tool latches the other way round: with the button up every pass
// arms at the pointer; held, it records a segment in the first pass, none in the
// second (the start point is renewed there) and one in every pass after that.
void pointer_step(Editor& editor) {
    poll_pointer(editor);
    DragState& drag = editor.drag;
    const bool freeform = editor.ui.current_tool == TOOL_FREEFORM;
    if (editor.ui.left_held) {
        if (freeform) route_click(editor);
        if (!drag.latched) arm_at_pointer(editor);
        drag.latched = !freeform;
    } else {
        drag.latched = false;
        if (!freeform) route_click(editor);
        if (freeform) {
            arm_at_pointer(editor);
            drag.latched = true;
        }
    }
    if (drag.latched) drag.preview_countdown = PREVIEW_PASSES;
    drag.preview_countdown -= 1.0f;
    drag.preview_on = drag.preview_countdown > 0.0f;
}

void route_click(Editor& editor) {
    DragState& drag = editor.drag;
    if (!drag.armed) return;
    const UiState& ui = editor.ui;
    if (ui.pointer_x < TOOLBAR_RIGHT) {
        drag.armed = false;
        toolbar_click(editor);
    } else if (ui.pointer_x >= PANEL_LEFT || ui.pointer_row > PANEL_ROW) {
        drag.armed = false;
        panel_click(editor);
    } else {
        record_tool_use(editor);
        drag.armed = false;
    }
}

void append_action(Editor& editor, float x1, float y1, float x2, float y2, int kind) {
    append_to_edit_buffer(editor.document.edit, x1, y1, x2, y2,
                          static_cast<float>(editor.ui.drawing_colour), static_cast<float>(kind));
}

void draw_preview(Editor& editor) {
    const DragState& drag = editor.drag;
    if (!drag.preview_on) return;
    const UiState& ui = editor.ui;
    const int sx = start_x(drag);
    const int sy = start_y(drag);
    const int colour = ui.drawing_colour;
    switch (ui.current_tool) {
        case TOOL_LINE:
            line_draw(editor.kit.layers[1], sx, sy, ui.pointer_x, ui.pointer_y, colour);
            break;
        case TOOL_RECTANGLE:
            render_action(editor, sx, sy, ui.pointer_x, ui.pointer_y, KIND_BOX, colour,
                          RenderMode::RENDER_PREVIEW);
            break;
        case TOOL_CIRCLE: {
            // One row more than the recorded circle, and rounded down: the preview
            // may differ from the recorded circle by a pixel.
            const float dx = drag.start_x - static_cast<float>(ui.pointer_x);
            const float dy = drag.start_y - static_cast<float>(ui.pointer_y) - 1.0f;
            const int radius = round_half_even(std::floor(std::sqrt(dx * dx + dy * dy)));
            render_action(editor, sx, sy, radius, 0, KIND_CIRCLE, colour,
                          RenderMode::RENDER_PREVIEW);
            break;
        }
        case TOOL_SQUARE: {
            const int side = std::abs(ui.pointer_x - sx);
            render_action(editor, sx, sy, ui.pointer_x, sy + side, KIND_BOX, colour,
                          RenderMode::RENDER_PREVIEW);
            break;
        }
        default:
            break;
    }
}

void pick_colour(Editor& editor) {
    // Layer 1 as composed so far: background, replay and interface, not the pointer.
    const int colour = pixel_get(editor.kit.layers[1], editor.ui.pointer_x, editor.ui.pointer_y);
    select_colour(editor, colour);
    editor.requests.pick_requested = false;
}
