#include "ui/navigation.h"

void request_navigation(Editor& editor, NavigationRequest request) {
    editor.requests.navigation_request = request;
    editor.requests.navigation_pending = true;
}
void serve_navigation(Editor&) {}
bool store_current_tile(Editor&) { return true; }
std::optional<std::string> ask_tile_name(Editor&) { return std::nullopt; }
