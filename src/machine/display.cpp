/*
 * Builds a display whose open succeeds and whose other callbacks stay null.
 */
#include "machine/display.h"

namespace {

std::string open_nothing(void*) {
    return {};
}

}  // namespace

Display headless_display() {
    Display display;
    display.open = open_nothing;
    return display;
}
