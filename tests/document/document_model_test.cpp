/*
 * Checks how tiles move between the edit buffer and the document's number stream.
 * new_untitled_tile or open_tile sets up the buffer, append_to_edit_buffer adds actions, and
 * commit_tile writes a stored tile back or answers NEEDS_NAME for a new one, which
 * commit_named_tile then stores. In the stream a tile is a header, its index, six numbers for each
 * action, a box marker and four box numbers, and one end marker closes the whole. document_with
 * goes through these steps to give a test its starting document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"

namespace {

struct Action {
    float x1, y1, x2, y2, colour, kind;
};

void put(Document& document, const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        append_to_edit_buffer(document.edit, a.x1, a.y1, a.x2, a.y2, a.colour, a.kind);
    }
}

// A document holding the named tiles, each stored from the given actions.
Document document_with(const std::vector<std::vector<Action>>& tiles) {
    Document document;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        new_untitled_tile(document);
        put(document, tiles[i]);
        // The first commit just reports that a name is wanted; the call after it stores the tile.
        // This is an EXPECT because an ASSERT returns without a value, which a function returning
        // a Document does not allow.
        EXPECT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NEEDS_NAME);
        commit_named_tile(document, std::string("tile").append(std::to_string(i)));
    }
    return document;
}

}  // namespace

TEST(DocumentModel, StoringShiftsTheTileToItsBoxCorner) {
    Document document = document_with({{{12, 35, 80, 30, 15, 0}, {20, 60, 30, 40, 4, 1}}});
    // The box of both actions runs from (12, 30) to (80, 60), and its top left corner is taken off
    // each point: (12, 35) becomes (0, 5), 80 becomes 68 and (20, 60) becomes (8, 30). The box
    // numbers keep the original place.
    const ActionStream expected{TILE_HEADER, 0,  0, 5, 68,         0,  15, 0,  8,  30,
                                18,          10, 4, 1, BOX_MARKER, 12, 30, 80, 60, END_MARKER};
    EXPECT_EQ(document.stream, expected);
    EXPECT_EQ(document.stored_tile_count, 1);
    EXPECT_FALSE(document.empty_document);
    EXPECT_EQ(tile_name(document, 0), "tile0");
}

TEST(DocumentModel, TileBoxFollowsTheRules) {
    struct Case {
        const char* what;
        std::vector<Action> actions;
        Box box;
    };
    // The last number of an action is its kind: 0 a line, 1 a box, 2 a circle. The circle's x
    // range is 40 - 5 to 40 + 5, but its y range is taken from y1 and y2, 40 and 0, so it ends at
    // the centre's row.
    const std::vector<Case> cases{
        {"a line drawn upwards takes its y2 as the top",
         {{10, 50, 20, 30, 1, 0}},
         {10, 30, 20, 50}},
        {"a circle's y2 of 0 takes part, its radius only in x",
         {{40, 40, 5, 0, 1, 2}},
         {35, 0, 45, 40}},
        {"an empty tile starts from the end marker", {}, {0, 0, 0, 0}},
        {"values round half to even", {{2.5f, 3.5f, 7.5f, 8.5f, 1, 1}}, {2, 4, 8, 8}},
    };
    for (const Case& c : cases) {
        EditBuffer edit;
        for (const Action& a : c.actions) {
            append_to_edit_buffer(edit, a.x1, a.y1, a.x2, a.y2, a.colour, a.kind);
        }
        const Box box = tile_box(edit);
        EXPECT_EQ(box.minx, c.box.minx) << c.what;
        EXPECT_EQ(box.miny, c.box.miny) << c.what;
        EXPECT_EQ(box.maxx, c.box.maxx) << c.what;
        EXPECT_EQ(box.maxy, c.box.maxy) << c.what;
    }
}

TEST(DocumentModel, OpeningAndCommittingUnchangedOnlyRewritesTheBox) {
    Document document = document_with({{{12, 35, 22, 30, 15, 0}}});
    open_tile(document, 0);
    ASSERT_EQ(document.edit.action_count, 1);
    // TILE_HEADER in x1 of the slot after the last action marks the end of the buffer.
    EXPECT_EQ(document.edit.x1[1], TILE_HEADER);
    EXPECT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NAVIGATE);
    // Opening gives the actions as stored, already counted from the corner. Their numbers
    // therefore stay the same, while the new box starts at (0, 0) and the former place (12, 30) is
    // gone.
    const ActionStream expected{TILE_HEADER, 0,          0, 5, 10, 0, 15,
                                0,           BOX_MARKER, 0, 0, 10, 5, END_MARKER};
    EXPECT_EQ(document.stream, expected);
}

TEST(DocumentModel, CommittingTheLastOfSeveralTilesInPlaceKeepsTheStreamWellFormed) {
    Document document = document_with({{{1, 1, 2, 2, 1, 0}}, {{5, 5, 6, 6, 2, 0}}});
    open_tile(document, 1);
    put(document, {{0, 0, 3, 3, 9, 1}});
    EXPECT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NAVIGATE);
    // The added box reaches (3, 3), so tile 1 now has the box 0, 0, 3, 3. The 13 numbers of tile 0
    // must stay as they were, and the end marker must follow the longer tile.
    const ActionStream expected{
        TILE_HEADER, 0, 0, 0, 1, 1, 1, 0, BOX_MARKER, 1, 1, 2, 2, TILE_HEADER, 1, 0, 0, 1, 1,
        2,           0, 0, 0, 3, 3, 9, 1, BOX_MARKER, 0, 0, 3, 3, END_MARKER};
    EXPECT_EQ(document.stream, expected);

    // Storing one more tile shows that the rewritten stream can still be appended to.
    new_untitled_tile(document);
    EXPECT_EQ(document.buffer_tile, 2);
    put(document, {{7, 8, 9, 10, 3, 0}});
    ASSERT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NEEDS_NAME);
    commit_named_tile(document, "third");
    open_tile(document, 2);
    ASSERT_EQ(document.edit.action_count, 1);
    EXPECT_EQ(document.edit.x1[0], 0);
    EXPECT_EQ(document.edit.y2[0], 2);
    EXPECT_EQ(document.stream.back(), END_MARKER);
}

TEST(DocumentModel, CommitRequestsThatDoNothing) {
    Document empty;
    new_untitled_tile(empty);
    EXPECT_EQ(commit_tile(empty, NavigationRequest::NEXT), CommitResult::NOTHING);
    EXPECT_EQ(commit_tile(empty, NavigationRequest::PREVIOUS), CommitResult::NOTHING);
    EXPECT_EQ(commit_tile(empty, NavigationRequest::NEW), CommitResult::NOTHING);
    // STAY answers NAVIGATE where the three moves answer NOTHING, yet it stores no tile either:
    // the stream is still just its end marker.
    EXPECT_EQ(commit_tile(empty, NavigationRequest::STAY), CommitResult::NAVIGATE);
    EXPECT_EQ(empty.stream, ActionStream{END_MARKER});

    Document one = document_with({{{1, 1, 2, 2, 1, 0}}});
    new_untitled_tile(one);
    EXPECT_EQ(commit_tile(one, NavigationRequest::NEXT), CommitResult::NAVIGATE)
        << "an empty untitled tile stores nothing but lets the navigation go on";
    EXPECT_EQ(one.stored_tile_count, 1);
}

TEST(DocumentModel, AnEmptyNamedTileIsStoredWithoutActions) {
    Document document = document_with({{{4, 6, 9, 8, 1, 0}}});
    open_tile(document, 0);
    // The buffer's length is held both as a count and as a marker, so both are set to empty it.
    document.edit.action_count = 0;
    document.edit.x1[0] = TILE_HEADER;
    commit_tile(document, NavigationRequest::STAY);
    // Header, index, box marker, four box numbers and end marker make 8. Stopping here on another
    // size also protects the indexing below.
    ASSERT_EQ(document.stream.size(), 8u);
    EXPECT_EQ(document.stream[2], BOX_MARKER);
    EXPECT_EQ(document.stream[3], 0);  // minx
    EXPECT_EQ(document.stream[5], 0);  // maxx
}

// The name alone must not decide whether a tile is new. This one is called UNTITLED but has its
// place in the stream, so the commit may neither ask for a name nor append a second copy.
TEST(DocumentModel, AStoredTileNamedUntitledIsStoredInPlaceNotAppendedAgain) {
    Document document = document_with({{{1, 1, 2, 2, 1, 0}}});
    set_tile_name(document, 0, UNTITLED);
    open_tile(document, 0);
    EXPECT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NAVIGATE);
    EXPECT_EQ(document.stored_tile_count, 1);
}

TEST(DocumentModel, StorageGrowsPastTheOldLimits) {
    Document document;
    // 260 tiles pass 256 and the 33000 actions below pass 32767, so an index kept in 8 bits or in
    // a signed 16-bit number would wrap.
    for (int t = 0; t < 260; ++t) {
        new_untitled_tile(document);
        append_to_edit_buffer(document.edit, 1, 1, 2, 2, 1, 0);
        commit_named_tile(document, std::string("t").append(std::to_string(t)));
    }
    new_untitled_tile(document);
    for (int i = 0; i < 33000; ++i) append_to_edit_buffer(document.edit, i % 300, 5, 7, 9, 1, 0);
    EXPECT_EQ(document.edit.action_count, 33000);
    EXPECT_EQ(document.edit.x1[33000], TILE_HEADER);
    commit_named_tile(document, "big");
    EXPECT_EQ(document.stored_tile_count, 261);
    // Opening a small tile before the big one shows that the count goes down and up again with the
    // tile.
    open_tile(document, 259);
    EXPECT_EQ(document.edit.action_count, 1);
    open_tile(document, 260);
    EXPECT_EQ(document.edit.action_count, 33000);
    EXPECT_EQ(tile_name(document, 260), "big");
}

TEST(DocumentModel, StoredTilesSeeEveryTileAsOpeningItDoes) {
    // A fill, a circle and a tile of two actions: what the walk lists is what
    // open_tile puts in the buffer, with the stored box.
    Document document = document_with({{{5, 6, 5, 6, 2, 3}},
                                       {{40, 40, 5, 0, 1, 2}},
                                       {{12, 35, 80, 30, 15, 0}, {20, 60, 30, 40, 4, 1}}});
    const std::vector<StoredTile> tiles = stored_tiles(document.stream, document.tiles.names);
    ASSERT_EQ(tiles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const StoredTile& tile = tiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(tile.index, i);
        EXPECT_EQ(tile.name, "tile" + std::to_string(i));
        open_tile(document, i);
        const EditBuffer& edit = document.edit;
        // Checked before the slices below, which would run past tile.actions if it held fewer than
        // six numbers for each action.
        ASSERT_EQ(tile.actions.size(), 6u * static_cast<std::size_t>(edit.action_count)) << i;
        for (std::size_t k = 0; k < static_cast<std::size_t>(edit.action_count); ++k) {
            const std::vector<float> opened{edit.x1[k], edit.y1[k],     edit.x2[k],
                                            edit.y2[k], edit.colour[k], edit.kind[k]};
            const std::vector<float> listed(tile.actions.begin() + 6 * k,
                                            tile.actions.begin() + 6 * k + 6);
            EXPECT_EQ(listed, opened) << "tile " << i << " action " << k;
        }
    }
    // The listed box keeps the place the tile was drawn at, while the listed actions are counted
    // from its corner.
    EXPECT_EQ(tiles[2].box.minx, 12);
    EXPECT_EQ(tiles[2].box.miny, 30);
    EXPECT_EQ(tiles[2].box.maxx, 80);
    EXPECT_EQ(tiles[2].box.maxy, 60);
    // Names the table does not hold are empty, not read past its end.
    EXPECT_EQ(stored_tiles(document.stream, {}).at(1).name, "");
}
