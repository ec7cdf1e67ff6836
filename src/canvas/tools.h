#pragma once

#include "app/editor.h"

void pointer_step(Editor& editor);
void route_click(Editor& editor);
void append_action(Editor& editor, float x1, float y1, float x2, float y2, int kind);
void draw_preview(Editor& editor);
void pick_colour(Editor& editor);
