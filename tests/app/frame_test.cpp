/*
 * Checks one composed frame at a time: what it presents and clears, which colour it draws with,
 * and how a move to another tile cuts it short. The harness stands in for the main loop, so each
 * test sets the state and runs a single pass.
 */
#include <gtest/gtest.h>

#include "app/frame.h"
#include "canvas/canvas_harness.h"
#include "canvas/view.h"
#include "ui/navigation.h"

namespace {

TEST(Frame, PresentsLayerOneAndLeavesItClearedForTheNextReplay) {
    CanvasHarness h;
    pixel_put(h.layer(1), 100, 100, 5);
    const long long presented = h.editor.kit.frames_presented;
    compose_frame(h.editor);
    EXPECT_EQ(h.editor.kit.frames_presented, presented + 1);
    EXPECT_EQ(pixel_get(h.layer(0), 100, 100), 5);
    EXPECT_EQ(painted(h.layer(1)).count, 0);
}

// At y 186 the drawing colour is still the selected 40; from 187 on it is 15, whatever is
// selected.
TEST(Frame, DrawingColourFollowsTheSelectionOnlyAbovePointerRow171) {
    struct Case {
        int pointer_y;
        int drawing_colour;
    };
    for (Case c : {Case{100, 40}, Case{186, 40}, Case{187, 15}, Case{199, 15}}) {
        CanvasHarness h;
        h.editor.ui.selected_colour = 40;
        h.move(150, c.pointer_y);
        h.pass();
        EXPECT_EQ(h.editor.ui.drawing_colour, c.drawing_colour) << c.pointer_y;
    }
}

TEST(Frame, MovingToAnotherTileSkipsTheRestOfTheComposition) {
    CanvasHarness h;
    Document& document = h.editor.document;
    new_untitled_tile(document);
    append_to_edit_buffer(document.edit, 1, 2, 3, 4, 5, KIND_LINE);
    // An untitled tile can't be stored without a name, so this first commit only asks; the named
    // one stores it and gives NEXT a tile to open.
    ASSERT_EQ(commit_tile(document, NavigationRequest::STAY), CommitResult::NEEDS_NAME);
    commit_named_tile(document, "first");
    ASSERT_EQ(document.stored_tile_count, 1);

    h.editor.ui.undo_message_counter = 1;
    // A marker: a presented pass would have cleared it from layer 1.
    pixel_put(h.layer(1), 100, 100, 5);
    const long long presented = h.editor.kit.frames_presented;
    request_navigation(h.editor.requests.navigation, NavigationRequest::NEXT);
    compose_frame(h.editor);
    EXPECT_TRUE(pass_abandoned(h.editor));
    EXPECT_EQ(h.editor.ui.undo_message_counter, 2) << "the steps before the navigation ran";
    EXPECT_EQ(h.editor.kit.frames_presented, presented) << "nothing presented";
    EXPECT_EQ(pixel_get(h.layer(1), 100, 100), 5) << "layer 1 keeps this pass's drawing";
}

}  // namespace
