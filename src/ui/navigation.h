#pragma once

#include <optional>
#include <string>

#include "document/document.h"
#include "machine/kit.h"

// Stepping between tiles: the tile being edited is committed first (named
// first, when it is the untitled tile with actions), then another is opened.

// The side panel's request to step between tiles. Set by request_navigation (the
// New, Next and Previous buttons); served once, in the frame composition, by
// serve_navigation. A click is served in the frame it was made in, so at most one
// request is ever pending.
struct TileNavigation {
    bool navigation_pending = false;
    NavigationRequest navigation_request = NavigationRequest::STAY;
};

void request_navigation(TileNavigation& navigation, NavigationRequest request);

enum class NavigationOutcome {
    STAYED,  // nothing moved: the request ended in the commit, or the name was not given
    MOVED,   // another tile (stored or new) is open: the rest of the pass is skipped
    ENDED,   // the run ended while the tile's name was asked for
};

// Nothing unless a request is pending; then the request is cleared, the tile is
// committed, and unless the commit ended the request another tile is opened.
NavigationOutcome serve_navigation(Kit& kit, Document& document, TileNavigation& navigation);
enum class StoreOutcome {
    STORED,     // the tile is in the document, or there was nothing to store
    CANCELLED,  // the untitled tile's name was not given (Escape): nothing stored
    ENDED,      // the run ended while the name was asked for
};

// Commits the tile being edited with no move, before the texture file is written.
StoreOutcome store_current_tile(Kit& kit, Document& document);
// The naming dialog: a name that is neither empty, "untitled" nor a stored
// tile's; nothing when the field was left with Escape or the run ended before
// one was given. An empty name only asks again.
std::optional<std::string> ask_tile_name(Kit& kit, const Document& document);
