#pragma once

#include <string>

#include "gfx/display_colours.h"

struct Surface;
struct MouseDriver;
struct KeyBuffer;
struct Kit;

// The one seam between the kit and a screen. A backend fills these in; the
// kit calls them and knows nothing else of how a frame reaches the user.
struct Display {
    void* context = nullptr;
    // Opens the screen; an empty text on success, else why it failed.
    std::string (*open)(void* context) = nullptr;
    // Shows one frame of the 320x200 screen in the 256 display colours; a
    // paced backend waits here so that at most 70 frames a second are shown.
    void (*show)(void* context, const Surface& screen, const DisplayColours& colours) = nullptr;
    // Moves what the user did since the last call into the mouse driver and the
    // key buffer; a closed window sets close_requested.
    void (*pump)(void* context, MouseDriver& mouse, KeyBuffer& keys,
                 bool& close_requested) = nullptr;
    void (*close)(void* context) = nullptr;
};

// No window at all, unpaced: for scripts and tests.
Display headless_display();
