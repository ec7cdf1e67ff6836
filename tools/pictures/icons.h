#pragma once

#include "machine/kit.h"

// Icons: 16x16, drawn on colour 0 and copied onto a button.
Surface icon_undo();
Surface icon_pipette();
Surface icon_pencil();
Surface icon_line();
Surface icon_bucket();
Surface icon_rectangle();
Surface icon_square();
Surface icon_circle();
Surface icon_new();
Surface icon_next();
Surface icon_previous();
Surface icon_save();
Surface icon_load();

// Colour 0 around the drawing leaves the screen as it was.
void put_icon(Surface& screen, const Surface& icon, int x, int y);
