#pragma once

#include "layout/rect.h"

// The "Save changes ?" prompt over the editor's frame: where its texts stand
// and the zones where the pointer chooses an answer (edges included).

constexpr int QUESTION_X = 70, QUESTION_Y = 70;
constexpr int YES_X = 115, NO_X = 175, ANSWER_Y = 90;

constexpr Rect YES_ZONE{114, 73, 153, 82};
constexpr Rect NO_ZONE{175, 73, 206, 82};

// The pointer picture is drawn this much lower than the pointer's y, one row
// less than in the editor.
constexpr int PROMPT_POINTER_DROP = 14;
