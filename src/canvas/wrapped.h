#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "gfx/surface.h"

// A tile drawn wrapped: every action drawn into a picture of one period as if
// that picture were repeated without end, so that what crosses an edge comes
// back at the opposite one. The tiled view shows this picture repeated, and
// the verbs write it.

struct Period {
    int width = 0;
    int height = 0;
};

// "64x64" (or "64X64"): two whole numbers from 1 up, nothing else.
std::optional<Period> parse_period(std::string_view text);

// Draws the actions (six numbers each) wrapped onto the picture, whose size is
// the period: pixel (x, y) is tile point (anchor_x + x, anchor_y + y) and
// every point whole periods from it. Lines, boxes and circles land wherever a
// copy of them crosses the picture; a fill spreads across the edges. Draws onto
// what the picture holds, which is colour 0 for the tile alone.
void draw_wrapped(Surface& picture, std::span<const float> actions, int anchor_x, int anchor_y);
// The same onto a new picture of colour 0.
Surface render_wrapped(std::span<const float> actions, Period period, int anchor_x, int anchor_y);

// x modulo the period, from 0 up to it.
int wrap_into(int x, int period);
