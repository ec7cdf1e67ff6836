#pragma once

#include <cstdint>

#include "gfx/surface.h"

// Helpers the primitives share. Coordinates are 64-bit so that sums of
// any two int arguments cannot overflow before they are clipped.

// True when the surface has pixels for all of its width and height.
bool surface_usable(const Surface& surface);
// One pixel of a usable surface; nothing outside it.
void put_clipped(Surface& surface, int64_t x, int64_t y, uint8_t colour);
// The rectangle between two corners in either order, inclusive, clipped.
void fill_rectangle(Surface& surface, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                    uint8_t colour);

// The general midpoint ellipse, which ellipse_draw leaves only for circles of a
// moderate radius; kept callable so that the two can be compared.
void ellipse_draw_general(Surface& surface, int cx, int cy, int rx, int ry, int colour);

// Products of coordinate differences (33 bits) and squared radii (62 bits) need
// more than 64 bits.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;
