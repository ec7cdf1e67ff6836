/*
 * Clears the frame, then covers an area of it with one wrapped period of the tile, repeated. The
 * picture is kept between calls under a key of period, revision, edit count and action count, so
 * the origin only decides where the copies land. Filling works from the part of the area that lies
 * on the frame, and the same wrapping arithmetic that finds the first source pixel there also
 * brings a drawn point back into the tile's own copy.
 */
#include "canvas/tiled_view.h"

#include <algorithm>
#include <cstring>

#include "canvas/tile_picture.h"
#include "canvas/wrapped.h"

int draw_tiled_view(Surface& frame, const EditBuffer& edit, const ViewState& view, const Rect& area,
                    TiledPicture& kept) {
    std::fill(frame.pixels.begin(), frame.pixels.end(), uint8_t{0});
    if (view.replay_hidden) return 0;
    // The view origin is left out of the key on purpose, since scrolling does not change the
    // picture.
    const bool same = kept.valid && kept.period_width == view.tiled_period.width &&
                      kept.period_height == view.tiled_period.height &&
                      kept.revision == edit.revision && kept.edits == edit.edits &&
                      kept.length == edit.x1.size();
    if (!same) {
        const std::vector<float> actions = edit_actions(edit);
        // Anchor (0, 0) puts tile point (0, 0) at the picture's first pixel, which lets its screen
        // position serve as the corner below.
        kept.picture = render_wrapped(actions, view.tiled_period, 0, 0);
        kept.actions = static_cast<int>(action_count(actions));
        kept.period_width = view.tiled_period.width;
        kept.period_height = view.tiled_period.height;
        kept.revision = edit.revision;
        kept.edits = edit.edits;
        kept.length = edit.x1.size();
        kept.valid = true;
    }
    const Point16 corner = tile_to_screen(view, 0.0f, 0.0f);
    fill_repeated(frame, area, kept.picture, corner.x, corner.y);
    return kept.actions;
}

void fill_repeated(Surface& frame, const Rect& area, const Surface& picture, int x, int y) {
    if (picture.width < 1 || picture.height < 1) return;
    const Rect on_frame{std::max(area.x1, 0), std::max(area.y1, 0),
                        std::min(area.x2, frame.width - 1), std::min(area.y2, frame.height - 1)};
    // Rectangles include their last column and row, hence the + 1; an area wholly off the frame
    // gives zero or less.
    const int width = on_frame.x2 - on_frame.x1 + 1;
    const int height = on_frame.y2 - on_frame.y1 + 1;
    if (width < 1 || height < 1) return;
    const auto row_at = [&frame, &on_frame](int row) {
        return frame.pixels.data() + static_cast<std::size_t>(row) * frame.width + on_frame.x1;
    };
    // With the area at column 10, the corner at 13 and a period of 8, this is wrap_into(-3, 8) =
    // 5: three pixels come from columns 5 to 7, then five from 0 to 4.
    const int first_column = wrap_into(on_frame.x1 - x, picture.width);
    const int first_row = wrap_into(on_frame.y1 - y, picture.height);
    for (int r = 0; r < std::min(height, picture.height); ++r) {
        uint8_t* row = row_at(on_frame.y1 + r);
        const uint8_t* source =
            picture.pixels.data() +
            static_cast<std::size_t>(wrap_into(first_row + r, picture.height)) * picture.width;
        // One period of the row from the area's first column, then copies of
        // what is done, each twice as long as the last.
        const int head = std::min(width, picture.width - first_column);
        std::memcpy(row, source + first_column, static_cast<std::size_t>(head));
        int done = head;
        if (done < width) {
            const int rest = std::min(width - done, first_column);
            std::memcpy(row + done, source, static_cast<std::size_t>(rest));
            done += rest;
        }
        const int period = std::min(width, picture.width);
        while (done < width) {
            // Whole periods keep the copies in phase, and copying no more than is done keeps
            // source and target apart: for width 20 and period 8, done goes 8, 16, 20.
            const int copied = std::min(done - done % period, width - done);
            std::memcpy(row + done, row, static_cast<std::size_t>(copied));
            done += copied;
        }
    }
    for (int r = picture.height; r < height; ++r) {
        std::memcpy(row_at(on_frame.y1 + r), row_at(on_frame.y1 + r - picture.height),
                    static_cast<std::size_t>(width));
    }
}

Point16 tiled_shift(const ViewState& view, Point16 first) {
    if (!view.tiled || view.tiled_period.width < 1 || view.tiled_period.height < 1) return {};
    // For x = -3 and a period of 8 the shift is -3 - 5 = -8, and subtracting it gives 5.
    return {static_cast<int16_t>(first.x - wrap_into(first.x, view.tiled_period.width)),
            static_cast<int16_t>(first.y - wrap_into(first.y, view.tiled_period.height))};
}
