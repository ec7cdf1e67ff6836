// Stub: to be replaced by the drawing tools.
#include "canvas/tools.h"

void pointer_step(Editor&) {}
void route_click(Editor&) {}
void append_action(Editor&, float, float, float, float, int) {}
void draw_preview(Editor&) {}
void pick_colour(Editor&) {}
