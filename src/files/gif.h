#pragma once

#include <optional>
#include <string>

#include "files/atomic_write.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

struct GifFileType;

// An animated GIF made frame by frame, in memory, from surfaces of palette
// indices: the pixels are the indices already, and the palette is the 256
// display colours converted as the display converts them, so nothing is
// quantised. It loops for ever.
struct GifAnimationOptions {
    int width = 1;  // of every frame, before the scale
    int height = 1;
    int scale = 1;                   // every pixel becomes a scale x scale block
    std::optional<int> transparent;  // this palette index is fully transparent
};

struct GifAnimation {
    GifAnimationOptions options;
    DisplayColours colours{};
    std::string bytes;               // the file so far
    std::string error;               // set once something failed; nothing more is added then
    GifFileType* encoder = nullptr;  // giflib's, open from the first frame to finish_gif
};

// Starts the file with its palette; a failure is kept in `error`. Every
// animation started is ended by finish_gif, failed or not.
GifAnimation start_gif(const GifAnimationOptions& options, const DisplayColours& colours);
// One frame, shown for the delay in hundredths of a second; the surface must
// be options.width x options.height. False once anything failed.
bool add_gif_frame(GifAnimation& animation, const Surface& frame, int delay_centiseconds);
// Ends the file and writes it at path as write_new_output writes; the error
// names the file.
WriteResult finish_gif(GifAnimation& animation, const std::string& path);
