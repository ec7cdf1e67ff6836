#pragma once

#include <optional>
#include <string>

#include "machine/kit.h"

constexpr int TEXT_INPUT_MAX = 13;

// What a closed window does while the field asks: the editor's fields keep the
// request for the editor, which asks to save once it runs again; a field of the
// start menu gives way at once, since closing the window there ends the program.
enum class OnWindowClose { KEEP_ASKING, GIVE_WAY };

// A one-line field of at most 13 characters under a prompt, drawn on the frame
// as it stands, with its own frame loop; Enter returns the text (empty when
// nothing was typed), Escape nothing, so a caller can tell leaving the field
// from entering an empty name (the end of the run, and a closed window where the
// field gives way, also give nothing). The frame is given back as it was.
std::optional<std::string> text_input(Kit& kit, const std::string& prompt, int x, int y,
                                      OnWindowClose on_close = OnWindowClose::KEEP_ASKING);
