#pragma once

#include <string>

#include "app/editor.h"

constexpr int TEXT_INPUT_MAX = 13;

// A one-line field of at most 13 characters under a prompt, with its own frame
// loop; Enter returns the text, Escape the empty text (so does the end of the run).
std::string text_input(Editor& editor, const std::string& prompt, int x, int y);
