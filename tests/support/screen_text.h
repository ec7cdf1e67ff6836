#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "gfx/font8x8.h"
#include "machine/kit.h"
#include "support/png_read.h"

// Reads back the text drawn in one colour from the top-left corner of its first
// cell, one 8x8 cell a character, against the kit's font. Pixels of any other
// colour are not looked at, so texts in other colours may overlap; a cell that
// matches no glyph reads '?', an empty one ' '.
template <typename IsInk>
std::string read_cells(int x, int y, int length, IsInk is_ink) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        std::array<uint8_t, GLYPH_SIZE> rows{};
        for (int row = 0; row < GLYPH_SIZE; ++row) {
            for (int column = 0; column < GLYPH_SIZE; ++column) {
                if (is_ink(x + i * GLYPH_SIZE + column, y + row)) {
                    rows[static_cast<std::size_t>(row)] |= static_cast<uint8_t>(0x80 >> column);
                }
            }
        }
        char found = '?';
        for (int c = FONT_FIRST; c <= FONT_LAST; ++c) {
            const uint8_t* glyph = glyph_rows(static_cast<unsigned char>(c));
            if (glyph != nullptr && std::equal(rows.begin(), rows.end(), glyph)) {
                found = static_cast<char>(c);
                break;
            }
        }
        text += found;
    }
    return text;
}

inline std::string read_text(const Surface& surface, int x, int y, int length, int colour) {
    return read_cells(x, y, length, [&](int px, int py) {
        return px >= 0 && py >= 0 && px < surface.width && py < surface.height &&
               pixel_get(surface, px, py) == colour;
    });
}

inline std::string read_text(const RgbPicture& picture, int x, int y, int length,
                             std::array<unsigned char, 3> colour) {
    return read_cells(x, y, length, [&](int px, int py) {
        return px >= 0 && py >= 0 && px < picture.width && py < picture.height &&
               picture.at(px, py) == colour;
    });
}
