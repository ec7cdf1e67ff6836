/*
 * Compares the document's stored tile stream with slow, simple models of it. After a commit,
 * rebuilt puts the expected stream together from the old one and the edit buffer; after a tile is
 * opened, expect_opened_as_stored checks the buffer against the list that stored_tiles returns.
 * Random sessions drive both checks, and a last test replaces the stream directly, without any
 * commit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "document/document.h"

namespace {

// The store as a whole rebuild of the stream: everything before the tile, the
// tile's new record, everything after it. The indexed store must leave the
// same numbers.
ActionStream rebuilt(const ActionStream& old, const EditBuffer& edit, int index, const Box& box,
                     bool append) {
    // The old stream must contain END_MARKER, because the last copy runs one past its position.
    // When appending, the new record goes in just before that marker.
    ActionStream out;
    const std::size_t end =
        static_cast<std::size_t>(std::find(old.begin(), old.end(), END_MARKER) - old.begin());
    std::size_t h = end;
    std::size_t r = end;
    if (!append) {
        // find_tile gives the position of the index number, one behind the header, so h is the
        // header and r starts at the first number after the index.
        h = find_tile(old, index) - 1;
        r = h + 2;
        while (old[r] != TILE_HEADER && old[r] != END_MARKER) ++r;
    }
    out.insert(out.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(h));
    out.insert(out.end(), {TILE_HEADER, static_cast<float>(index)});
    for (int k = 0; k < edit.action_count; ++k) {
        const auto n = static_cast<std::size_t>(k);
        const bool circle = edit.kind[n] == static_cast<float>(KIND_CIRCLE);
        // Points are stored relative to the lower corner of the box: with minx 5, a line from x 5
        // to 12 is stored as 0 and 7. A circle has its radius in x2 and no point in x2 and y2, so
        // these stay unshifted.
        out.insert(out.end(),
                   {edit.x1[n] - box.minx, edit.y1[n] - box.miny,
                    circle ? edit.x2[n] : edit.x2[n] - box.minx,
                    circle ? edit.y2[n] : edit.y2[n] - box.miny, edit.colour[n], edit.kind[n]});
    }
    // The box keeps its unshifted coordinates, so the original position can still be worked out.
    out.insert(out.end(), {BOX_MARKER, static_cast<float>(box.minx), static_cast<float>(box.miny),
                           static_cast<float>(box.maxx), static_cast<float>(box.maxy)});
    if (append) r = end;
    out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(r),
               old.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    return out;
}

// What the open tile holds must be what a linear walk of the stream finds.
void expect_opened_as_stored(const Document& document, unsigned seed, int step) {
    // The assertions below leave only this function, not the test that calls it. Seed and step are
    // printed so that a failing session can be found again.
    const std::vector<StoredTile> tiles = stored_tiles(document.stream, document.tiles.names);
    const auto index = static_cast<std::size_t>(document.buffer_tile);
    ASSERT_LT(index, tiles.size()) << "seed " << seed << " step " << step;
    const std::span<const float> actions = tiles[index].actions;
    ASSERT_EQ(static_cast<std::size_t>(document.edit.action_count) * 6, actions.size())
        << "seed " << seed << " step " << step;
    for (std::size_t k = 0; k < actions.size() / 6; ++k) {
        // Of the six numbers of an action, the first and the last are compared.
        EXPECT_EQ(document.edit.x1[k], actions[6 * k]) << "seed " << seed << " step " << step;
        EXPECT_EQ(document.edit.kind[k], actions[6 * k + 5]) << "seed " << seed << " step " << step;
    }
}

}  // namespace

// Random sessions of drawing, undoing, stepping both ways and making new tiles:
// after every commit the stream is the one a whole rebuild gives, and every
// opened tile is the one stored under its index.
TEST(TileIndex, EveryStoreLeavesTheStreamAWholeRebuildLeaves) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        std::mt19937 random(seed);
        Document document;
        new_untitled_tile(document);
        int names = 0;
        for (int step = 0; step < 600; ++step) {
            // Of ten values, 0 to 4 draw, 5 undoes, 6 and 7 go to the next tile, 8 goes back and 9
            // starts a new tile.
            const unsigned what = random() % 10;
            if (what < 5) {
                // Gives whole numbers from -20 to 279, so boxes can have negative corners and no
                // coordinate equals a fractional marker such as .1.
                const auto c = [&random] { return static_cast<float>(random() % 300) - 20; };
                const unsigned shape = random() % 4;
                const bool circle = shape == KIND_CIRCLE;
                const auto kind = static_cast<float>(shape);
                append_to_edit_buffer(document.edit, c(), c(), circle ? 7 : c(), circle ? 0 : c(),
                                      5, kind);
                continue;
            }
            if (what == 5) {
                remove_last_from_edit_buffer(document.edit);
                continue;
            }
            const NavigationRequest request = what < 8   ? NavigationRequest::NEXT
                                              : what < 9 ? NavigationRequest::PREVIOUS
                                                         : NavigationRequest::NEW;
            // Stream, box and newness are taken before the commit, which may change the stream and
            // the stored count that they depend on.
            const ActionStream before = document.stream;
            const Box box = tile_box(document.edit);
            const bool is_new = document.buffer_tile >= document.stored_tile_count;
            const CommitResult result = commit_tile(document, request);
            // Nothing was stored, so there is no stream to compare and the same tile stays open.
            if (result == CommitResult::NOTHING) continue;
            if (result == CommitResult::NEEDS_NAME) {
                // A tile without a name is stored only by this second call, so the comparison has
                // to wait for it.
                commit_named_tile(document, std::string("t").append(std::to_string(names++)));
            }
            if (!is_new || result == CommitResult::NEEDS_NAME) {
                ASSERT_EQ(document.stream,
                          rebuilt(before, document.edit, document.buffer_tile, box, is_new))
                    << "seed " << seed << " step " << step;
            }
            const int count = document.stored_tile_count;
            int next = document.current_tile;
            if (request == NavigationRequest::NEW) {
                new_untitled_tile(document);
                continue;
            }
            // Both directions wrap round. Adding count before taking one away keeps the value from
            // going below zero: from tile 0 of 3, (0 + 3 - 1) % 3 is 2.
            next = request == NavigationRequest::NEXT ? (next + 1) % count
                                                      : (next + count - 1) % count;
            open_tile(document, next);
            expect_opened_as_stored(document, seed, step);
        }
    }
}

TEST(TileIndex, AStreamSetWholeIsIndexedAfresh) {
    Document document;
    for (int t = 0; t < 3; ++t) {
        new_untitled_tile(document);
        append_to_edit_buffer(document.edit, 1, 2, 3, 4, static_cast<float>(t), KIND_LINE);
        commit_tile(document, NavigationRequest::STAY);
        commit_named_tile(document, std::string("t").append(std::to_string(t)));
    }
    // Opens a tile while the first stream is in place, so that its tile positions have been in use
    // before the stream is replaced.
    open_tile(document, 2);
    // Another document's stream, whose tiles stand at other places.
    document.stream = {TILE_HEADER, 0, BOX_MARKER, 0, 0, 0,          0, TILE_HEADER, 1, 1,
                       1,           2, 2,          9, 0, BOX_MARKER, 0, 0,           0, 0,
                       TILE_HEADER, 2, BOX_MARKER, 0, 0, 0,          0, END_MARKER};
    // The old records are 13 numbers each, but the new tile 0 has only 7, so tile 1 now starts at
    // 7 instead of 13. A position kept from the old stream would miss it.
    open_tile(document, 1);
    ASSERT_EQ(document.edit.action_count, 1);
    // The old tile 1 had colour 1, so 9 can come only from the new stream.
    EXPECT_EQ(document.edit.colour[0], 9);
    open_tile(document, 2);
    // The old tile 2 held one line and the new one holds none, so opening it must also empty the
    // buffer.
    EXPECT_EQ(document.edit.action_count, 0);
}
