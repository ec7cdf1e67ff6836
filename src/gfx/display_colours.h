#pragma once

#include <array>
#include <cstdint>

// The 256 colours of the screen, as the VGA colour registers held them: red,
// green and blue levels 0-63 for each palette index.

struct DisplayColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const DisplayColour&) const = default;
};
using DisplayColours = std::array<DisplayColour, 256>;

// A level of the colour converter as an 8-bit channel: only the low 6 bits count.
inline uint8_t channel_from_level(int level) {
    const int v = level & 63;
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// The palette indices the interface draws in, by what they mean.
constexpr int COLOUR_TRANSPARENT = 0;  // block copies skip it
constexpr int COLOUR_COUNT_TEXT = 3;   // the drawn-action count
constexpr int COLOUR_SEPARATOR = 4;    // the status strip's and colour strip's lines
constexpr int COLOUR_MESSAGE = 8;      // messages on the 8x8 grid
constexpr int COLOUR_SELECTED = 9;     // the selected answer, the pointer coordinates
constexpr int COLOUR_HIGHLIGHT = 10;   // the drawing colour's number, the swatch highlight
constexpr int COLOUR_TOOL_FRAME = 14;  // the frame around the highlighted button
constexpr int COLOUR_TEXT = 15;        // texts and prompts; also the first drawing colour
constexpr int COLOUR_SWATCH_GRID = 34;
constexpr int COLOUR_PANEL_BORDER = 24;  // the dialogs' 6-pixel frame strips
constexpr int COLOUR_PANEL = 245;        // the dialogs' inner panel
