#pragma once

#include <array>

#include "layout/rect.h"

// The editor's own pictures and where their pieces lie. The start picture fills
// its file; the button picture (layer 2) and the small pictures (layer 3) hold
// pieces that are copied onto the screen with block_copy, colour 0 showing what
// lies beneath.

constexpr const char* START_PICTURE_FILE = "pics/tessed.bmp";
constexpr const char* BUTTON_PICTURE_FILE = "pics/toolbarg.bmp";
constexpr const char* SMALL_PICTURE_FILE = "pics/toolbar.bmp";

// A piece and the screen position of its top-left corner.
struct PieceCopy {
    Rect source;
    int x = 0;
    int y = 0;
};

// The toolbar and the side panel (TOOLBAR_AREA and PANEL_AREA of
// layout/main_screen.h), in the order of copying: a later piece covers an
// earlier one where it is not colour 0.
constexpr std::array<PieceCopy, 7> BUTTON_PIECES = {{
    {{0, 1, 23, 50}, 1, 1},
    {{0, 51, 23, 100}, 1, 51},
    {{25, 1, 48, 50}, 1, 100},
    {{25, 51, 48, 99}, 1, 150},
    {{50, 1, 76, 50}, 296, 1},  // 27 wide: the last columns fall off the screen
    {{50, 48, 76, 98}, 296, 49},
    {{75, 76, 100, 99}, 296, 101},
}};

// The start menu's upper and lower part, and the highlight of each of its four
// items, copied over the menu.
constexpr std::array<PieceCopy, 2> MENU_PIECES = {{
    {{1, 99, 197, 149}, 160, 113},
    {{1, 150, 197, 160}, 160, 164},
}};
constexpr std::array<PieceCopy, 4> MENU_HIGHLIGHT_PIECES = {{
    {{99, 0, 251, 10}, 159, 113},
    {{99, 18, 251, 26}, 159, 131},
    {{99, 33, 281, 42}, 159, 146},
    {{99, 49, 281, 60}, 159, 162},
}};

// On layer 3: the pointer, drawn with its top-left pixel where the pointer is,
// and the file list window's buttons.
constexpr Rect POINTER_PIECE = {37, 2, 48, 20};
constexpr Rect CLOSE_BUTTON_PIECE = {32, 25, 49, 38};
constexpr Rect CLOSE_BUTTON_HOVER_PIECE = {32, 39, 49, 52};  // under the pointer
constexpr Rect SCROLL_DOWN_PIECE = {33, 54, 45, 64};
constexpr Rect SCROLL_UP_PIECE = {33, 67, 45, 78};
