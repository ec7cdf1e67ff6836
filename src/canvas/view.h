#pragma once

#include <cstdint>

#include "canvas/wrapped.h"
#include "document/document.h"
#include "gfx/display_colours.h"
#include "gfx/numbers.h"
#include "gfx/surface.h"

// The canvas is the whole screen seen through a movable view origin: tile point
// (0, 0) is shown at screen point (origin_x, origin_y), one tile pixel a screen
// pixel.

enum class ScrollMode { INERTIAL, STEP };

// The view of the tile and its scrolling. Set by the key commands and their
// inertia; read by every drawing of the tile and every recorded point.
struct ViewState {
    float origin_x = 1.0f;
    float origin_y = 1.0f;
    float velocity_x = 0.0f;  // pixels a pass, decaying
    float velocity_y = 0.0f;
    ScrollMode scroll_mode = ScrollMode::INERTIAL;
    bool replay_hidden = false;  // F8: the tile's actions are not replayed
    // F6: the tile is shown wrapped at tiled_period and repeated over the canvas,
    // and drawn on modulo the period. The period stays when the view goes off:
    // it is the one an empty answer takes next time (0x0 before the first).
    bool tiled = false;
    Period tiled_period;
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

// Draws one action onto the frame; in replay mode the points are tile points,
// mapped through the view origin (a circle's radius is not mapped).
void render_action(Surface& frame, const ViewState& view, int x1, int y1, int x2, int y2, int kind,
                   int colour, RenderMode mode);
