#pragma once

#include <optional>
#include <string>

#include "app/editor.h"

void request_navigation(Editor& editor, NavigationRequest request);
// Serves a pending navigation request; when it moved to another tile the rest
// of the pass is abandoned (flow NEXT_PASS).
void serve_navigation(Editor& editor);
// Commits the tile being edited with no move, before the texture file is written.
// False when the tile could not be stored (no name was given).
bool store_current_tile(Editor& editor);
// The naming dialog: a name that is neither empty, "untitled" nor a stored
// tile's; nothing when the run ended before one was given.
std::optional<std::string> ask_tile_name(Editor& editor);
