#pragma once

#include <string>
#include <vector>

#include "gfx/colour_distance.h"
#include "machine/kit.h"

// A truecolour picture's own colours, kept so that it can be shown in another
// palette: its top-left part that the screen shows, one pixel a colour.
struct TracedColours {
    int width = 0;
    int height = 0;
    std::vector<Rgb8> pixels;
    DisplayColours mapped_with{};  // the display colours layer 4 was mapped in
};

// The background picture for tracing, kept on layer 4 for the whole run.
struct BackgroundState {
    bool background_shown = true;    // F9; set again at every document load
    bool background_loaded = false;  // a picture has been read into layer 4
    // A truecolour picture's colours (empty for an indexed one, which keeps its
    // indices); set by the dialog, read when the picture is laid.
    TracedColours traced{};
};

// The help text and the file-name field, then the picture into layer 4: a PNG,
// JPEG or BMP of any common kind. The name may end in .bmp, .png, .jpg or
// .jpeg; any other name gets ".bmp" in place of its extension, or ".png" when
// no file has that name. An indexed picture keeps its indices; a truecolour one
// takes the nearest display colours. A smaller picture lies at the top-left, a
// larger one is cut to the screen. Returns the notice to show: why a picture
// asked for could not be loaded (it then changed nothing), how a picture of
// another size was placed, or an empty text.
std::string load_background_dialog(Kit& kit, BackgroundState& background);
// After the frame was shown and cleared: the picture becomes the ground of the
// next replay, when it is loaded and shown. A truecolour picture is mapped
// again first when the display colours changed since (another document's
// palette).
void lay_background(Kit& kit, BackgroundState& background);
