#pragma once

#include <initializer_list>
#include <string_view>

#include "machine/kit.h"

// The colours and painting helpers the pictures' drawings share.

// Colours of the default palette.
constexpr int NAVY = 1;
constexpr int GREY_42 = 7;
constexpr int DARK_GREY = 8;
constexpr int LIGHT_BLUE = 9;
constexpr int LIGHT_RED = 12;
constexpr int MENU_HIGHLIGHT = 15;  // the start menu shows colour 15 as a bright blue
constexpr int BLACK = 16;           // black that is not transparent
constexpr int GREY_20 = 22;
constexpr int GREY_28 = 24;
constexpr int GREY_36 = 26;
constexpr int GREY_45 = 28;
constexpr int GREY_50 = 29;
constexpr int GREY_56 = 30;
constexpr int WHITE = 31;
constexpr int BLUE = 32;
constexpr int RED = 40;
constexpr int GREEN = 48;
constexpr int WINDOW_FRAME = 161;    // the file list window's frames and scroll bar edges
constexpr int LIST_SELECTION = 242;  // the file list's selected entry

constexpr int FACE = GREY_42;  // the buttons' face and the start menu's frame

// Paints a drawing of letters with its top-left at (x, y); '.' leaves the pixel.
// Each letter stands for a colour of the default palette (the inks in art.cpp).
void paint_art(Surface& surface, int x, int y, std::initializer_list<std::string_view> rows);
// Every empty pixel next to a painted one (diagonals too) takes the colour, so a
// shape reads over any background.
void outline(Surface& surface, int colour);
void frame_box(Surface& surface, int x1, int y1, int x2, int y2, int colour);
// Text of the kit's font with each pixel a scale x scale block.
void big_text(Surface& surface, std::string_view text, int x, int y, int scale, int colour);
int text_width(std::string_view text);
