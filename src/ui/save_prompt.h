#pragma once

#include "canvas/tools.h"
#include "machine/kit.h"

enum class PromptAnswer { YES, NO, CANCELLED };

// "Save changes ?" on the frame as composed so far; YES is preselected. Its
// first frame's hover tests see the editor's pointer (x and pointer row).
// CANCELLED after Escape (the key after it is dropped too), or when the run ends.
PromptAnswer ask_save_changes(Kit& kit, const Pointer& editor_pointer);
