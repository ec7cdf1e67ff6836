#pragma once

#include <array>

#include "layout/picture_pieces.h"
#include "layout/rect.h"

// The file list window's parts where the window first opens, with its title bar
// at (44, 101); a dragged window moves them all by its offset.

// Eight rows of names, ten pixels apart, from the body's top-left corner.
constexpr int LIST_VISIBLE_ROWS = 8;
constexpr int LIST_ROW_HEIGHT = 10;
constexpr int LIST_ROW_X = 50, LIST_ROW_Y = 115;

// What the window draws, edges included.
constexpr Rect LIST_BODY{50, 115, 160, 192};
constexpr Rect LIST_LEFT_FRAME{44, 115, 49, 192};
constexpr Rect LIST_RIGHT_FRAME{155, 115, 160, 192};
constexpr Rect LIST_TITLE_BAR{44, 101, 160, 114};  // a press here drags the window
constexpr Rect LIST_BOTTOM_FRAME{44, 192, 160, 197};
// The two lines beside the scroll buttons.
constexpr std::array<Rect, 2> LIST_SCROLL_BAR_EDGES{{{144, 114, 144, 185}, {155, 114, 155, 185}}};

// The pointer's zones. A press anywhere on the close button closes; the hover
// and the scroll buttons answer only strictly inside, their edges excluded.
constexpr Rect LIST_CLOSE_BUTTON{143, 101, 160, 114};
constexpr Rect LIST_SCROLL_DOWN_BUTTON{144, 181, 156, 191};
constexpr Rect LIST_SCROLL_UP_BUTTON{144, 115, 156, 125};
// A row is hovered strictly inside x 50-145 and its ten rows; a click chooses
// strictly inside x 50-144, from y 114 to the last row shown (y 191 with all
// eight rows full).
constexpr int LIST_ROW_ZONE_X1 = 50, LIST_ROW_HOVER_X2 = 145, LIST_ROW_CLICK_X2 = 144;
constexpr int LIST_CLICK_Y1 = 114, LIST_CLICK_FULL_Y2 = 191;

// The buttons' pictures on layer 3, with the top-left each lands at.
constexpr PieceCopy LIST_CLOSE_PICTURE{CLOSE_BUTTON_PIECE, 143, 101};
constexpr PieceCopy LIST_CLOSE_HOVER_PICTURE{CLOSE_BUTTON_HOVER_PIECE, 143, 101};
constexpr PieceCopy LIST_SCROLL_DOWN_PICTURE{SCROLL_DOWN_PIECE, 144, 181};
constexpr PieceCopy LIST_SCROLL_UP_PICTURE{SCROLL_UP_PIECE, 144, 115};
