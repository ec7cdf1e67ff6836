#pragma once

#include <string>

#include "machine/kit.h"

// The background picture for tracing, kept on layer 4 for the whole run.
struct BackgroundState {
    bool background_shown = true;    // F9; set again at every document load
    bool background_loaded = false;  // a picture has been read into layer 4
};

// The help text and the file-name field, then the picture into layer 4. Returns
// why a picture asked for could not be loaded (it then changed nothing), or an
// empty text.
std::string load_background_dialog(Kit& kit, BackgroundState& background);
// After the frame was shown and cleared: the picture becomes the ground of the
// next replay, when it is loaded and shown.
void lay_background(Kit& kit, const BackgroundState& background);
