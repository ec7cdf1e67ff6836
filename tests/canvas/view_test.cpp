/*
 * Checks how points pass between screen and tile coordinates and where drawing stops at the edges
 * of a canvas layer. The mapping tests call screen_to_tile and tile_to_screen on a bare ViewState.
 * The drawing tests paint with render_action, or with draw_action on a surface of another size,
 * and then ask painted for the bounds of what was covered, naming a colour where several shapes
 * share a layer. Boxes leave out row and column 0 while circles and fills may cover them, so the
 * expected bounds differ by kind.
 */
#include <gtest/gtest.h>

#include "canvas/canvas_harness.h"
#include "canvas/view.h"

namespace {

// The screen position is the tile position plus the origin, and the way back subtracts it.
// Rounding means the two need not undo each other: with origin 1.5, screen 11 gives tile 10 (from
// 9.5), but tile 10 would give screen 12 (from 11.5).
TEST(CanvasView, MapsBetweenScreenAndTileRoundingHalvesToEven) {
    struct Case {
        float origin;
        float screen;    // screen_to_tile of this
        int tile;        // gives this
        float tile_in;   // tile_to_screen of this
        int screen_out;  // gives this
    };
    const Case cases[] = {
        {1.0f, 1, 0, 0, 1},      // tile (0, 0) is screen (1, 1)
        {1.5f, 10, 8, 8, 10},    // 8.5 -> 8 and 9.5 -> 10
        {1.5f, 11, 10, 9, 10},   // 9.5 -> 10 and 10.5 -> 10
        {1.5f, -1, -2, -4, -2},  // -2.5 -> -2 both ways
        {-3.25f, 0, 3, 3, 0},    // 3.25 -> 3 and -0.25 -> 0
    };
    for (const Case& c : cases) {
        ViewState view;
        view.origin_x = c.origin;
        // The y origin lies 100 further on, so swapped axes would show. As 100 is even, halves
        // still round the same way: 9.5 gives 10 and 109.5 gives 110.
        view.origin_y = c.origin + 100.0f;
        const Point16 t = screen_to_tile(view, c.screen, c.screen + 100.0f);
        EXPECT_EQ(t.x, c.tile) << c.origin << ' ' << c.screen;
        EXPECT_EQ(t.y, c.tile) << c.origin << ' ' << c.screen;
        const Point16 s = tile_to_screen(view, c.tile_in, c.tile_in);
        EXPECT_EQ(s.x, c.screen_out) << c.origin << ' ' << c.tile_in;
        EXPECT_EQ(s.y, c.screen_out + 100) << c.origin << ' ' << c.tile_in;
    }
}

// The sums are 60000 and -60000. They must stop at the ends of the 16-bit range, since 60000 would
// otherwise wrap to -5536.
TEST(CanvasView, MappingFarOffTheScreenIsClampedToSixteenBits) {
    ViewState view;
    view.origin_x = 30000.0f;
    view.origin_y = -30000.0f;
    const Point16 s = tile_to_screen(view, 30000.0f, -30000.0f);
    EXPECT_EQ(s.x, INT16_MAX);
    EXPECT_EQ(s.y, INT16_MIN);
}

TEST(CanvasView, BoxesAreCutAtColumnsOneTo319AndRowsOneTo199) {
    struct Case {
        int x1, y1, x2, y2;
        Painted drawn;
    };
    const Case cases[] = {
        {-5, 50, -1, 60, {}},                        // both x left of column 1
        {0, 50, 0, 60, {}},                          // column 0 is never covered
        {320, 50, 400, 60, {}},                      // both right of 319
        {50, -9, 60, 0, {}},                         // both above row 1
        {50, 200, 60, 230, {}},                      // both below 199
        {-50, 50, 100, 60, rect(1, 50, 100, 60)},    // cut at column 1
        {300, 50, 400, 60, rect(300, 50, 319, 60)},  // cut at column 319
        {50, -20, 60, 10, rect(50, 1, 60, 10)},      // cut at row 1
        {50, 190, 60, 250, rect(50, 190, 60, 199)},  // cut at row 199
        {-9, -9, 999, 999, rect(1, 1, 319, 199)},    // the whole screen but row and column 0
        {5, 5, 5, 5, rect(5, 5, 5, 5)},              // one pixel
        {10, 20, 4, 8, rect(4, 8, 10, 20)},          // corners in either order
        {400, 60, -40, 50, rect(1, 50, 319, 60)},
    };
    for (const Case& c : cases) {
        // A fresh harness for each case, because a box left from an earlier one would widen the
        // bounds that painted reports.
        CanvasHarness h;
        render_action(h.layer(1), h.editor.view, c.x1, c.y1, c.x2, c.y2, KIND_BOX, 9,
                      RenderMode::RENDER_PREVIEW);
        EXPECT_EQ(painted(h.layer(1)), c.drawn)
            << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2;
    }
}

TEST(CanvasView, BoxesOnALargerSurfaceAreCutAtItsOwnEdges) {
    Surface surface = make_surface(640, 400);
    // The far edges follow the surface's size, 639 and 399 here, while row 0 stays uncovered as on
    // the screen.
    draw_action(surface, 600, -5, 700, 450, KIND_BOX, 3);
    EXPECT_EQ(painted(surface), rect(600, 1, 639, 399));
}

TEST(CanvasView, ReplayModeMapsThroughTheOrigin) {
    CanvasHarness h;
    h.editor.view.origin_x = 10;
    h.editor.view.origin_y = 20;
    render_action(h.layer(1), h.editor.view, 50, 50, 60, 55, KIND_BOX, 9,
                  RenderMode::RENDER_REPLAY);
    EXPECT_EQ(painted(h.layer(1), 9), rect(60, 70, 70, 75));
    // The radius is not mapped.
    render_action(h.layer(1), h.editor.view, 100, 100, 3, 0, KIND_CIRCLE, 7,
                  RenderMode::RENDER_REPLAY);
    // The centre has moved to (110, 120). Asking for colour 7 leaves out the box of colour 9 on
    // the same layer.
    const Painted circle = painted(h.layer(1), 7);
    EXPECT_EQ(circle.min_x, 107);
    EXPECT_EQ(circle.max_x, 113);
    EXPECT_EQ(circle.min_y, 117);
    EXPECT_EQ(circle.max_y, 123);

    const std::vector<uint8_t> before = h.layer(1).pixels;
    for (int kind : {-1, 4, 99}) {
        render_action(h.layer(1), h.editor.view, 0, 0, 200, 150, kind, 5,
                      RenderMode::RENDER_REPLAY);
    }
    EXPECT_EQ(h.layer(1).pixels, before) << "unknown kinds draw nothing";
}

TEST(CanvasView, CirclesAndFillsAreClippedToTheScreen) {
    CanvasHarness h;
    render_action(h.layer(1), h.editor.view, 100, 100, 0, 0, KIND_CIRCLE, 7,
                  RenderMode::RENDER_PREVIEW);
    EXPECT_EQ(painted(h.layer(1)), rect(100, 100, 100, 100)) << "radius 0 is one pixel";

    render_action(h.layer(1), h.editor.view, 5, 150, 20, 0, KIND_CIRCLE, 8,
                  RenderMode::RENDER_PREVIEW);
    const Painted partly = painted(h.layer(1), 8);
    // The circle spans columns -15 to 25 and is cut at column 0, not at 1 as a box would be.
    EXPECT_EQ(partly.min_x, 0);
    EXPECT_EQ(partly.max_x, 25);
    EXPECT_EQ(partly.min_y, 130);
    EXPECT_EQ(partly.max_y, 170);

    CanvasHarness off;
    render_action(off.layer(1), off.editor.view, -10, 50, 0, 0, KIND_FILL, 4,
                  RenderMode::RENDER_PREVIEW);
    render_action(off.layer(1), off.editor.view, 50, 260, 0, 0, KIND_FILL, 4,
                  RenderMode::RENDER_PREVIEW);
    EXPECT_EQ(painted(off.layer(1)).count, 0) << "a seed off the screen fills nothing";
    // The two fills before this one left the layer blank, so no outline stops it short of the
    // edges, and it takes in row and column 0 too.
    render_action(off.layer(1), off.editor.view, 50, 50, 0, 0, KIND_FILL, 4,
                  RenderMode::RENDER_PREVIEW);
    EXPECT_EQ(painted(off.layer(1), 4), rect(0, 0, 319, 199)) << "stops at the screen's edges";
}

}  // namespace
