// The pictures the build draws, read back from the data folder and composed
// with the copy tables as the editor and the start menu compose them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/palette_file.h"
#include "files/bmp.h"
#include "layout/picture_pieces.h"
#include "machine/kit.h"

namespace fs = std::filesystem;

namespace {

struct Shipped {
    Surface start = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    DisplayColours start_colours{};
    Surface buttons = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    Surface small = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
};

const Shipped& shipped() {
    static const Shipped pictures = [] {
        Shipped read;
        const fs::path data(TILEWRIGHT_DATA_DIR);
        for (const PictureRead& result : {
                 read_bmp_palette(data / START_PICTURE_FILE, read.start_colours),
                 read_bmp_picture(data / START_PICTURE_FILE, read.start),
                 read_bmp_picture(data / BUTTON_PICTURE_FILE, read.buttons),
                 read_bmp_picture(data / SMALL_PICTURE_FILE, read.small),
             }) {
            EXPECT_TRUE(read_whole(result)) << result.message;
        }
        return read;
    }();
    return pictures;
}

DisplayColours default_colours() {
    const PaletteLoad load = load_default_palette(TILEWRIGHT_DATA_DIR);
    EXPECT_TRUE(load.ok) << load.error;
    DisplayColours colours{};
    for (std::size_t e = 0; 4 * e + 3 < load.palette.size(); ++e) {
        set_display_colour(colours, load.palette[4 * e], load.palette[4 * e + 1],
                           load.palette[4 * e + 2], load.palette[4 * e + 3]);
    }
    return colours;
}

template <typename Pieces>
Surface composed(Surface screen, const Surface& picture, const Pieces& pieces) {
    for (const PieceCopy& piece : pieces) {
        const Rect& s = piece.source;
        block_copy(picture, s.x1, s.y1, s.x2, s.y2, screen, piece.x, piece.y);
    }
    return screen;
}

Surface composed_buttons() {
    return composed(make_surface(SCREEN_WIDTH, SCREEN_HEIGHT), shipped().buttons, BUTTON_PIECES);
}

// True when the row shows one colour from x1 to x2: no picture crosses it there.
bool plain_row(const Surface& screen, int y, int x1, int x2) {
    for (int x = x1 + 1; x <= x2; ++x) {
        if (pixel_get(screen, x, y) != pixel_get(screen, x1, y)) return false;
    }
    return true;
}

struct ButtonRows {
    const char* name;
    int click_top;  // rows a click on the button reaches
    int click_bottom;
    int frame_top;  // rows of its highlight frame
    int frame_bottom;
};

// The toolbar's highlight frames drift down a row a button; the icons lie inside
// both the click rows and the frame.
constexpr ButtonRows TOOLBAR[] = {
    {"undo", 1, 24, 1, 24},         {"pick colour", 25, 48, 26, 49},
    {"freeform", 49, 72, 51, 74},   {"line", 73, 96, 76, 98},
    {"paint", 97, 120, 100, 123},   {"rectangle", 121, 144, 125, 148},
    {"square", 145, 168, 150, 173}, {"circle", 169, 192, 175, 197},
};
constexpr ButtonRows PANEL[] = {
    {"new", 1, 24, 1, 24},    {"next", 25, 49, 26, 50},    {"previous", 50, 74, 52, 75},
    {"save", 75, 98, 77, 99}, {"load", 99, 123, 101, 123},
};

// Each button's picture lies inside its click rows and its highlight frame: every
// other row of the bar is plain across the columns a picture may use.
void expect_pictures_in_their_rows(const Surface& screen, const ButtonRows* buttons,
                                   std::size_t count, int x1, int x2, int bottom) {
    std::vector<std::vector<uint8_t>> looks;
    for (int y = 1; y <= bottom; ++y) {
        const ButtonRows* owner = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            const int top = std::max(buttons[i].click_top, buttons[i].frame_top + 1);
            const int end = std::min(buttons[i].click_bottom, buttons[i].frame_bottom - 1);
            if (y >= top && y <= end) owner = &buttons[i];
        }
        if (owner == nullptr) {
            EXPECT_TRUE(plain_row(screen, y, x1, x2)) << "row " << y;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ButtonRows& b = buttons[i];
        int picture_rows = 0;
        std::vector<uint8_t> look;
        for (int y = b.click_top; y <= b.click_bottom; ++y) {
            if (!plain_row(screen, y, x1, x2)) ++picture_rows;
            for (int x = x1; x <= x2; ++x) look.push_back(pixel_get(screen, x, y));
        }
        EXPECT_GE(picture_rows, 8) << b.name;
        EXPECT_EQ(std::find(looks.begin(), looks.end(), look), looks.end())
            << b.name << " looks like another button";
        looks.push_back(look);
    }
}

}  // namespace

