/*
 * Checks how a tile's numbers become a picture: tile_canvas finds the rectangle the shapes need,
 * and render_tile draws into a surface of that size, with the canvas corner as its pixel (0, 0).
 * Small pictures are compared as rows of text, larger ones pixel by pixel with the editor's own
 * replay. The canvas must come from the same numbers as the drawing, which the render helper sees
 * to. Size limits are checked on plain numbers, without making a picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas/canvas_harness.h"
#include "canvas/replay.h"
#include "export/render.h"
#include "export/texture_source.h"
#include "export_support.h"

namespace {

constexpr float LINE = 0, BOX = 1, CIRCLE = 2, FILL = 3;

// Gives one character a pixel and a newline a row: '.' for 0, digits up to 9, then letters, so 10
// is 'a' and 15 is 'f'. Letters run out after 35, so keep to low colours in tests that use it.
std::string picture_rows(const Surface& picture) {
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int c = pixel_get(picture, x, y);
            rows += c == 0 ? '.' : static_cast<char>(c < 10 ? '0' + c : 'a' + c - 10);
        }
        rows += '\n';
    }
    return rows;
}

Surface render(const std::vector<Action>& actions) {
    const std::vector<float> numbers = numbers_of(actions);
    return render_tile(numbers, tile_canvas(numbers));
}

}  // namespace

TEST(Render, TheDoorIsItsLineOnAnElevenBySixPicture) {
    TextureSource source;
    ASSERT_TRUE(load_texture_source(fixture("door.tex"), TILEWRIGHT_DATA_DIR,
                                    EarlierVersionColours::AS_READ, source)
                    .ok);
    const std::vector<StoredTile> tiles = stored_tiles(source);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].name, "door");
    const TileCanvas canvas = tile_canvas(tiles[0].actions);
    EXPECT_EQ(canvas.x, 0);
    EXPECT_EQ(canvas.y, 0);
    ASSERT_EQ(canvas.width, 11);
    ASSERT_EQ(canvas.height, 6);
    const Surface picture = render_tile(tiles[0].actions, canvas);
    // One pixel a column, each within half a pixel of the line from (0, 5) to (10, 0).
    for (int x = 0; x < 11; ++x) {
        // At odd columns the line lies halfway between two rows. At x = 5 it is at 2.5, so row 2
        // or row 3 passes, and the test leaves open which way a tie goes.
        int lit = 0;
        for (int y = 0; y < 6; ++y) {
            const int colour = pixel_get(picture, x, y);
            if (colour == 0) continue;
            EXPECT_EQ(colour, 15) << x << ' ' << y;
            EXPECT_LE(std::abs(y - (5.0 - x / 2.0)), 0.5) << x << ' ' << y;
            ++lit;
        }
        EXPECT_EQ(lit, 1) << "column " << x;
    }
}

TEST(Render, TheCanvasHoldsEveryShapeWhole) {
    struct Case {
        const char* what;
        std::vector<Action> actions;
        TileCanvas canvas;
    };
    // Both end points count, so a line from x = 3 to -2 is 3 + 2 + 1 = 6 wide. A circle spans
    // twice its rounded radius plus one: 2.5 rounds to 2 and gives 5, 3.5 rounds to 4 and gives 9.
    // For several shapes the rectangle runs from the fill's seed at x = -3 to the circle's right
    // edge at 21, which is 25 columns, and from row 0 to row 4.
    const Case cases[] = {
        {"a line's end points", {{3, 9, -2, 4, 15, LINE}}, {-2, 4, 6, 6}},
        {"a box's corners in either order", {{7, 8, 2, 1, 15, BOX}}, {2, 1, 6, 8}},
        {"a circle's outline", {{10, 10, 3, 0, 15, CIRCLE}}, {7, 7, 7, 7}},
        {"a radius rounded half to even", {{0, 0, 2.5f, 0, 15, CIRCLE}}, {-2, -2, 5, 5}},
        {"and 3.5 to 4", {{0, 0, 3.5f, 0, 15, CIRCLE}}, {-4, -4, 9, 9}},
        {"a negative radius drawn as its size", {{0, 0, -2, 0, 15, CIRCLE}}, {-2, -2, 5, 5}},
        {"a fill's seed alone", {{5, 6, 90, 90, 4, FILL}}, {5, 6, 1, 1}},
        {"a kind that draws nothing takes no room",
         {{0, 0, 1, 1, 15, LINE}, {-50, -50, 50, 50, 15, 7}},
         {0, 0, 2, 2}},
        {"several shapes",
         {{0, 0, 4, 0, 15, LINE}, {20, 3, 1, 0, 15, CIRCLE}, {-3, 2, -3, 2, 9, FILL}},
         {-3, 0, 25, 5}},
        {"nothing to draw: one pixel", {}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const TileCanvas canvas = tile_canvas(numbers_of(c.actions));
        EXPECT_EQ(canvas.x, c.canvas.x) << c.what;
        EXPECT_EQ(canvas.y, c.canvas.y) << c.what;
        EXPECT_EQ(canvas.width, c.canvas.width) << c.what;
        EXPECT_EQ(canvas.height, c.canvas.height) << c.what;
    }
}

TEST(Render, BoxesCoverTheFirstColumnAndRowOfThePicture) {
    // The screen's boxes never cover its column 0 and row 0; a tile's picture
    // starts at the tile's first point, which a box may well cover.
    EXPECT_EQ(picture_rows(render({{0, 0, 3, 2, 5, BOX}})), "5555\n5555\n5555\n");
    // The canvas starts at (-4, -1), so the first box lands on pixel (0, 0) and the second, from
    // (-2, 0) to (-1, 1), on columns 2 to 3 and rows 1 to 2.
    EXPECT_EQ(picture_rows(render({{-4, -1, -4, -1, 6, BOX}, {-2, 1, -1, 0, 7, BOX}})),
              "6...\n..77\n..77\n");
}

// The one-point lines and the seeds also size the pictures. In the first, the point at (10, 0)
// adds the empty rows above the line and the seed at (5, 4) adds the rows below it, so a fill that
// leaked would have somewhere to show. In the second, the point at (0, 3) does the same for the
// left side.
TEST(Render, AFillStopsAtThePicturesEdges) {
    // A line across the whole picture parts it in two; the fill below the line
    // must not reach round its left end into the part above.
    EXPECT_EQ(picture_rows(
                  render({{0, 2, 10, 2, 5, LINE}, {10, 0, 10, 0, 5, LINE}, {5, 4, 0, 0, 9, FILL}})),
              "..........5\n"
              "...........\n"
              "55555555555\n"
              "99999999999\n"
              "99999999999\n");
    // Nor round its top end into the part on its left.
    EXPECT_EQ(
        picture_rows(render({{2, 0, 2, 3, 5, LINE}, {0, 3, 0, 3, 5, LINE}, {4, 1, 0, 0, 9, FILL}})),
        "..599\n..599\n..599\n5.599\n");
    // An empty picture is filled whole, and a second fill of the same colour changes nothing.
    EXPECT_EQ(picture_rows(render({{0, 0, 2, 0, 5, LINE},
                                   {1, 2, 1, 2, 5, LINE},
                                   {1, 1, 0, 0, 9, FILL},
                                   {0, 1, 0, 0, 9, FILL}})),
              "555\n999\n959\n");
}

TEST(Render, ThePictureIsWhatTheEditorsReplayDrawsOnTheScreen) {
    // Lines, boxes and circles of every colour, replayed onto the editor's
    // frame and rendered from the same numbers.
    std::vector<Action> actions;
    // Colours run from 1 to 255 and never hit 0, so a drawn pixel can't pass for an empty one.
    // Radii end in .5, as do some line ends through y / 2, so both ways of drawing must round
    // alike.
    for (int i = 0; i < 60; ++i) {
        const float x = static_cast<float>((i * 37) % 120);
        const float y = static_cast<float>((i * 53) % 90);
        const float colour = static_cast<float>(1 + (i * 11) % 255);
        switch (i % 3) {
            case 0:
                actions.push_back({x, y, static_cast<float>((i * 29) % 130), y / 2, colour, LINE});
                break;
            case 1:
                actions.push_back({x, y, x + i % 17, y - i % 13, colour, BOX});
                break;
            default:
                actions.push_back(
                    {x + 20, y + 20, static_cast<float>(i % 19) + 0.5f, 0, colour, CIRCLE});
                break;
        }
    }
    const std::vector<float> numbers = numbers_of(actions);
    const TileCanvas canvas = tile_canvas(numbers);
    const Surface picture = render_tile(numbers, canvas);

    CanvasHarness harness;
    // Moves the canvas corner to screen pixel (60, 40): with canvas.x at -3 the origin is 63, and
    // -3 + 63 = 60. That keeps the drawing off the screen's column 0 and row 0, which its boxes
    // leave bare.
    harness.editor.view.origin_x = static_cast<float>(60 - canvas.x);
    harness.editor.view.origin_y = static_cast<float>(40 - canvas.y);
    for (const Action& a : actions) {
        append_to_edit_buffer(harness.editor.document.edit, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    ASSERT_LE(60 + canvas.width, SCREEN_WIDTH);
    ASSERT_LE(40 + canvas.height, SCREEN_HEIGHT);
    layer_clear(harness.editor.kit, 1);
    harness.replay();
    int wrong = 0;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            if (pixel_get(picture, x, y) != pixel_get(harness.layer(1), 60 + x, 40 + y)) {
                // Names the first five differences and goes on counting, so a wholly wrong picture
                // doesn't flood the log.
                if (++wrong <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Render, PicturesTooLargeToWriteAreRefusedBeforeTheyAreMade) {
    EXPECT_EQ(picture_size_problem(11, 6, 1), "");
    EXPECT_EQ(picture_size_problem(MAX_PICTURE_SIDE, 1, 1), "");
    EXPECT_NE(picture_size_problem(MAX_PICTURE_SIDE + 1, 1, 1), "");
    EXPECT_NE(picture_size_problem(MAX_PICTURE_SIDE / 2 + 1, 1, 2), "");
    EXPECT_NE(picture_size_problem(20000, 20000, 1), "");  // each side fits, not the whole
    // The widest tile a file can hold: circles of the largest radius at both ends.
    const std::vector<float> widest =
        numbers_of({{-32768, 0, 32767, 0, 1, CIRCLE}, {32767, 0, 32767, 0, 1, CIRCLE}});
    // The left circle reaches -32768 - 32767 = -65535 and the right one 65534, which makes 131070
    // columns, more than 16 bits can count.
    const TileCanvas canvas = tile_canvas(widest);
    EXPECT_EQ(canvas.width, 131070);
    EXPECT_NE(picture_size_problem(canvas.width, canvas.height, 1), "");
}
