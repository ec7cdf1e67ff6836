#pragma once

#include <optional>
#include <string>

#include "document/document.h"
#include "platform/kit.h"

// Stepping between tiles: the tile being edited is committed first (named
// first, when it is the untitled tile with actions), then another is opened.

enum class NavigationOutcome {
    STAYED,  // nothing moved: the request ended in the commit
    MOVED,   // another tile (stored or new) is open: the rest of the pass is skipped
    ENDED,   // the run ended while the tile's name was asked for
};

NavigationOutcome serve_navigation(Kit& kit, Document& document, NavigationRequest request);
// Commits the tile being edited with no move, before the texture file is written.
// False when the tile could not be stored (the run ended before a name was given).
bool store_current_tile(Kit& kit, Document& document);
// The naming dialog: a name that is neither empty, "untitled" nor a stored
// tile's; nothing when the run ended before one was given.
std::optional<std::string> ask_tile_name(Kit& kit, const Document& document);