TEST(ShippedPictures, ButtonsCoverTheToolbarAndThePanelAndNothingElse) {
    const Surface screen = composed_buttons();
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const bool toolbar = x >= 1 && x <= 24 && y >= 1 && y <= 198;
            // No piece covers the panel's row 100: the frame shows there.
            const bool panel = x >= 296 && y >= 1 && y <= 124 && y != 100;
            if (toolbar || panel) {
                // Opaque: no tile shows through a button.
                ASSERT_NE(pixel_get(screen, x, y), 0) << x << "," << y;
            } else {
                ASSERT_EQ(pixel_get(screen, x, y), 0) << x << "," << y;
            }
        }
    }
}

TEST(ShippedPictures, EachButtonHasItsPictureWithinItsClickRows) {
    const Surface screen = composed_buttons();
    {
        SCOPED_TRACE("toolbar");
        expect_pictures_in_their_rows(screen, TOOLBAR, std::size(TOOLBAR), 2, 23, 198);
    }
    {
        SCOPED_TRACE("side panel");
        // A click acts from x 298 on; the frame's lines lie on x 296 and 319.
        expect_pictures_in_their_rows(screen, PANEL, std::size(PANEL), 297, 318, 124);
    }
}

TEST(ShippedPictures, TheStartMenuCoversItsAreaAndEachItemCarriesALabel) {
    const Shipped& p = shipped();
    const Surface alone =
        composed(make_surface(SCREEN_WIDTH, SCREEN_HEIGHT), p.buttons, MENU_PIECES);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (x >= 160 && y >= 113 && y <= 174) {
                ASSERT_NE(pixel_get(alone, x, y), 0) << x << "," << y;
            } else {
                ASSERT_EQ(pixel_get(alone, x, y), 0) << x << "," << y;
            }
        }
    }
    const Surface menu = composed(p.start, p.buttons, MENU_PIECES);
    // The items' pointer rows.
    constexpr int ITEM_ROWS[4][2] = {{113, 122}, {130, 137}, {146, 153}, {162, 169}};
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        int label_rows = 0;
        for (int y = ITEM_ROWS[item][0]; y <= ITEM_ROWS[item][1]; ++y) {
            if (!plain_row(menu, y, 161, 318)) ++label_rows;
        }
        EXPECT_GE(label_rows, 5);

        // The highlight changes only its own item's rows, and reaches all of them but
        // the first of item 1, which its piece does not cover.
        const Surface lit = composed(menu, p.buttons, std::array{MENU_HIGHLIGHT_PIECES[item]});
        std::set<int> changed_rows;
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                if (pixel_get(lit, x, y) == pixel_get(menu, x, y)) continue;
                changed_rows.insert(y);
                EXPECT_GE(x, 161) << x << "," << y;
                EXPECT_LE(x, 318) << x << "," << y;
            }
        }
        ASSERT_FALSE(changed_rows.empty());
        const int first_area_row = item == 1 ? 131 : ITEM_ROWS[item][0];
        EXPECT_LE(*changed_rows.begin(), first_area_row);
        EXPECT_GE(*changed_rows.rbegin(), ITEM_ROWS[item][1]);
        for (int other = 0; other < 4; ++other) {
            if (other == item) continue;
            EXPECT_TRUE(changed_rows.lower_bound(ITEM_ROWS[other][0]) == changed_rows.end() ||
                        *changed_rows.lower_bound(ITEM_ROWS[other][0]) > ITEM_ROWS[other][1])
                << "reaches item " << other;
        }
    }
}

