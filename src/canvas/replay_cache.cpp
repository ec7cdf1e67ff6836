#include "canvas/replay_cache.h"

#include "canvas/replay.h"

namespace {

// The kept picture is what the replay would draw now up to the entry it
// stopped at: the same ground, the same origin, and no change to those entries
// since. Entries appended after them are drawn on top.
bool picture_still_holds(const ReplayCache& cache, const Surface& frame, const EditBuffer& edit,
                         const ViewState& view) {
    return cache.valid && cache.revision == edit.revision && cache.origin_x == view.origin_x &&
           cache.origin_y == view.origin_y && same_pixels(frame, cache.ground);
}

}  // namespace

int replay_tile_cached(Surface& frame, const EditBuffer& edit, const ViewState& view,
                       ReplayCache& cache) {
    if (view.replay_hidden) return 0;
    // An empty tile draws nothing on any ground: nothing to look up.
    if (!edit.x1.empty() && edit.x1[0] == TILE_HEADER) return 0;
    if (picture_still_holds(cache, frame, edit, view)) {
        // With no entry drawn the kept picture is the ground the frame holds.
        if (cache.stopped_at > 0) frame.pixels = cache.replayed.pixels;
    } else {
        cache.ground = frame;
        cache.origin_x = view.origin_x;
        cache.origin_y = view.origin_y;
        cache.revision = edit.revision;
        cache.stopped_at = 0;
        cache.valid = false;
    }
    const std::size_t stopped_at = replay_entries(frame, edit, view, cache.stopped_at);
    if (!cache.valid || stopped_at != cache.stopped_at) {
        cache.replayed = frame;
        cache.stopped_at = stopped_at;
        cache.valid = true;
    }
    return static_cast<int>(stopped_at);
}
