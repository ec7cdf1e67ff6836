#pragma once

#include "canvas/replay_cache.h"
#include "canvas/view.h"
#include "document/document.h"
#include "gfx/surface.h"
#include "layout/rect.h"

// The tiled view: the tile drawn wrapped at the view's period, and that picture
// repeated edge to edge over the canvas area, the copy whose top-left is tile
// point (0, 0) at the view origin. Nothing else is shown in the area (no
// background picture); F8 leaves it empty.

// The periods the view takes: larger pictures are drawn too slowly to follow
// the pointer.
constexpr int MAX_TILED_SIDE = 4096;

// Draws the view into the frame in place of the replay: the frame is cleared
// and the area filled. Returns how many actions were drawn (every entry
// counts, as in the replay). The wrapped picture is drawn again only when the
// actions or the period changed since `kept` was drawn; a scroll only moves
// where its copies land.
int draw_tiled_view(Surface& frame, const EditBuffer& edit, const ViewState& view, const Rect& area,
                    TiledPicture& kept);
// Fills the area with the picture repeated, its pixel (0, 0) at (x, y) and at
// every whole period from it: one row of the picture's rows in copies that
// double, then every further row copied from the one a period above.
void fill_repeated(Surface& frame, const Rect& area, const Surface& picture, int x, int y);

// The whole periods that move a drawn action's first point (a tile point) into
// the tile's own copy; every point of the action moves by them. None while the
// view is off.
Point16 tiled_shift(const ViewState& view, Point16 first);
