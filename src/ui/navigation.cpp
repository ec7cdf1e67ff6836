#include "ui/navigation.h"

#include "platform/kit.h"
#include "widgets/text_input.h"

void request_navigation(Editor& editor, NavigationRequest request) {
    editor.requests.navigation_request = request;
    editor.requests.navigation_pending = true;
}

namespace {

// commit_tile, asking for a name when the untitled tile holds actions.
// False when the tile needed a name and none was given.
bool commit_with_name(Editor& editor, NavigationRequest request, bool& navigate) {
    navigate = false;
    switch (commit_tile(editor.document, request)) {
        case CommitResult::NOTHING:
            return true;
        case CommitResult::NAVIGATE:
            navigate = true;
            return true;
        case CommitResult::NEEDS_NAME:
            break;
    }
    const std::optional<std::string> name = ask_tile_name(editor);
    if (!name) return false;
    commit_named_tile(editor.document, *name);
    navigate = true;
    return true;
}

}  // namespace

void serve_navigation(Editor& editor) {
    Requests& requests = editor.requests;
    if (!requests.navigation_pending) return;
    requests.navigation_pending = false;
    const NavigationRequest request = requests.navigation_request;
    bool navigate = false;
    if (!commit_with_name(editor, request, navigate) || !navigate) return;
    if (request == NavigationRequest::LAST) return;
    Document& document = editor.document;
    switch (request) {
        case NavigationRequest::NEXT:
            document.current_tile += 1;
            if (document.current_tile >= document.stored_tile_count) document.current_tile = 0;
            break;
        case NavigationRequest::PREVIOUS:
            document.current_tile -= 1;
            if (document.current_tile < 0) document.current_tile = document.stored_tile_count - 1;
            break;
        case NavigationRequest::NEW:
            document.current_tile = document.stored_tile_count;
            document.open_new_tile = false;
            break;
        case NavigationRequest::LAST:
            break;
    }
    document.buffer_tile = document.current_tile;
    if (document.open_new_tile) {
        open_tile(document, document.current_tile);
    } else {
        new_untitled_tile(document);
    }
    editor.shell.flow = Flow::NEXT_PASS;
}

bool store_current_tile(Editor& editor) {
    bool navigate = false;
    return commit_with_name(editor, NavigationRequest::LAST, navigate);
}

std::optional<std::string> ask_tile_name(Editor& editor) {
    Document& document = editor.document;
    std::string name;
    while (!run_over(editor.kit)) {
        if (name.empty() || name == UNTITLED) {
            name = text_input(editor, "Save tile as ...", 26, 90);
            if (run_over(editor.kit)) break;
        }
        bool taken = false;
        // Entry 0 is compared even when no tile is stored: it then holds "untitled".
        const int compared = document.stored_tile_count > 0 ? document.stored_tile_count : 1;
        for (int i = 0; i < compared && !taken; ++i) taken = tile_name(document, i) == name;
        if (taken) {
            text_draw(editor.kit.layers[1], "A tile already exists with that", 32, 32, 8);
            text_draw(editor.kit.layers[1], "name", 32, 40, 8);
            name.clear();
            continue;
        }
        if (name.empty() || name == UNTITLED) continue;
        return name;
    }
    return std::nullopt;
}
