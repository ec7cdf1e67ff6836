#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "layout/main_screen.h"
#include "layout/picture_pieces.h"

namespace {

// Where the pieces of BUTTON_PIECES land on the screen.
std::vector<Rect> landed_pieces() {
    std::vector<Rect> landed;
    for (const PieceCopy& piece : BUTTON_PIECES) {
        const Rect& s = piece.source;
        landed.push_back({piece.x, piece.y, piece.x + s.x2 - s.x1, piece.y + s.y2 - s.y1});
    }
    return landed;
}

bool covered(const std::vector<Rect>& rects, int x, int y) {
    return std::any_of(rects.begin(), rects.end(),
                       [&](const Rect& r) { return contains(r, x, y); });
}

// Each bar's buttons follow one another without a gap, and every row a click
// reaches inside the bar shows a piece of the button picture, so a button is
// seen wherever it answers. Only uncovered_row is left bare (the side panel's
// groove, where the frame shows through); the panel's first row of clicks
// reaches above the panel.
template <std::size_t N>
void expect_rows_shown(const std::array<ButtonPlace, N>& places, const Rect& area,
                       const std::vector<Rect>& landed, int uncovered_row) {
    for (std::size_t i = 1; i < N; ++i) {
        EXPECT_EQ(places[i].y_first, places[i - 1].y_last + 1) << "button " << i;
    }
    EXPECT_LE(places[N - 1].y_last, area.y2);
    for (const ButtonPlace& place : places) {
        for (int y = std::max(place.y_first, area.y1); y <= place.y_last; ++y) {
            if (y == uncovered_row) continue;
            for (int x = area.x1; x <= area.x2; ++x) {
                ASSERT_TRUE(covered(landed, x, y)) << x << "," << y;
            }
        }
    }
}

}  // namespace

TEST(MainScreenLayout, TheButtonRowsLieOnTheButtonPictures) {
    const std::vector<Rect> landed = landed_pieces();
    expect_rows_shown(TOOLBAR_BUTTON_PLACES, TOOLBAR_AREA, landed, -1);
    expect_rows_shown(PANEL_BUTTON_PLACES, PANEL_AREA, landed, 100);
    EXPECT_FALSE(covered(landed, PANEL_AREA.x1, 100));
}

// The status strip and the drawing tools read the same regions: above the
// colour strip every column belongs to exactly one of them.
TEST(MainScreenLayout, EachColumnBelongsToOneRegionAboveTheColourStrip) {
    for (int x = 0; x < 320; ++x) {
        const int regions = int{in_toolbar_region(x)} + int{in_canvas_columns(x)} +
                            int{in_panel_region(x, PANEL_REGION_ROW)};
        EXPECT_EQ(regions, 1) << x;
    }
    EXPECT_TRUE(in_toolbar_region(TOOLBAR_AREA.x2));
    EXPECT_TRUE(in_panel_region(PANEL_AREA.x1, 0));
    EXPECT_TRUE(in_panel_region(150, PANEL_REGION_ROW + 1)) << "the colour strip's rows";
}
