/*
 * Checks fill_area against a slow breadth-first reference, and block_copy against a per-pixel
 * calculation of where each destination pixel comes from. from_picture and maze build the starting
 * surfaces, and pixel_get and pixel_put translate between them and coordinates. The fills are
 * compared over the whole surface, so that paint leaking across a corner or an edge is seen as
 * well as a region left unfinished. The copies cover transparency, clipping at both surfaces and
 * the case where source and destination are one surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "gfx/surface.h"
#include "layout/screen.h"

namespace {

// A plain breadth-first flood over 4 neighbours, one pixel at a time.
Surface reference_fill(Surface surface, int x, int y, int colour) {
    // The surface was taken by value, so the caller's stays as it was and a seed outside gives
    // back an unchanged copy.
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return surface;
    const int old = pixel_get(surface, x, y);
    // Needed for the loop to end: with the same colour, painted pixels would still match old and
    // be queued again and again.
    if (old == colour) return surface;
    std::deque<std::pair<int, int>> todo{{x, y}};
    // Pixels are painted when queued, not when taken out, so that none enters the queue twice.
    pixel_put(surface, x, y, colour);
    while (!todo.empty()) {
        const auto [px, py] = todo.front();
        todo.pop_front();
        for (auto [nx, ny] : {std::pair{px + 1, py}, std::pair{px - 1, py}, std::pair{px, py + 1},
                              std::pair{px, py - 1}}) {
            if (nx < 0 || ny < 0 || nx >= surface.width || ny >= surface.height) continue;
            if (pixel_get(surface, nx, ny) != old) continue;
            pixel_put(surface, nx, ny, colour);
            todo.emplace_back(nx, ny);
        }
    }
    return surface;
}

Surface from_picture(const std::vector<std::string>& rows) {
    // The first row sets the width: there must be at least one row, and no later row may be
    // shorter.
    Surface surface = make_surface(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) pixel_put(surface, x, y, rows[y][x] == '#' ? 1 : 0);
    }
    return surface;
}

// Two interleaved combs of one-pixel corridors over the whole screen, teeth from the
// top and from the bottom, joined by a winding wall: the worst case for a span fill
// (every row is many short spans and the region turns back on itself everywhere).
Surface maze() {
    Surface surface = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // Odd columns become walls and even ones stay open. Column 1 is wall from row 0 to 198 and
    // open at row 199, column 3 is wall from row 1 to 199 and open at row 0, so neighbouring
    // corridors meet at alternate ends.
    for (int x = 1; x < SCREEN_WIDTH; x += 2) {
        const bool from_top = (x / 2) % 2 == 0;
        for (int y = 0; y < SCREEN_HEIGHT - 1; ++y) pixel_put(surface, x, from_top ? y : y + 1, 1);
    }
    for (int y = 3; y < SCREEN_HEIGHT - 3; y += 4) {
        for (int x = (y / 4) % 8; x < SCREEN_WIDTH; x += 8) pixel_put(surface, x, y, 1);
    }
    return surface;
}

}  // namespace

TEST(Fill, FillsExactlyTheFourConnectedRegionOfAWorstCaseMaze) {
    const Surface start = maze();
    // Some seeds lie in the open, such as (1, 199) in the gap below a wall, and others on a wall,
    // such as (5, 3) and (319, 199), so regions of both colours are filled.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 199}, std::pair{318, 100}, std::pair{1, 199},
                        std::pair{5, 3}, std::pair{319, 199}}) {
        Surface filled = start;
        fill_area(filled, x, y, 2);
        ASSERT_EQ(filled.pixels, reference_fill(start, x, y, 2).pixels) << x << "," << y;
    }
}

TEST(Fill, MatchesTheReferenceOnNoiseOfFewColours) {
    std::mt19937 random(3);
    for (int round = 0; round < 40; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 70)(random);
        const int height = std::uniform_int_distribution<int>(1, 50)(random);
        Surface surface = make_surface(width, height);
        // Even rounds use two colours and odd rounds three. The fill colour 3 is in neither, so
        // painted pixels cannot be mistaken for noise.
        std::uniform_int_distribution<int> colour(0, round % 2 == 0 ? 1 : 2);
        for (uint8_t& p : surface.pixels) p = static_cast<uint8_t>(colour(random));
        const int x = std::uniform_int_distribution<int>(0, width - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, height - 1)(random);
        Surface filled = surface;
        fill_area(filled, x, y, 3);
        ASSERT_EQ(filled.pixels, reference_fill(surface, x, y, 3).pixels)
            << width << "x" << height << " seed " << x << "," << y;
    }
}

TEST(Fill, DiagonalNeighboursAreNeverReached) {
    const Surface start = from_picture({
        "...#....",
        "...#....",
        "####....",
        "....####",
        "....#...",
    });
    Surface surface = start;
    fill_area(surface, 0, 0, 5);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            // The open area at the top left is 3 by 2 pixels. The areas right of and below the
            // wall have the same colour 0 but no side in common with it, so they have to keep it.
            const bool inside = x < 3 && y < 2;
            EXPECT_EQ(pixel_get(surface, x, y), inside ? 5 : pixel_get(start, x, y))
                << x << "," << y;
        }
    }
    // The wall itself is a 4-connected region of its own colour: the fill follows it
    // across its diagonal step no further than where it touches by a side.
    Surface wall = start;
    fill_area(wall, 3, 0, 6);
    EXPECT_EQ(pixel_get(wall, 0, 2), 6);
    // (4, 3) touches the painted pixel (3, 2) only at a corner.
    EXPECT_EQ(pixel_get(wall, 4, 3), 1);
    EXPECT_EQ(pixel_get(wall, 4, 4), 1);
}

TEST(Fill, TheSeedsOwnColourOrASeedOutsideChangesNothing) {
    Surface surface = maze();
    const std::vector<uint8_t> before = surface.pixels;
    fill_area(surface, 0, 0, 0);
    fill_area(surface, 1, 0, 1);
    fill_area(surface, 1, 0, 257);  // a colour is a byte: 257 is colour 1
    for (auto [x, y] :
         {std::pair{-1, 0}, std::pair{0, -1}, std::pair{SCREEN_WIDTH, 0},
          std::pair{0, SCREEN_HEIGHT}, std::pair{INT_MIN, INT_MIN}, std::pair{INT_MAX, INT_MAX}}) {
        fill_area(surface, x, y, 9);
    }
    // The fills above all ran on the same surface, so this one comparison shows if any of them
    // painted something.
    EXPECT_EQ(surface.pixels, before);
}

TEST(Fill, StopsAtTheEdgesOfSurfacesOfAnySize) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{1, 40}, std::pair{40, 1},
                                 std::pair{9, 7}, std::pair{SCREEN_WIDTH, SCREEN_HEIGHT}}) {
        Surface surface = make_surface(width, height);
        // The surface has a single colour, so from a seed at the right edge the region is the
        // whole surface, also when it is one pixel wide or high.
        fill_area(surface, width - 1, height / 2, 4);
        EXPECT_EQ(std::count(surface.pixels.begin(), surface.pixels.end(), 4), width * height)
            << width << "x" << height;
    }
}

TEST(BlockCopy, ColourZeroIsTransparentAndPixelsLandFromTheTopLeft) {
    const Surface source = from_picture({
        "#.#.",
        ".##.",
        "....",
    });
    Surface destination = make_surface(6, 5);
    // A background other than 0 tells a skipped pixel from a copied zero: source (0, 0) is set and
    // puts 1 at (3, 2), source (1, 0) is 0 and leaves the 7 at (4, 2).
    box_draw(destination, 0, 0, 5, 4, 7);
    block_copy(source, 0, 0, 2, 1, destination, 3, 2);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int sx = x - 3;
            const int sy = y - 2;
            const bool copied =
                sx >= 0 && sx <= 2 && sy >= 0 && sy <= 1 && pixel_get(source, sx, sy);
            EXPECT_EQ(pixel_get(destination, x, y), copied ? 1 : 7) << x << "," << y;
        }
    }
}

TEST(BlockCopy, TheSameSurfaceChangesNothing) {
    Surface surface = maze();
    const std::vector<uint8_t> before = surface.pixels;
    // Shifted by one pixel, the copy would overlap its own source; the rule is that nothing is
    // copied.
    block_copy(surface, 0, 0, 100, 100, surface, 1, 1);
    EXPECT_EQ(surface.pixels, before);
}

TEST(BlockCopy, ClipsTheSourceAndTheDestinationKeepingPixelsInPlace) {
    Surface source = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        // Colours run from 1 to 250 and are never 0, so no source pixel is transparent, and a copy
        // shifted by a pixel does not match.
        for (int x = 0; x < SCREEN_WIDTH; ++x) pixel_put(source, x, y, 1 + (x + 3 * y) % 250);
    }
    struct Case {
        int x1, y1, x2, y2, x, y;
    };
    // Clipping must not pull the block to the edge. With corner (-10, -5) going to (40, 50),
    // source pixel (0, 0) lands at (50, 55).
    for (Case c :
         {Case{0, 151, 319, 200, 0, 151}, Case{0, 0, 319, 50, 0, 0}, Case{-10, -5, 20, 30, 40, 50},
          Case{300, 190, 400, 300, 250, 150}, Case{20, 30, -10, -5, 40, 50},
          Case{0, 0, 319, 199, -300, -190}, Case{0, 0, 319, 199, 310, 195},
          Case{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0}, Case{0, 0, 319, 199, INT_MAX, INT_MAX},
          Case{0, 0, 319, 199, INT_MIN, INT_MIN}, Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0}}) {
        Surface destination = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        block_copy(source, c.x1, c.y1, c.x2, c.y2, destination, c.x, c.y);
        // Wider than int because subtracting INT_MIN from a coordinate, as below, would overflow.
        const long long left = std::min(c.x1, c.x2);
        const long long top = std::min(c.y1, c.y2);
        const long long right = std::max(c.x1, c.x2);
        const long long bottom = std::max(c.y1, c.y2);
        int differ = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                const long long sx = left + (x - static_cast<long long>(c.x));
                const long long sy = top + (y - static_cast<long long>(c.y));
                const bool inside = sx >= left && sx <= right && sy >= top && sy <= bottom &&
                                    sx >= 0 && sy >= 0 && sx < SCREEN_WIDTH && sy < SCREEN_HEIGHT;
                const int expected =
                    inside ? pixel_get(source, static_cast<int>(sx), static_cast<int>(sy)) : 0;
                differ += pixel_get(destination, x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " to " << c.x
                             << "," << c.y;
    }
}

TEST(BlockCopy, CopiesBetweenSurfacesOfDifferentSizes) {
    Surface small = make_surface(3, 2);
    box_draw(small, 0, 0, 2, 1, 8);
    Surface big = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    block_copy(small, 0, 0, 319, 199, big, 318, 199);
    // The block is cut to the 3 by 2 source, and of that only columns 318 and 319 of row 199 are
    // on the screen.
    EXPECT_EQ(std::count(big.pixels.begin(), big.pixels.end(), 8), 2);
    EXPECT_EQ(pixel_get(big, 318, 199), 8);
    EXPECT_EQ(pixel_get(big, 319, 199), 8);
    box_draw(small, 0, 0, 2, 1, 0);
    block_copy(big, 310, 190, 319, 199, small, -8, -8);
    // Small pixel (x, y) comes from (318 + x, 198 + y). Only (0, 1) and (1, 1) meet the two pixels
    // of colour 8; (2, 1) would come from column 320, outside the source, and stays 0.
    EXPECT_EQ(small.pixels, (std::vector<uint8_t>{0, 0, 0, 8, 8, 0}));
}
