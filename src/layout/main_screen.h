#pragma once

#include <array>
#include <cstddef>

#include "layout/rect.h"

// The main screen's geometry: the status strip at the top, the toolbar on the
// left, the side panel on the right, the canvas between them and the colour
// strip below. The screens that draw it, the drawing tools and the picture
// maker all read these, so a click, a tip, a highlight and a picture always
// agree on where a part lies.

// Where the toolbar's and the side panel's pictures lie on the screen (the
// pieces of BUTTON_PIECES cover them).
constexpr Rect TOOLBAR_AREA{1, 1, 24, 198};
constexpr Rect PANEL_AREA{296, 1, 319, 124};

// The canvas's area between the toolbar, the side panel and the two strips:
// the tiled view fills it, and Home centres the tile in it.
constexpr Rect CANVAS_VIEW_AREA{26, 17, 295, 173};

// The regions the pointer is over, by its x and its pointer row. They are wider
// than the pictures: x 25 already counts as the toolbar's, and every pointer row
// below PANEL_REGION_ROW as the side panel's (the colour strip lies there).
constexpr int TOOLBAR_REGION_RIGHT = 25;
constexpr int PANEL_REGION_LEFT = 296;
constexpr int PANEL_REGION_ROW = 160;

constexpr bool in_toolbar_region(int x) {
    return x <= TOOLBAR_REGION_RIGHT;
}
constexpr bool in_panel_region(int x, int row) {
    return x >= PANEL_REGION_LEFT || row > PANEL_REGION_ROW;
}
// The canvas's columns; its rows are those of the pointer's range over it.
constexpr bool in_canvas_columns(int x) {
    return x > TOOLBAR_REGION_RIGHT && x < PANEL_REGION_LEFT;
}

// The range each region keeps the pointer to, in screen pixels. Over the canvas
// the pointer cannot rise into the status strip nor go far onto the toolbar; x 25
// is already the toolbar's, whose range frees it to the left. Over the side
// panel or the colour strip it may go up to y 2. Over the toolbar it stays within
// x 2-27; at x 26 and 27 the canvas's range of the next frame frees it to the
// right.
constexpr Rect CANVAS_POINTER_RANGE{25, 20, 320, 200};
constexpr Rect PANEL_POINTER_RANGE{25, 2, 320, 200};
constexpr Rect TOOLBAR_POINTER_RANGE{2, 2, 27, 200};

// The lines that close the status strip below and the colour strip above, from
// end to end.
constexpr std::array<Rect, 2> STRIP_SEPARATORS{{{0, 16, 320, 16}, {0, 174, 320, 174}}};

// A button of the toolbar or the side panel: the rows of the pointer it answers
// in, and the box its highlight frames (drawn one pixel up and left of it).
struct ButtonPlace {
    int y_first, y_last;
    Rect highlight;
};

// Top to bottom: undo, pick colour, freeform, line, paint, rectangle, square,
// circle. The highlight drifts a row further down with every button.
constexpr std::array<ButtonPlace, 8> TOOLBAR_BUTTON_PLACES{{
    {1, 24, {2, 2, 25, 25}},
    {25, 48, {2, 27, 25, 50}},
    {49, 72, {2, 52, 25, 75}},
    {73, 96, {2, 77, 25, 99}},
    {97, 120, {2, 101, 25, 124}},
    {121, 144, {2, 126, 25, 149}},
    {145, 168, {2, 151, 25, 174}},
    {169, 192, {2, 176, 25, 198}},
}};
// The line tool's button, highlighted when the editor starts.
constexpr std::size_t LINE_BUTTON = 3;

// Top to bottom: new, next, previous, save, load. The pointer never reads a y
// below 0, so the first row holds every y below 25; the panel itself begins at
// y 1.
constexpr std::array<ButtonPlace, 5> PANEL_BUTTON_PLACES{{
    {0, 24, {297, 2, 320, 25}},
    {25, 49, {297, 27, 320, 51}},
    {50, 74, {297, 53, 320, 76}},
    {75, 98, {297, 78, 320, 100}},
    {99, 123, {297, 102, 320, 124}},
}};
// The panel's buttons answer only right of x 297: columns 296 and 297 belong to
// the panel's region but to none of its buttons.
constexpr int PANEL_BUTTONS_LEFT = 298;

// The drawing colour's number, over the canvas beside the pick-colour button.
constexpr int DRAWING_COLOUR_X = 30, DRAWING_COLOUR_Y = 40;

// The colour strip: 58 swatches a row from (25,174), 5 pixels apart, in five
// rows. Each swatch is a 6x6 box, so neighbours share their border lines.
constexpr int STRIP_LEFT = 25, STRIP_TOP = 174;
constexpr int SWATCH_STEP = 5;
constexpr int SWATCHES_PER_ROW = 58;
// The point two pixels left of and above the pointer decides which swatch it is
// over.
constexpr int HOVER_LEAD = 2;
// From this pointer row on (y 173) the highlight follows the swatch hovered,
// above it the swatch selected.
constexpr int HOVER_HIGHLIGHT_ROW = 157;
