/*
 * Moves the editor from one tile to another, committing the edited tile first. A request waits in
 * TileNavigation until serve_navigation takes it, commits through commit_with_name, works out the
 * new index and opens that tile or an untitled one. store_current_tile uses the same commit with
 * STAY, so saving and stepping share the naming dialog.
 */
#include "ui/navigation.h"

#include "widgets/text_input.h"

namespace {

constexpr const char* NAME_PROMPT = "Save tile as ...";
constexpr int NAME_X = 26, NAME_Y = 90;
constexpr const char* TAKEN_LINE_1 = "A tile already exists with that";
constexpr const char* TAKEN_LINE_2 = "name";
constexpr int TAKEN_X = 32, TAKEN_Y1 = 32, TAKEN_Y2 = 40;  // rows 5 and 6, column 5

enum class Commit { STAYED, STORED, CANCELLED, ENDED };

// commit_tile, asking for a name when the untitled tile holds actions. Leaving
// the name's field with Escape stores nothing: the tile keeps its actions.
Commit commit_with_name(Kit& kit, Document& document, NavigationRequest request) {
    // NEEDS_NAME is the one result that leaves the switch; the tile is then committed by
    // commit_named_tile once a name is given.
    switch (commit_tile(document, request)) {
        case CommitResult::NOTHING:
            return Commit::STAYED;
        case CommitResult::NAVIGATE:
            return Commit::STORED;
        case CommitResult::NEEDS_NAME:
            break;
    }
    const std::optional<std::string> name = ask_tile_name(kit, document);
    // A missing name means either Escape or the end of the run, and run_over tells the two apart.
    if (!name) return run_over(kit) ? Commit::ENDED : Commit::CANCELLED;
    commit_named_tile(document, *name);
    return Commit::STORED;
}

}  // namespace

void request_navigation(TileNavigation& navigation, NavigationRequest request) {
    navigation.navigation_request = request;
    navigation.navigation_pending = true;
}

NavigationOutcome serve_navigation(Kit& kit, Document& document, TileNavigation& navigation) {
    if (!navigation.navigation_pending) return NavigationOutcome::STAYED;
    // Cleared before the commit, so a request whose naming is cancelled does not ask again on the
    // next pass.
    navigation.navigation_pending = false;
    const NavigationRequest request = navigation.navigation_request;
    const Commit commit = commit_with_name(kit, document, request);
    if (commit == Commit::ENDED) return NavigationOutcome::ENDED;
    if (commit == Commit::STAYED || commit == Commit::CANCELLED ||
        request == NavigationRequest::STAY) {
        return NavigationOutcome::STAYED;
    }
    switch (request) {
        case NavigationRequest::NEXT:
            // The stored count is read after the commit. Both directions wrap: with 3 tiles, NEXT
            // from 2 gives 3 and then 0, and PREVIOUS from 0 gives -1 and then 2.
            document.current_tile += 1;
            if (document.current_tile >= document.stored_tile_count) document.current_tile = 0;
            break;
        case NavigationRequest::PREVIOUS:
            document.current_tile -= 1;
            if (document.current_tile < 0) document.current_tile = document.stored_tile_count - 1;
            break;
        case NavigationRequest::NEW:
            // One past the last stored index: with tiles 0 to 4 stored, the new tile is number 5.
            document.current_tile = document.stored_tile_count;
            document.open_stored_tile = false;
            break;
        case NavigationRequest::STAY:
            break;
    }
    // The status strip takes the name from buffer_tile and the number from current_tile, so the
    // two must move together.
    document.buffer_tile = document.current_tile;
    if (document.open_stored_tile) {
        open_tile(document, document.current_tile);
    } else {
        new_untitled_tile(document);
    }
    return NavigationOutcome::MOVED;
}

StoreOutcome store_current_tile(Kit& kit, Document& document) {
    switch (commit_with_name(kit, document, NavigationRequest::STAY)) {
        case Commit::STAYED:
        case Commit::STORED:
            break;
        case Commit::CANCELLED:
            return StoreOutcome::CANCELLED;
        case Commit::ENDED:
            return StoreOutcome::ENDED;
    }
    return StoreOutcome::STORED;
}

std::optional<std::string> ask_tile_name(Kit& kit, const Document& document) {
    std::string name;
    for (;;) {
        // True on the first pass and after each refusal, because a taken name is cleared below.
        if (name.empty() || name == UNTITLED) {
            const std::optional<std::string> entry = text_input(kit, NAME_PROMPT, NAME_X, NAME_Y);
            if (!entry) break;  // Escape, or the end of the run
            name = *entry;
        }
        bool taken = false;
        // Entry 0 is compared even when no tile is stored: it then holds "untitled".
        const int compared = document.stored_tile_count > 0 ? document.stored_tile_count : 1;
        for (int i = 0; i < compared && !taken; ++i) taken = tile_name(document, i) == name;
        if (taken) {
            text_draw(kit.layers[LAYER_FRAME], TAKEN_LINE_1, TAKEN_X, TAKEN_Y1, COLOUR_MESSAGE);
            text_draw(kit.layers[LAYER_FRAME], TAKEN_LINE_2, TAKEN_X, TAKEN_Y2, COLOUR_MESSAGE);
            name.clear();
            continue;
        }
        // The name still meets the condition at the top of the loop, so going round again reopens
        // the field.
        if (name.empty() || name == UNTITLED) continue;
        return name;
    }
    return std::nullopt;
}
