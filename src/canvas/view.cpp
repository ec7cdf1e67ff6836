// Stub: to be replaced by the canvas view.
#include "canvas/view.h"

Point16 screen_to_tile(const ViewState&, float, float) { return {}; }
Point16 tile_to_screen(const ViewState&, float, float) { return {}; }
void draw_action(Surface&, int, int, int, int, int, int) {}
void render_action(Editor&, int, int, int, int, int, int, RenderMode) {}
