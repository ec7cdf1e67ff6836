#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/view.h"
#include "document/document.h"
#include "gfx/surface.h"

// The replay is sequential and deterministic: what it leaves on the frame
// depends only on the frame it finds (the cleared layer, with the background
// picture when it is laid), the actions up to the end marker, the view origin
// and whether the replay is hidden. The cache keeps that input and the picture
// it gave, so a pass whose input is the same copies the picture, and one that
// only appended actions draws just those over it. It never changes a pixel or
// the count: the frame and the number returned are those of replay_tile.
// The tiled view's wrapped picture, drawn once for a list of actions and a
// period and repeated over the canvas from here while neither changes.
struct TiledPicture {
    bool valid = false;
    int period_width = 0;
    int period_height = 0;
    std::uint64_t revision = 0;  // the EditBuffer's revision, edits and length it was drawn from
    std::uint64_t edits = 0;
    std::size_t length = 0;
    Surface picture;
    int actions = 0;  // what the view tells as drawn
};

struct ReplayCache {
    TiledPicture tiled;  // kept apart: the tiled view replays nothing onto the frame
    bool valid = false;
    Surface ground;    // the frame as the replay found it
    Surface replayed;  // the frame as the replay left it
    float origin_x = 0.0f;
    float origin_y = 0.0f;
    std::uint64_t revision = 0;  // the EditBuffer's revision the picture was drawn from
    std::size_t stopped_at = 0;  // the entry whose end marker stopped the replay
};

// replay_tile through the cache: the same frame and the same count, drawing
// only what the kept picture lacks.
int replay_tile_cached(Surface& frame, const EditBuffer& edit, const ViewState& view,
                       ReplayCache& cache);
