#pragma once

#include <string>

#include "gfx/display_colours.h"

struct Surface;
struct MouseDriver;
struct KeyBuffer;
struct Kit;

// The one seam between the machine and a screen: a window, no window at all,
// or a test's own. The program's entry picks a backend, which fills these in
// and keeps its own state behind `context`; gfx_init opens it, the frame
// boundary alone shows frames and pumps input through it, and gfx_shutdown
// closes it. Nothing else knows how a frame reaches the user.
struct Display {
    void* context = nullptr;  // the backend's own record, passed back to each call
    // Opens the screen; an empty text on success, else why it failed. Called by gfx_init.
    std::string (*open)(void* context) = nullptr;
    // Shows one frame of the 320x200 screen in the 256 display colours; a
    // paced backend waits here so that at most 70 frames a second are shown.
    // Called by the frame boundary for a frame shown.
    void (*show)(void* context, const Surface& screen, const DisplayColours& colours) = nullptr;
    // Moves what the user did since the last call into the mouse driver and the
    // key buffer; a closed window sets close_requested. Called by the frame
    // boundary at every pass, shown or not.
    void (*pump)(void* context, MouseDriver& mouse, KeyBuffer& keys,
                 bool& close_requested) = nullptr;
    void (*close)(void* context) = nullptr;  // called by gfx_shutdown after a successful open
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