TEST(ShippedPictures, TheMenuPiecesKeepTheirColoursInTheStartPicturesPalette) {
    const Shipped& p = shipped();
    const DisplayColours defaults = default_colours();
    std::set<int> used;
    const auto note_colours = [&](const Rect& s) {
        for (int y = s.y1; y <= s.y2; ++y) {
            for (int x = s.x1; x <= s.x2; ++x) used.insert(pixel_get(p.buttons, x, y));
        }
    };
    for (const PieceCopy& piece : MENU_PIECES) note_colours(piece.source);
    for (const PieceCopy& piece : MENU_HIGHLIGHT_PIECES) note_colours(piece.source);
    used.erase(0);
    used.erase(15);  // the start menu sets colour 15 itself
    EXPECT_GE(used.size(), 3u);
    for (const int colour : used) {
        EXPECT_EQ(p.start_colours[colour].red, defaults[colour].red) << colour;
        EXPECT_EQ(p.start_colours[colour].green, defaults[colour].green) << colour;
        EXPECT_EQ(p.start_colours[colour].blue, defaults[colour].blue) << colour;
    }
    // The start picture itself leaves colour 15 alone: the menu shows it blue.
    for (const uint8_t pixel : p.start.pixels) ASSERT_NE(pixel, 15);
}

TEST(ShippedPictures, ThePointerIsAnArrowWhoseTipIsItsTopLeftPixel) {
    const Surface& small = shipped().small;
    const Rect& r = POINTER_PIECE;
    EXPECT_NE(pixel_get(small, r.x1, r.y1), 0);
    for (int x = r.x1 + 1; x <= r.x2; ++x) EXPECT_EQ(pixel_get(small, x, r.y1), 0) << x;
    EXPECT_EQ(pixel_get(small, r.x2, r.y1), 0);
    EXPECT_EQ(pixel_get(small, r.x2, r.y2), 0);
    EXPECT_EQ(pixel_get(small, r.x1, r.y2), 0);
    // A dark outline around a light body reads over any tile.
    const DisplayColours defaults = default_colours();
    bool dark = false;
    bool light = false;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            const int colour = pixel_get(small, x, y);
            if (colour == 0) continue;
            const int level = defaults[colour].red + defaults[colour].green + defaults[colour].blue;
            dark = dark || level <= 30;
            light = light || level >= 150;
        }
    }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(light);
}

TEST(ShippedPictures, TheSmallPicturesStayInsideTheirPieces) {
    const Surface& small = shipped().small;
    const Rect pieces[] = {POINTER_PIECE, CLOSE_BUTTON_PIECE, CLOSE_BUTTON_HOVER_PIECE,
                           SCROLL_DOWN_PIECE, SCROLL_UP_PIECE};
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (pixel_get(small, x, y) == 0) continue;
            bool in_a_piece = false;
            for (const Rect& r : pieces) in_a_piece = in_a_piece || contains(r, x, y);
            ASSERT_TRUE(in_a_piece) << x << "," << y;
        }
    }
    const auto look = [&](const Rect& r) {
        std::vector<uint8_t> pixels;
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) pixels.push_back(pixel_get(small, x, y));
        }
        return pixels;
    };
    for (const Rect& r : pieces) {
        const std::vector<uint8_t> pixels = look(r);
        EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](uint8_t c) { return c != 0; }),
                  40);
    }
    // Both forms of the close button have the same size; the pointer changes it.
    EXPECT_NE(look(CLOSE_BUTTON_PIECE), look(CLOSE_BUTTON_HOVER_PIECE));
}
