#pragma once

#include "canvas/view.h"
#include "document/document.h"
#include "layout/rect.h"

// Home: the view moves (as scrolling does, stopping any glide) so that the
// tile's picture is centred in the area, or on an axis where it is larger than
// the area, begins at the area's edge. An empty tile puts tile point (0, 0) at
// the area's top-left. The origin is whole pixels afterwards.
void bring_tile_into_view(ViewState& view, const EditBuffer& edit, const Rect& area);
