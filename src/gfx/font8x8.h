#pragma once

#include <cstdint>

// Our own 8x8 font for the printable characters 32-126.

constexpr int GLYPH_SIZE = 8;
constexpr int FONT_FIRST = 32;
constexpr int FONT_LAST = 126;

// The eight rows of the character's glyph, top row first, bit 7 the leftmost
// pixel; nullptr for a character that has no glyph.
const uint8_t* glyph_rows(unsigned char character);
