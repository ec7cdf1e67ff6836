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
    // Told by the shell after every file it wrote: a backend whose files live in
    // a store of their own (the browser's storage) makes them last there before
    // the editor goes on. Null where the file system keeps them by itself.
    void (*persist)(void* context) = nullptr;
    // Told by the shell after every pass of the main loop: the open texture file
    // and whether it holds unsaved work, for a screen that the user can close or
    // take the file from without the editor (a browser tab). May be null.
    void (*document_state)(void* context, const std::string& texture_file, bool unsaved) = nullptr;
};

// No window at all, unpaced: for scripts and tests.
Display headless_display();
