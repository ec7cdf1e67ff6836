/*
 * Checks where the view origin lands when a tile is brought into view, and when undone actions
 * stop being available for redo. Both work on plain structs, with no editor or display.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "canvas/bring_into_view.h"
#include "layout/main_screen.h"

TEST(BringIntoView, TheTilesPictureIsCentredOrStartsAtTheAreasCorner) {
    struct Case {
        const char* what;
        std::vector<std::array<float, 6>> actions;
        float origin_x, origin_y;
    };
    // The area's corner is (26,17), so the small tile gets 26 + 130 = 156 and 17 + 73 = 90, the
    // half pixel of 73.5 being dropped. A tile starting at (100,-50) has that subtracted: 56 and
    // 140.
    const Case cases[] = {
        // 10x10 in 270x157: 130 and 73 pixels before it.
        {"a small tile", {{0, 0, 9, 9, 15, KIND_LINE}}, 156, 90},
        {"a tile away from (0, 0)", {{100, -50, 109, -41, 15, KIND_LINE}}, 56, 140},
        {"wider than the area: from its left", {{0, 0, 399, 0, 15, KIND_LINE}}, 26, 95},
        {"nothing that draws: (0, 0) at the corner", {{50, 50, 60, 60, 15, 9}}, 26, 17},
        {"no actions at all", {}, 26, 17},
    };
    for (const Case& c : cases) {
        EditBuffer edit;
        for (const auto& a : c.actions)
            append_to_edit_buffer(edit, a[0], a[1], a[2], a[3], a[4], a[5]);
        ViewState view;
        // Non-zero starting values show that the call overwrites them.
        view.origin_x = 3.7f;
        view.velocity_x = 5.0f;
        view.velocity_y = -2.0f;
        bring_tile_into_view(view, edit, CANVAS_VIEW_AREA);
        EXPECT_EQ(view.origin_x, c.origin_x) << c.what;
        EXPECT_EQ(view.origin_y, c.origin_y) << c.what;
        EXPECT_EQ(view.velocity_x, 0.0f) << c.what << ": the glide stops";
        EXPECT_EQ(view.velocity_y, 0.0f) << c.what;
    }
}

TEST(Redo, WhatCanBeRedoneIsEmptiedByANewActionOrAnotherTile) {
    Document document;
    append_to_edit_buffer(document.edit, 1, 2, 3, 4, 5, KIND_LINE);
    append_to_edit_buffer(document.edit, 6, 7, 8, 9, 10, KIND_BOX);
    remove_last_from_edit_buffer(document.edit);
    remove_last_from_edit_buffer(document.edit);
    // The last action taken off comes back first: the line. The box is still waiting, so the
    // append below has something to discard.
    ASSERT_TRUE(put_back_undone(document.edit));
    EXPECT_EQ(document.edit.action_count, 1);
    EXPECT_EQ(document.edit.x1[0], 1);
    append_to_edit_buffer(document.edit, 11, 12, 13, 14, 15, KIND_LINE);
    EXPECT_FALSE(put_back_undone(document.edit)) << "a new action";
    remove_last_from_edit_buffer(document.edit);
    new_untitled_tile(document);
    EXPECT_FALSE(put_back_undone(document.edit)) << "another tile";
    EXPECT_EQ(document.edit.action_count, 0);
}
