/*
 * Drives the running editor with pointer moves and keys, then reads the screen layer back to pin
 * down where the colour swatches lie and how the selected, hovered and drawing colours follow the
 * input. The expected place of a swatch is computed from its colour number, the actual highlight
 * is collected from the pixels, and the tests compare the two. Harnesses are built inside the
 * tests, so no state passes from one test to another.
 */
#include "ui/screen_harness.h"

namespace {

struct Corner {
    int x, y;
};
// A row holds 58 swatches, and cells are 5 pixels apart, so neighbours share a grid line and the
// colour fills the 4 by 4 pixels inside. Colour 100 is column 42 of row 1: x 25 + 210 = 235, y 174
// + 5 = 179.
Corner corner_of(int n) {
    return {25 + 5 * (n % 58), 174 + 5 * (n / 58)};
}

// The colour-10 frame around the highlighted swatch; the inside of swatch 10,
// which has that colour too, left out.
Painted swatch_highlight(CanvasHarness& h) {
    // Swatch 10 has its corner at (75, 174), so its inside is x 76-79, y 175-178. With that set to
    // 0, only the frame is left in the highlight's colour.
    Surface screen = h.layer(LAYER_SCREEN);
    box_draw(screen, 76, 175, 79, 178, 0);
    return painted(screen, COLOUR_HIGHLIGHT, {0, 174, 319, 199});
}

TEST(ColourStrip, SwatchesOfAllColoursInAGridOverTheCanvas) {
    CanvasHarness h;
    append_action(h.editor.document.edit, 200, 0, 0, 400, 300, KIND_BOX);  // under the strip
    reach(h, 150, 100);
    h.pass();
    const Surface& screen = h.layer(LAYER_SCREEN);
    int wrong = 0;
    for (int n = 0; n < 256; ++n) {
        const Corner c = corner_of(n);
        for (int y = c.y + 1; y <= c.y + 4; ++y) {
            for (int x = c.x + 1; x <= c.x + 4; ++x) {
                // The count goes up only for a wrong pixel, and only the first four are reported
                // one by one; the total is checked after the loop.
                if (pixel_get(screen, x, y) != n && ++wrong < 5) {
                    ADD_FAILURE() << "swatch " << n << " at (" << x << ", " << y << ")";
                }
            }
        }
        // The grid, away from the highlighted swatch of colour 15.
        if (n != 15 && n != 16) {
            // The left edge of swatch 16 is the right edge of 15, which the highlight covers.
            EXPECT_EQ(pixel_get(screen, c.x, c.y + 2), COLOUR_SWATCH_GRID) << n;
        }
        // Swatch 73 lies directly under 15 (15 + 58), so its top edge is the highlight's bottom
        // edge.
        if (n != 15 && n != 73) {
            EXPECT_EQ(pixel_get(screen, c.x + 2, c.y), COLOUR_SWATCH_GRID) << n;
        }
    }
    EXPECT_EQ(wrong, 0);
    // 255 = 4 * 58 + 23, hence x 25 + 115 and y 174 + 20.
    EXPECT_EQ(corner_of(255).x, 140);
    EXPECT_EQ(corner_of(255).y, 194);
    EXPECT_EQ(pixel_get(screen, 315, 180), COLOUR_SWATCH_GRID) << "the rows end at x 315";
    EXPECT_EQ(pixel_get(screen, 145, 199), COLOUR_SWATCH_GRID) << "the fifth row at x 145";
    EXPECT_EQ(pixel_get(screen, 100, 199), COLOUR_SWATCH_GRID);
    for (auto [x, y] : {std::pair{316, 180}, {319, 190}, {146, 196}, {300, 199}, {24, 185}}) {
        EXPECT_EQ(pixel_get(screen, x, y), 200) << "(" << x << ", " << y << ") shows the canvas";
    }
}

TEST(ColourStrip, F3AndF2StepTheColourAndItsSwatchAcrossTheRows) {
    struct Case {
        int from;
        int scan;
        int to;
        Corner swatch;
    };
    // Steps inside a row, over a row's end in both directions, and round from 255 to 0 and back.
    // 232 is the first colour of the fifth row, so F2 leads to the end of the row above.
    for (Case c : {
             Case{15, SCAN_F3, 16, {105, 174}},
             Case{57, SCAN_F3, 58, {25, 179}},
             Case{255, SCAN_F3, 0, {25, 174}},
             Case{58, SCAN_F2, 57, {310, 174}},
             Case{0, SCAN_F2, 255, {140, 194}},
             Case{232, SCAN_F2, 231, {310, 189}},
         }) {
        CanvasHarness h;
        reach(h, 150, 100);
        select_colour(h.editor.ui, c.from);
        key(h, c.scan);
        const UiState& ui = h.editor.ui;
        EXPECT_EQ(ui.selected_colour, c.to) << c.from;
        EXPECT_EQ(ui.selected_swatch.x, c.swatch.x) << c.from;
        EXPECT_EQ(ui.selected_swatch.y, c.swatch.y) << c.from;
        EXPECT_EQ(swatch_highlight(h),
                  outline(c.swatch.x, c.swatch.y, c.swatch.x + 5, c.swatch.y + 5))
            << c.from;
        EXPECT_EQ(ui.drawing_colour, c.to) << "the pointer is above the strip";
    }
}

TEST(ColourStrip, AHeldSweepSelectsEachSwatchPassed) {
    CanvasHarness h;
    reach(h, 27, 176);  // the point two pixels up and left lies in colour 0's cell
    h.play({DOWN, PASS});
    std::vector<int> selected{h.editor.ui.selected_colour};
    for (int x = 28; x <= 319; ++x) {
        // One pixel at a time, so that no cell is jumped over. From x 318 on the point two pixels
        // left is past the row's end at 315, and the selection has to stay at 57.
        h.play({at(x, 176), PASS});
        if (h.editor.ui.selected_colour != selected.back()) {
            selected.push_back(h.editor.ui.selected_colour);
        }
    }
    std::vector<int> row(58);
    for (int n = 0; n < 58; ++n) row[static_cast<std::size_t>(n)] = n;
    EXPECT_EQ(selected, row);
    EXPECT_EQ(h.editor.ui.drawing_colour, 57) << "taken at once above y 187";

    // The fifth row, at the bottom of the screen: the drawing colour waits.
    reach(h, 27, 196);
    // The button is still held from the first sweep. The sweep runs on past x 145, where the fifth
    // row ends, so 255 must survive the positions after it.
    for (int x = 28; x <= 200; x += 5) h.play({at(x, 196), PASS});
    h.play({UP, PASS});
    EXPECT_EQ(h.editor.ui.selected_colour, 255) << "the last swatch passed";
    EXPECT_EQ(h.editor.ui.drawing_colour, 57) << "not taken while the pointer is below y 187";
    EXPECT_EQ(h.edit().action_count, 0) << "no click on the strip draws";
    reach(h, 150, 100);
    EXPECT_EQ(h.editor.ui.drawing_colour, 255);
    EXPECT_EQ(screen_text(h, 30, 40, 4, COLOUR_HIGHLIGHT), " 255");
}

TEST(ColourStrip, ThePointerOverTheStripHighlightsTheSwatchItHovers) {
    CanvasHarness h;
    reach(h, 239, 183);  // (237, 181) lies in colour 100's cell at (235, 179)
    const UiState& ui = h.editor.ui;
    EXPECT_EQ(ui.hovered_swatch.x, 235);
    EXPECT_EQ(ui.hovered_swatch.y, 179);
    EXPECT_EQ(ui.selected_colour, 15) << "hovering selects nothing";
    EXPECT_EQ(swatch_highlight(h), outline(235, 179, 240, 184));

    // The order of these two moves matters: coming from the strip, y 173 keeps the hovered swatch,
    // and one row higher the highlight returns to the selected one.
    reach(h, 150, 173);  // y 173: still the hovered one, kept from before
    EXPECT_EQ(swatch_highlight(h), outline(235, 179, 240, 184));
    reach(h, 150, 172);  // above: the selected one
    EXPECT_EQ(swatch_highlight(h), outline(100, 174, 105, 179));
}

}  // namespace
