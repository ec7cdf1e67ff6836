#pragma once

#include "app/editor.h"

// "Save changes ?": sets prompt_answer, or prompt_cancelled with quit_request cleared.
void ask_save_changes(Editor& editor);
