#pragma once

#include <cstdint>

#include "app/editor.h"
#include "platform/numbers.h"

enum ActionKind : int {
    KIND_LINE = 0,
    KIND_BOX = 1,     // filled; squares too
    KIND_CIRCLE = 2,  // third number the radius
    KIND_FILL = 3,    // seed at the first point
};

enum class RenderMode {
    RENDER_REPLAY,   // tile coordinates, counted
    RENDER_PREVIEW,  // screen coordinates, not counted
};

struct Point16 {
    int16_t x = 0;
    int16_t y = 0;
};

Point16 screen_to_tile(const ViewState& view, float xs, float ys);
Point16 tile_to_screen(const ViewState& view, float xt, float yt);

// Draws one action whose points are already pixels of the surface. Boxes are cut
// to columns 1..width-1 and rows 1..height-1 (column 0 and row 0 are never
// covered), so on the screen they stop at column 319 and row 199; lines,
// circles and fills are clipped by the kit at the surface's own edges. Kinds
// other than line, box, circle and fill draw nothing.
void draw_action(Surface& surface, int x1, int y1, int x2, int y2, int kind, int colour);

// Draws one action onto layer 1; in replay mode the points are tile points,
// mapped through the view origin, and the action is counted.
void render_action(Editor& editor, int x1, int y1, int x2, int y2, int kind, int colour,
                   RenderMode mode);
