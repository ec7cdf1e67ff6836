#pragma once

#include "app/editor.h"

// The main screen: status strip, toolbar, side panel, colour strip, pointer.
void poll_pointer(Editor& editor);
void draw_status_strip(Editor& editor);
void draw_buttons(Editor& editor);
void draw_colour_strip(Editor& editor);
void select_colour(Editor& editor, int colour);
void next_colour(Editor& editor);
void previous_colour(Editor& editor);
void draw_pointer(Editor& editor);
void toolbar_click(Editor& editor);
void panel_click(Editor& editor);
