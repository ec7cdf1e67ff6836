#pragma once

#include <string>

#include "platform/display_colours.h"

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

// The one frame boundary, which every frame loop passes: a shown frame puts
// layer 0 on the screen, then the user's input, the signals and the input
// script's next lines are taken. A pass that ends without a frame of its own
// (a move to another tile abandons it) passes with NOT_SHOWN: the window's
// input and the signals are still taken, so that no state can go round without
// answering them. The answer is whether the run goes on; once it is over,
// nothing more is shown or taken, and every loop leaves on that answer.
enum class FrameKind { SHOWN, NOT_SHOWN };
bool frame_boundary(Kit& kit, FrameKind kind = FrameKind::SHOWN);
