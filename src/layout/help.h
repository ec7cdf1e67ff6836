#pragma once

#include "layout/rect.h"

// The key help over the editor: a panel across the screen, its text lines one
// under the other inside the frame strips.
constexpr Rect HELP_INNER{0, 12, 319, 187};
constexpr Rect HELP_BORDER_TOP{0, 6, 319, 11};
constexpr Rect HELP_BORDER_BOTTOM{0, 188, 319, 193};
constexpr Rect HELP_BORDER_LEFT{0, 6, 5, 193};
constexpr Rect HELP_BORDER_RIGHT{314, 6, 319, 193};
constexpr int HELP_TEXT_X = 10, HELP_FIRST_LINE_Y = 16;
constexpr int HELP_LINE_STEP = 9;
// The pointer picture's top-left lies one row above the pointer.
constexpr int HELP_POINTER_DROP = -1;
