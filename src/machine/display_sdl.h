#pragma once

#include <cstdint>
#include <vector>

#include "machine/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct SdlOptions {
    int scale = 0;  // 0: the largest whole factor that fits the desktop, at most 4
    bool fullscreen = false;
};

// The SDL handles of the window; a plain record the backend's functions share.
struct SdlWindow {
    SdlOptions options;
    bool started = false;  // SDL's video is initialised
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int scale = 1;  // the factor asked for; a full screen may show a larger one
    unsigned long long last_present_ns = 0;
    int late_releases = 0;  // buttons pressed and released within one pump, released at the next
    // What the window shows now: a frame that shows the same again is not
    // uploaded and presented, so that an idle editor rests.
    std::vector<uint8_t> shown_pixels;
    DisplayColours shown_colours{};
    bool must_present = true;  // exposed, resized or not yet shown
};

// A Display that shows frames in an SDL2 window over `window`. In a full
// screen the picture is centred at the largest whole factor that fits (the
// one asked for, when it fits).
Display sdl_display(SdlWindow& window, const SdlOptions& options);
