#pragma once

#include <optional>
#include <string>

#include "app/editor.h"

// The start menu: lets the user choose the texture file to load. `reason`, when
// not empty, says why a choice is needed (a file that could not be read).
// Returns the chosen name; nothing when the program is to end (Escape, or no
// way to choose), in which case the run has been shut down.
std::optional<std::string> choose_texture_file(Editor& editor, const std::string& reason);
