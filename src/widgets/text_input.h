#pragma once

#include <string>

#include "platform/kit.h"

constexpr int TEXT_INPUT_MAX = 13;

// A one-line field of at most 13 characters under a prompt, drawn on the frame
// as it stands, with its own frame loop; Enter returns the text, Escape the
// empty text (so does the end of the run). The frame is given back as it was.
std::string text_input(Kit& kit, const std::string& prompt, int x, int y);
