#pragma once

#include "ui/navigation.h"

struct Editor;

// Requests between the editor's pieces: each is set in one place and served once,
// by the frame composition, in a fixed order.
struct Requests {
    // Set by Escape, F1, a closed window (dispatch_key) and the Save button
    // (serve_click); served by compose_frame through save_and_quit or save_document.
    bool quit_request = false;
    // Set with quit_request by the Save button: write without asking, stay open.
    bool silent_save = false;
    // Set by the New, Next and Previous buttons (request_navigation); served by
    // compose_frame through serve_navigation.
    TileNavigation navigation;
    // Set by the key L (dispatch_key); served by compose_frame through
    // load_background_dialog.
    bool background_request = false;
};

// Assembles one frame on layer 1 in its fixed order, serves the pending
// requests, and presents it. False when the run is over (at the frame
// boundary or inside a screen a request opened): the pass goes no further.
bool compose_frame(Editor& editor);
