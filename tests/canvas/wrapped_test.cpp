/*
 * Checks render_wrapped, which draws a tile's actions on a picture of one period as if that
 * picture repeated in both directions. Actions are written as six floats each and flattened by
 * numbers_of. The result is compared either as text from rows_of or pixel by pixel with folded, a
 * slower model that draws each shape unwrapped and then folds its pixels into the period. Small
 * drawn cases pin down seams, boxes and fills, random ones are held against the model, and the
 * last tests cover parsing a period and taking the numbers from an edit buffer.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "canvas/tile_picture.h"
#include "canvas/wrapped.h"
#include "document/document.h"

namespace {

using Action = std::array<float, 6>;  // x1, y1, x2, y2, colour, kind

std::vector<float> numbers_of(const std::vector<Action>& actions) {
    std::vector<float> numbers;
    for (const Action& a : actions) numbers.insert(numbers.end(), a.begin(), a.end());
    return numbers;
}

// Rows of the picture, '.' for colour 0 and the colour's digit otherwise.
std::string rows_of(const Surface& picture) {
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int c = pixel_get(picture, x, y);
            // Just the last digit shows, so colours 3 and 13 would look alike; the drawn cases
            // keep to colours below 10.
            rows += c == 0 ? '.' : static_cast<char>('0' + c % 10);
        }
        rows += '\n';
    }
    return rows;
}

// In C++ the remainder takes the sign of x, so the period is added and the remainder taken again:
// -3 with period 8 gives -3, then 5. For a positive period the result lies in 0 to period - 1.
int floor_mod(int x, int period) {
    return ((x % period) + period) % period;
}

// The wrapped picture worked out the slow way: each shape drawn whole with the
// kit on a large picture, and every pixel it covered folded into the period.
Surface folded(const std::vector<Action>& actions, Period period) {
    // The widest random circle reaches 90 + 100 = 190 from (0, 0), so no shape meets the edge of
    // the large picture, where pixels would be lost before the fold.
    constexpr int REACH = 200;  // every test shape lies within this of (0, 0)
    Surface picture = make_surface(period.width, period.height);
    for (const Action& a : actions) {
        Surface whole = make_surface(2 * REACH + 1, 2 * REACH + 1);
        const int x1 = static_cast<int>(a[0]) + REACH, y1 = static_cast<int>(a[1]) + REACH;
        // Left without the shift, because for a circle x2 is the radius; lines and boxes add REACH
        // where they are drawn.
        const int x2 = static_cast<int>(a[2]), y2 = static_cast<int>(a[3]);
        switch (static_cast<int>(a[5])) {
            case KIND_LINE:
                line_draw(whole, x1, y1, x2 + REACH, y2 + REACH, 1);
                break;
            case KIND_BOX:
                box_draw(whole, x1, y1, x2 + REACH, y2 + REACH, 1);
                break;
            case KIND_CIRCLE:
                ellipse_draw(whole, x1, y1, x2, x2, 1);
                break;
            // A fill depends on what earlier actions drew, also round the edges, so this model has
            // none and the random test uses none.
            default:
                break;
        }
        for (int y = 0; y < whole.height; ++y) {
            for (int x = 0; x < whole.width; ++x) {
                if (pixel_get(whole, x, y) == 0) continue;
                // The shape was drawn in 1 just to mark its pixels. The action's own colour goes
                // in here, over whatever earlier actions left.
                pixel_put(picture, floor_mod(x - REACH, period.width),
                          floor_mod(y - REACH, period.height), static_cast<int>(a[4]));
            }
        }
    }
    return picture;
}

}  // namespace

TEST(Wrapped, ALineAcrossASeamShowsOnBothSides) {
    // From x 7 to 12 on a period of 10: columns 7-9, then 0-2 of the same row;
    // down across the bottom edge it comes back at the top.
    EXPECT_EQ(rows_of(render_wrapped(numbers_of({{7, 1, 12, 1, 5, KIND_LINE}}), {10, 3}, 0, 0)),
              "..........\n"
              "555....555\n"
              "..........\n");
    EXPECT_EQ(rows_of(render_wrapped(numbers_of({{1, 2, 1, 4, 5, KIND_LINE}}), {3, 4}, 0, 0)),
              ".5.\n"
              "...\n"
              ".5.\n"
              ".5.\n");
}

TEST(Wrapped, BoxesFoldIntoThePeriodAndAWideOneCoversItWhole) {
    struct Case {
        const char* what;
        Action box;
        const char* rows;
    };
    // The corners (-1, 3) and (-2, 2) cover columns -2 and -1, which fold to 3 and 4, and rows 2
    // and 3, which fold to 2 and 0. The wide box spans 17 columns, more than the period's 5, so no
    // column is missed.
    const Case cases[] = {
        {"inside", {1, 1, 2, 1, 3, KIND_BOX}, ".....\n.33..\n.....\n"},
        {"across the right edge", {3, 0, 6, 0, 3, KIND_BOX}, "33.33\n.....\n.....\n"},
        {"corners the other way round, left of 0 and across the bottom",
         {-1, 3, -2, 2, 3, KIND_BOX},
         "...33\n.....\n...33\n"},
        {"wider than the period", {-7, 1, 9, 1, 3, KIND_BOX}, ".....\n33333\n.....\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows_of(render_wrapped(numbers_of({c.box}), {5, 3}, 0, 0)), c.rows) << c.what;
    }
}

TEST(Wrapped, AFillSpreadsAcrossTheEdgesButNotPastALine) {
    // Lines down columns 2 and 6 of a period of 8: a fill seeded right of 6 covers
    // 7, 0 and 1 round the edge, and leaves 3-5 alone.
    const std::vector<Action> walls{{2, 0, 2, 2, 1, KIND_LINE}, {6, 0, 6, 2, 1, KIND_LINE}};
    std::vector<Action> filled = walls;
    filled.push_back({15, -3, 0, 0, 4, KIND_FILL});  // the seed is (7, 0) one period away
    EXPECT_EQ(rows_of(render_wrapped(numbers_of(filled), {8, 3}, 0, 0)),
              "441...14\n"
              "441...14\n"
              "441...14\n");
    // An empty picture fills whole, wherever the seed is.
    EXPECT_EQ(rows_of(render_wrapped(numbers_of({{-100, 77, 0, 0, 2, KIND_FILL}}), {3, 2}, 0, 0)),
              "222\n222\n");
    // A ring closed round the seam keeps the fill inside it.
    const std::vector<Action> ring{{-1, -1, 1, -1, 1, KIND_LINE},
                                   {1, -1, 1, 1, 1, KIND_LINE},
                                   {1, 1, -1, 1, 1, KIND_LINE},
                                   {-1, 1, -1, -1, 1, KIND_LINE},
                                   {0, 0, 0, 0, 6, KIND_FILL}};
    // The ring's points at -1 land in column 5 and row 4. It encloses the single pixel (0, 0), so
    // one 6 is all the fill may add.
    EXPECT_EQ(rows_of(render_wrapped(numbers_of(ring), {6, 5}, 0, 0)),
              "61...1\n"
              "11...1\n"
              "......\n"
              "......\n"
              "11...1\n");
}

TEST(Wrapped, EveryShapeLandsAsIfThePictureRepeatedWithoutEnd) {
    // A new seed on each run, given in the failure message. To replay a failure, use that seed and
    // run the periods and rounds from the start, since they share one generator.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // The smallest period folds whole shapes onto one pixel, so it shows which action ends up on
    // top; the larger ones leave room for gaps.
    const Period periods[] = {{1, 1}, {3, 5}, {8, 8}, {17, 4}, {64, 9}};
    for (const Period period : periods) {
        for (int round = 0; round < 15; ++round) {
            std::vector<Action> actions;
            for (int i = 0; i < 6; ++i) {
                const auto x = static_cast<float>(between(-90, 90));
                const auto y = static_cast<float>(between(-90, 90));
                const auto colour = static_cast<float>(between(1, 255));
                switch (between(0, 2)) {
                    case 0:
                        // A braced list is evaluated from left to right, so the calls to between
                        // come in a fixed order and the same seed gives the same shapes again.
                        actions.push_back({x, y, static_cast<float>(between(-90, 90)),
                                           static_cast<float>(between(-90, 90)), colour,
                                           KIND_LINE});
                        break;
                    case 1:
                        actions.push_back({x, y, x + static_cast<float>(between(-20, 20)),
                                           y + static_cast<float>(between(-20, 20)), colour,
                                           KIND_BOX});
                        break;
                    default:
                        actions.push_back(
                            {x, y, static_cast<float>(between(0, 100)), 0, colour, KIND_CIRCLE});
                        break;
                }
            }
            ASSERT_EQ(render_wrapped(numbers_of(actions), period, 0, 0).pixels,
                      folded(actions, period).pixels)
                << "seed " << seed << ", period " << period.width << 'x' << period.height
                << ", round " << round;
        }
    }
}

TEST(Wrapped, TheAnchorOnlyTurnsThePictureRound) {
    const std::vector<float> tile = numbers_of(
        {{0, 0, 30, 11, 7, KIND_LINE}, {5, 5, 3, 0, 2, KIND_CIRCLE}, {1, 1, 0, 0, 9, KIND_FILL}});
    const Period period{13, 7};
    const Surface at_zero = render_wrapped(tile, period, 0, 0);
    const Surface shifted = render_wrapped(tile, period, -4, 9);
    for (int y = 0; y < period.height; ++y) {
        for (int x = 0; x < period.width; ++x) {
            // The anchor is the tile point shown at pixel (0, 0). For -4 and 9 that is pixel (9,
            // 2) of the unshifted picture, as -4 folds to 9 in 13 and 9 folds to 2 in 7. The
            // filled area has to turn with the lines.
            ASSERT_EQ(pixel_get(shifted, x, y),
                      pixel_get(at_zero, floor_mod(x - 4, 13), floor_mod(y + 9, 7)))
                << x << ' ' << y;
        }
    }
}

TEST(Wrapped, APeriodIsTwoWholeNumbers) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> period;
    };
    const Case cases[] = {
        {"64x64", std::pair{64, 64}}, {"3X200", std::pair{3, 200}}, {"1x1", std::pair{1, 1}},
        {"0x5", std::nullopt},        {"5x", std::nullopt},         {"x5", std::nullopt},
        {"5x5x", std::nullopt},       {" 5x5", std::nullopt},       {"-1x4", std::nullopt},
        {"64", std::nullopt},         {"", std::nullopt},           {"99999999999x1", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Period> period = parse_period(c.text);
        // Stops the test on a mismatch, so that c.period holds a value wherever it is read below.
        ASSERT_EQ(period.has_value(), c.period.has_value()) << c.text;
        if (period) {
            EXPECT_EQ(period->width, c.period->first) << c.text;
            EXPECT_EQ(period->height, c.period->second) << c.text;
        }
    }
}

TEST(Wrapped, TheEditedTileIsReadUpToItsEndMarker) {
    EditBuffer edit;
    append_to_edit_buffer(edit, 1, 2, 3, 4, 5, KIND_LINE);
    append_to_edit_buffer(edit, 6, 7, 8, 9, 10, KIND_BOX);
    remove_last_from_edit_buffer(edit);  // its numbers stay behind the marker
    EXPECT_EQ(edit_actions(edit), (std::vector<float>{1, 2, 3, 4, 5, KIND_LINE}));
    EXPECT_TRUE(edit_actions(EditBuffer{}).empty());
}
