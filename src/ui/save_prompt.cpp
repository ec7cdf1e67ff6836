#include "ui/save_prompt.h"

void ask_save_changes(Editor& editor) { editor.shell.prompt_answer = "no"; }
