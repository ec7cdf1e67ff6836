/*
 * Draws pixels, boxes, lines, ellipses and circles on small or screen-sized surfaces and compares
 * the pixels with an independent expectation: a simple reference loop, a picture as text, a pixel
 * count or a second routine. Lines are held against reference_line, which walks the whole line and
 * leaves the clipping to pixel_put. Ellipses are held against symmetry, connectedness and a larger
 * drawing of themselves, and circles against ellipse_draw_general. Coordinates out to the limits
 * of int check that clipping neither overflows nor moves what remains visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gfx/clip.h"
#include "gfx/surface.h"
#include "layout/screen.h"

namespace {

// The ends of the int range: a difference such as HIGH - LOW does not fit in an int.
constexpr int LOW = INT_MIN;
constexpr int HIGH = INT_MAX;

int count_colour(const Surface& surface, int colour) {
    int n = 0;
    for (uint8_t p : surface.pixels) n += p == colour ? 1 : 0;
    return n;
}

// The text book's error-term loop, every pixel clipped on its own.
Surface reference_line(int width, int height, int x1, int y1, int x2, int y2) {
    Surface surface = make_surface(width, height);
    // The differences and their doubles are plain ints, so this reference suits coordinates of
    // some ten thousands but not LOW and HIGH; the test with those limits works out its pixels by
    // hand.
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    const bool x_major = dx >= dy;
    const int major = x_major ? dx : dy;
    const int minor = x_major ? dy : dx;
    int x = x1;
    int y = y1;
    // The sign of the error tells when to step along the minor axis, and a tie at 0 does not step
    // yet. From (0, 0) to (4, 2) the error starts at 2 * 2 - 4 = 0 and the pixels are (0, 0), (1,
    // 0), (2, 1), (3, 1), (4, 2).
    int error = 2 * minor - major;
    // Runs major + 1 times so that both end points are drawn; a line from a point to itself still
    // gets its one pixel.
    for (int i = 0; i <= major; ++i) {
        pixel_put(surface, x, y, 1);
        if (error > 0) {
            (x_major ? y : x) += x_major ? sy : sx;
            error -= 2 * major;
        }
        error += 2 * minor;
        (x_major ? x : y) += x_major ? sx : sy;
    }
    return surface;
}

// The surface's picture as text, '#' for every pixel of colour 1.
std::string picture(const Surface& surface) {
    std::string text;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) text += pixel_get(surface, x, y) == 1 ? '#' : '.';
        text += '\n';
    }
    return text;
}

}  // namespace

TEST(Pixel, OutsideTheSurfaceNothingIsWrittenAndZeroIsRead) {
    Surface surface = make_surface(7, 5);
    struct Point {
        int x;
        int y;
    };
    // One step outside each edge first, then the limits of int, alone and paired with a coordinate
    // that is inside.
    for (Point p : {Point{-1, 0}, Point{0, -1}, Point{7, 0}, Point{0, 5}, Point{LOW, LOW},
                    Point{HIGH, HIGH}, Point{LOW, 2}, Point{3, HIGH}}) {
        pixel_put(surface, p.x, p.y, 9);
        EXPECT_EQ(pixel_get(surface, p.x, p.y), 0) << p.x << "," << p.y;
    }
    // Reading back outside the surface gives 0 even if the write landed elsewhere: unclipped, (7,
    // 0) would be index 7, the first pixel of row 1. Counting over the whole surface catches that.
    EXPECT_EQ(count_colour(surface, 9), 0);
    pixel_put(surface, 6, 4, 255);
    EXPECT_EQ(pixel_get(surface, 6, 4), 255);
    EXPECT_EQ(surface.pixels[4 * 7 + 6], 255);
}

TEST(Primitives, AnEmptySurfaceIsSafeForEveryPrimitive) {
    // The last surface claims 4 by 4 but holds no pixels, so a primitive that looks only at width
    // and height would write past the vector.
    for (Surface surface : {Surface{}, make_surface(0, 5), make_surface(5, 0), Surface{4, 4, {}}}) {
        Surface other = make_surface(4, 4);
        pixel_put(surface, 0, 0, 1);
        EXPECT_EQ(pixel_get(surface, 0, 0), 0);
        line_draw(surface, -5, -5, 5, 5, 1);
        box_draw(surface, LOW, LOW, HIGH, HIGH, 1);
        ellipse_draw(surface, 0, 0, 3, 3, 1);
        ellipse_draw(surface, 0, 0, 0, 0, 1);
        fill_area(surface, 0, 0, 1);
        text_draw(surface, "Hi", 0, 0, 1);
        // The empty surface is the source first and the destination next. Neither copy may change
        // the 16 pixels of other.
        block_copy(other, 0, 0, 3, 3, surface, 0, 0);
        block_copy(surface, 0, 0, 3, 3, other, 0, 0);
        EXPECT_EQ(count_colour(surface, 1), 0);
        EXPECT_EQ(count_colour(other, 0), 16);
    }
}

TEST(Box, FillsInclusiveCornersInEitherOrder) {
    Surface forward = make_surface(12, 9);
    box_draw(forward, 2, 3, 5, 7, 4);
    // Both corners belong to the box: columns 2 to 5 are 4 and rows 3 to 7 are 5, so 20 pixels.
    EXPECT_EQ(count_colour(forward, 4), 4 * 5);
    EXPECT_EQ(pixel_get(forward, 2, 3), 4);
    EXPECT_EQ(pixel_get(forward, 5, 7), 4);
    EXPECT_EQ(pixel_get(forward, 6, 7), 0);
    EXPECT_EQ(pixel_get(forward, 5, 8), 0);
    // The three other ways to name the same box by two opposite corners.
    for (int order = 0; order < 3; ++order) {
        Surface reversed = make_surface(12, 9);
        if (order == 0) box_draw(reversed, 5, 7, 2, 3, 4);
        if (order == 1) box_draw(reversed, 5, 3, 2, 7, 4);
        if (order == 2) box_draw(reversed, 2, 7, 5, 3, 4);
        EXPECT_EQ(reversed.pixels, forward.pixels) << order;
    }
    Surface one = make_surface(12, 9);
    box_draw(one, 11, 8, 11, 8, 3);
    EXPECT_EQ(count_colour(one, 3), 1);
    EXPECT_EQ(pixel_get(one, 11, 8), 3);
}

TEST(Box, IsClippedToTheSurfaceWhateverTheCorners) {
    struct Case {
        int x1, y1, x2, y2;
        int expected;  // pixels covered on a 10x6 surface
    };
    // The box from (-3, 4) to (2, 30000) keeps columns 0 to 2 and rows 4 to 5, 6 pixels. The one
    // from (8, -7) to (30000, 0) keeps columns 8 and 9 of row 0. A box that ends at column -1 or
    // begins at column 10 covers nothing.
    for (Case c :
         {Case{LOW, LOW, HIGH, HIGH, 60}, Case{HIGH, HIGH, LOW, LOW, 60}, Case{-5, -5, -1, 5, 0},
          Case{10, 0, 30000, 5, 0}, Case{0, 6, 9, HIGH, 0}, Case{-3, 4, 2, 30000, 3 * 2},
          Case{8, -7, 30000, 0, 2}, Case{LOW, LOW, LOW, LOW, 0}, Case{HIGH, 3, HIGH, 3, 0}}) {
        Surface surface = make_surface(10, 6);
        box_draw(surface, c.x1, c.y1, c.x2, c.y2, 7);
        EXPECT_EQ(count_colour(surface, 7), c.expected)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(Box, WideRowsAreExactAtEveryStartAndLength) {
    // Steps of 3 and 7 take the starts and the lengths through every remainder modulo 8, where a
    // fill of several bytes at a time could go wrong at its ends. The furthest box ends at column
    // 39 + 198 - 1 = 236, so clipping plays no part here.
    for (int x1 = 0; x1 < 40; x1 += 3) {
        for (int length = 30; length < 200; length += 7) {
            Surface surface = make_surface(SCREEN_WIDTH, 6);
            box_draw(surface, x1, 1, x1 + length - 1, 4, 2);
            int differ = 0;
            for (int y = 0; y < surface.height; ++y) {
                for (int x = 0; x < surface.width; ++x) {
                    const bool inside = y >= 1 && y <= 4 && x >= x1 && x < x1 + length;
                    differ += pixel_get(surface, x, y) != (inside ? 2 : 0) ? 1 : 0;
                }
            }
            ASSERT_EQ(differ, 0) << x1 << " length " << length;
        }
    }
}

TEST(Line, DrawsTheTextBookPixelsClippedOneByOne) {
    // A fixed seed repeats the same lines on each run with the same library, so a failure can be
    // reproduced. The ranges reach at least 60 pixels beyond each edge, which mixes lines inside,
    // across and wholly outside the screen.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x_of(-60, 380);
    std::uniform_int_distribution<int> y_of(-60, 260);
    for (int i = 0; i < 3000; ++i) {
        const int x1 = x_of(random), y1 = y_of(random), x2 = x_of(random), y2 = y_of(random);
        Surface surface = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        line_draw(surface, x1, y1, x2, y2, 1);
        ASSERT_EQ(surface.pixels,
                  reference_line(SCREEN_WIDTH, SCREEN_HEIGHT, x1, y1, x2, y2).pixels)
            << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

TEST(Line, EndPointsAreDrawnAndLongLinesFarOutsideAreExact) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // A single point, both diagonals and a steep line, then lines whose ends lie far outside.
    // Clipping such a line by moving its end to the edge and starting the error afresh would shift
    // pixels, so the whole surface is compared.
    for (Case c : {Case{3, 4, 3, 4}, Case{0, 0, 319, 199}, Case{319, 0, 0, 199}, Case{5, 190, 9, 2},
                   Case{-30000, 17, 30000, 150}, Case{100, -30000, 140, 30000},
                   Case{-32768, -32768, 32767, 32767}, Case{-20000, 30000, 25000, -31000}}) {
        Surface surface = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        line_draw(surface, c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(surface.pixels,
                  reference_line(SCREEN_WIDTH, SCREEN_HEIGHT, c.x1, c.y1, c.x2, c.y2).pixels)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        // Checks the end points without the help of reference_line, for those that lie on the
        // screen.
        for (auto [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) {
                EXPECT_EQ(pixel_get(surface, x, y), 1) << "end point " << x << "," << y;
            }
        }
    }
}

TEST(Line, ExtremeArgumentsStayOnTheSurface) {
    Surface row = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    line_draw(row, LOW, 10, HIGH, 10, 1);
    EXPECT_EQ(count_colour(row, 1), SCREEN_WIDTH);
    for (int x = 0; x < SCREEN_WIDTH; ++x) EXPECT_EQ(pixel_get(row, x, 10), 1);

    Surface diagonal = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    line_draw(diagonal, LOW, LOW, HIGH, HIGH, 1);
    // The line passes through (i, i), and the screen is higher than the diagonal for 200 rows
    // only, so one pixel lands on each row.
    EXPECT_EQ(count_colour(diagonal, 1), SCREEN_HEIGHT);
    for (int i = 0; i < SCREEN_HEIGHT; ++i) EXPECT_EQ(pixel_get(diagonal, i, i), 1);

    // Lines below, to the right and to the left of the screen. The sloping one stays between rows
    // 250 and 300 although it spans every column.
    Surface none = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    line_draw(none, LOW, HIGH, HIGH, HIGH, 1);
    line_draw(none, HIGH, LOW, HIGH, HIGH, 1);
    line_draw(none, LOW, 300, HIGH, 250, 1);
    line_draw(none, -1, LOW, -1, HIGH, 1);
    EXPECT_EQ(count_colour(none, 1), 0);
}

TEST(Ellipse, SmallShapesAreTheMidpointPixels) {
    struct Case {
        int rx, ry;
        const char* expected;
    };
    // A radius counts from the centre pixel, so radius 2 spans 5 pixels. Two zero radii give a
    // point, one gives a straight line, and a negative radius draws the same as a positive one.
    for (Case c : {Case{0, 0, ".....\n.....\n..#..\n.....\n.....\n"},
                   Case{2, 0, ".....\n.....\n#####\n.....\n.....\n"},
                   Case{1, 1, ".....\n..#..\n.#.#.\n..#..\n.....\n"},
                   Case{2, 2, ".###.\n#...#\n#...#\n#...#\n.###.\n"},
                   Case{-2, -2, ".###.\n#...#\n#...#\n#...#\n.###.\n"}}) {
        Surface surface = make_surface(5, 5);
        ellipse_draw(surface, 2, 2, c.rx, c.ry, 1);
        EXPECT_EQ(picture(surface), c.expected) << c.rx << "," << c.ry;
    }
    Surface surface = make_surface(9, 5);
    ellipse_draw(surface, 4, 2, 4, 2, 1);
    EXPECT_EQ(picture(surface), "..#####..\n.#.....#.\n#.......#\n.#.....#.\n..#####..\n");
}

namespace {

// Counts the groups of non-zero pixels that touch by a side or a corner, flooding each group from
// its first pixel. Diagonal contact has to count, as a thin outline moves by diagonal steps.
int components(const Surface& surface) {
    std::vector<bool> seen(surface.pixels.size());
    int count = 0;
    for (std::size_t start = 0; start < surface.pixels.size(); ++start) {
        if (surface.pixels[start] == 0 || seen[start]) continue;
        ++count;
        std::vector<std::size_t> todo{start};
        // Marked when it is put on the list, not when it is taken off, so that no pixel is listed
        // twice.
        seen[start] = true;
        while (!todo.empty()) {
            const std::size_t at = todo.back();
            todo.pop_back();
            const int x = static_cast<int>(at) % surface.width;
            const int y = static_cast<int>(at) / surface.width;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // Neighbours outside the surface read as 0 and are skipped here, before an
                    // index is computed from them.
                    if (pixel_get(surface, x + dx, y + dy) == 0) continue;
                    const std::size_t next =
                        static_cast<std::size_t>(y + dy) * surface.width + x + dx;
                    if (!seen[next]) {
                        seen[next] = true;
                        todo.push_back(next);
                    }
                }
            }
        }
    }
    return count;
}

}  // namespace

TEST(Ellipse, OutlinesAreClosedAndSymmetric) {
    for (int rx = 1; rx <= 45; ++rx) {
        for (int ry = 1; ry <= 45; ++ry) {
            // The smallest surface that holds the outline, with the centre at (rx, ry), so the
            // mirror image of column x is 2 * rx - x.
            Surface surface = make_surface(2 * rx + 1, 2 * ry + 1);
            ellipse_draw(surface, rx, ry, rx, ry, 1);
            ASSERT_EQ(components(surface), 1) << rx << "," << ry;
            Surface swapped = make_surface(2 * ry + 1, 2 * rx + 1);
            ellipse_draw(swapped, ry, rx, ry, rx, 1);
            bool symmetric = true;
            for (int y = 0; y < surface.height; ++y) {
                for (int x = 0; x < surface.width; ++x) {
                    const int p = pixel_get(surface, x, y);
                    // Exchanging the radii must give the same picture with x and y exchanged; the
                    // other two comparisons mirror the outline left to right and top to bottom.
                    symmetric = symmetric && p == pixel_get(swapped, y, x) &&
                                p == pixel_get(surface, 2 * rx - x, y) &&
                                p == pixel_get(surface, x, 2 * ry - y);
                }
            }
            ASSERT_TRUE(symmetric) << rx << "," << ry;
            // The extremes of both axes are on the outline.
            ASSERT_EQ(pixel_get(surface, 0, ry), 1);
            ASSERT_EQ(pixel_get(surface, rx, 0), 1);
        }
    }
}

// What lands on a small surface is exactly that part of the ellipse drawn whole on a
// surface big enough for all of it: the skipping of steps that cannot land loses
// and adds nothing.
TEST(Ellipse, APartOnTheSurfaceIsThatPartOfTheWholeOutline) {
    struct Case {
        int rx, ry;
    };
    std::mt19937 random(5);
    for (Case c : {Case{150, 150}, Case{400, 90}, Case{37, 700}, Case{6000, 120}, Case{90, 5000}}) {
        Surface whole = make_surface(2 * c.rx + 1, 2 * c.ry + 1);
        ellipse_draw(whole, c.rx, c.ry, c.rx, c.ry, 1);
        for (int k = 0; k < 12; ++k) {
            // The window may hang up to 100 pixels over either side of the whole outline. The max
            // keeps the range valid for narrow shapes: with rx 37 the width is 75, and 75 - 220 =
            // -145 would lie below the lower bound of -100.
            const int ox =
                std::uniform_int_distribution<int>(-100, std::max(-100, whole.width - 220))(random);
            const int oy = std::uniform_int_distribution<int>(
                -100, std::max(-100, whole.height - 100))(random);
            Surface part = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
            ellipse_draw(part, c.rx - ox, c.ry - oy, c.rx, c.ry, 1);
            int differ = 0;
            for (int y = 0; y < SCREEN_HEIGHT; ++y) {
                for (int x = 0; x < SCREEN_WIDTH; ++x) {
                    // Pixel (x, y) of the window is (x + ox, y + oy) of the whole. Outside the
                    // whole surface pixel_get gives 0, which is right there, since the outline
                    // lies entirely inside it.
                    differ += pixel_get(part, x, y) != pixel_get(whole, x + ox, y + oy) ? 1 : 0;
                }
            }
            ASSERT_EQ(differ, 0) << c.rx << "," << c.ry << " window at " << ox << "," << oy;
        }
    }
}

TEST(Ellipse, HugeRadiiDrawOnlyWhatLands) {
    // Around the whole screen: nothing lands.
    Surface around = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ellipse_draw(around, 160, 100, HIGH, HIGH, 1);
    ellipse_draw(around, 160, 100, 32767, 32767, 1);
    ellipse_draw(around, LOW, LOW, 5, 5, 1);
    // The left end lies at HIGH - (HIGH - 400) = 400, to the right of the last column, 319.
    ellipse_draw(around, HIGH, 100, HIGH - 400, 3, 1);
    EXPECT_EQ(count_colour(around, 1), 0);
    // Its side crossing the screen: one pixel a row, at the left edge of the circle.
    Surface side = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The left end is at column 32767 - 32617 = 150. A hundred rows away the outline has moved by
    // only about 100 * 100 / (2 * 32617) = 0.15 of a pixel, so it stays in one column over the
    // screen.
    ellipse_draw(side, 32767, 100, 32767 - 150, 32767 - 150, 1);
    EXPECT_EQ(pixel_get(side, 150, 100), 1);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        int on_row = 0;
        for (int x = 0; x < SCREEN_WIDTH; ++x) on_row += pixel_get(side, x, y);
        EXPECT_EQ(on_row, 1) << y;
    }
    // Radii of the whole int range, centre at the far end: the other end lands.
    Surface far = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    ellipse_draw(far, HIGH, 0, HIGH, 1, 1);
    EXPECT_EQ(pixel_get(far, 0, 0), 1);
    // With ry 1 the outline can touch rows 0 and 1 of the screen only, at most 2 * 320 pixels.
    EXPECT_LT(count_colour(far, 1), SCREEN_WIDTH * 2 + 1);
}

namespace {

// The circle as ellipse_draw draws it and as the general routine draws it, on a
// surface of this size with the centre at (cx, cy): the number of pixels that differ.
int circle_differs(int width, int height, int cx, int cy, int rx, int ry) {
    Surface circle = make_surface(width, height);
    ellipse_draw(circle, cx, cy, rx, ry, 1);
    Surface general = make_surface(width, height);
    ellipse_draw_general(general, cx, cy, rx, ry, 1);
    if (circle.pixels == general.pixels) return 0;
    int differ = 0;
    for (std::size_t i = 0; i < circle.pixels.size(); ++i) {
        differ += circle.pixels[i] != general.pixels[i] ? 1 : 0;
    }
    return differ;
}

}  // namespace

// Up to 300 the whole circle lies inside its surface; beyond, the surface holds the
// eighth of the outline from the top to past the diagonal, where the two routines
// could part (both are symmetric, as the tests above show). The radii past 2100 are
// drawn by the general routine again, a few of them check the hand-over.
TEST(Circle, EveryRadiusDrawsThePixelsOfTheGeneralRoutine) {
    for (int r = 0; r <= 300; ++r) {
        // Leaves a margin of two pixels on each side: the circle spans 2 to 2 * r + 2 and the last
        // index is 2 * r + 4. A stray pixel just outside the circle is therefore seen too.
        const int size = 2 * r + 5;
        ASSERT_EQ(circle_differs(size, size, r + 2, r + 2, r, r), 0) << r;
    }
    std::vector<int> radii;
    for (int r = 301; r <= 2100; ++r) radii.push_back(r);
    for (int r : {2500, 3001, 4095, 4096, 4097, 5000, 6000}) radii.push_back(r);
    for (int r : radii) {
        // The factor is the cosine of 45 degrees, so this is the offset at which the outline
        // crosses its diagonal. For r = 1000 it is 707, and the surface is 710 by 296 pixels
        // instead of 2005 by 2005, with the circle's top at (0, 0).
        const int diagonal = static_cast<int>(r * 0.70710678);
        const int width = diagonal + 3;
        const int top = diagonal - 2;  // the offset of the surface's lowest row
        ASSERT_EQ(circle_differs(width, r - top + 1, 0, r, r, r), 0) << r;
    }
}

TEST(Circle, CentresOffTheSurfaceAndHugeRadiiDrawThePixelsOfTheGeneralRoutine) {
    struct Case {
        int cx, cy, r;
    };
    std::vector<Case> cases;
    for (int r : {1, 2, 7, 40, 99, 100, 101, 150, 199, 1000, 2047, 2048, 2049}) {
        // Many of these centres leave just an end of the circle on the screen: with cy = -r + 3
        // its lowest pixel is on row 3, with 199 + r - 1 its highest is on row 198, and with cx =
        // -r its right end is on column 0.
        for (auto [cx, cy] : {std::pair{-3, 50}, std::pair{322, 100}, std::pair{160, -r + 3},
                              std::pair{160, 199 + r - 1}, std::pair{0, 0}, std::pair{319, 199},
                              std::pair{-r, 100}, std::pair{160 - r + 1, 100 - r / 2}}) {
            cases.push_back(Case{cx, cy, r});
        }
    }
    // The centres move with the radius so that part of the outline can still reach the screen, and
    // no sum leaves the int range. The last case puts the screen deep inside the circle, where
    // nothing lands.
    for (int r : {30000, 32767, 1 << 20, HIGH}) {
        cases.push_back(Case{160, r, r});
        cases.push_back(Case{160, -r + 150, r});
        cases.push_back(Case{-r + 40, 100, r});
        cases.push_back(Case{-r + 300, -r + 150, r});
        cases.push_back(Case{160, 100, r});
    }
    for (Case c : cases) {
        ASSERT_EQ(circle_differs(SCREEN_WIDTH, SCREEN_HEIGHT, c.cx, c.cy, c.r, c.r), 0)
            << c.cx << "," << c.cy << " radius " << c.r;
        // Radii of r and -r also have to agree with the general routine. HIGH can be negated
        // within int, which LOW could not.
        ASSERT_EQ(circle_differs(SCREEN_WIDTH, SCREEN_HEIGHT, c.cx, c.cy, -c.r, c.r), 0)
            << c.cx << "," << c.cy << " radius -" << c.r;
    }
}
