#include "ui/background.h"

// The background picture comes with the tracing work; until then the request
// is simply served (nothing is loaded) and nothing is laid under the canvas.

void load_background_dialog(Editor& editor) {
    editor.requests.background_request = false;
}

void lay_background(Editor&) {}
