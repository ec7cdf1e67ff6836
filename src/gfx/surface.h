#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A picture of 8-bit palette indices and the primitives that draw on it. The
// primitives work on a Surface of any size (a layer of the screen is a 320x200
// one), and every one of them stays inside its surfaces whatever its arguments.

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row by row
};

Surface make_surface(int width, int height);
// True when both have the same size and the same pixels.
bool same_pixels(const Surface& a, const Surface& b);

// Primitives. Coordinates are pixels of the surface; colours are palette indices.
void pixel_put(Surface& surface, int x, int y, int colour);
// The pixel's colour, or 0 outside the surface.
int pixel_get(const Surface& surface, int x, int y);
// Bresenham line, both end points drawn, each pixel clipped.
void line_draw(Surface& surface, int x1, int y1, int x2, int y2, int colour);
// Filled rectangle x1..x2 by y1..y2 inclusive (corners in either order), clipped.
void box_draw(Surface& surface, int x1, int y1, int x2, int y2, int colour);
// Midpoint ellipse outline, each pixel clipped; a radius of 0 gives a line (both 0:
// one pixel), a negative radius counts as its size.
void ellipse_draw(Surface& surface, int cx, int cy, int rx, int ry, int colour);
// The 4-connected region of the seed's colour takes the colour; nothing when the
// seed already has it or lies outside the surface.
void fill_area(Surface& surface, int x, int y, int colour);
// The same on the surface seen as repeated without end in both directions: the
// region goes on across an edge at the opposite one. The seed is taken modulo
// the surface's size.
void fill_area_wrapped(Surface& surface, int x, int y, int colour);
// The inclusive source rectangle (corners in either order) lands with its top-left
// at (x, y); colour 0 is skipped; source and destination both clipped, a clipped
// source pixel keeping its place; the same surface: nothing.
void block_copy(const Surface& source, int x1, int y1, int x2, int y2, Surface& destination, int x,
                int y);
// 8x8 character cells from (x, y); only glyph pixels are painted, clipped. A
// character outside 32-126 paints nothing but takes its cell.
void text_draw(Surface& surface, std::string_view text, int x, int y, int colour);
