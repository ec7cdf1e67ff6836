/*
 * Draws the screens that the button picture has to produce, works out from them which colour each
 * pixel of that picture must hold, and checks the result by copying the pieces back. make_pictures
 * fills one SourceMap through several map_back calls, so the toolbar and side panel, the start
 * menu and its highlights all place demands on the same source pixels. Demands that clash become
 * text in problems and the work goes on. The finished picture then goes through compose, and
 * check_same compares the outcome with the screens as drawn.
 */
#include "mapping.h"

#include "screens.h"

namespace {

struct SourceMap {
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // Sized from picture, so it has to be declared after it. It tells a pixel that was asked to be
    // colour 0 from one that nothing has asked for yet.
    std::vector<bool> fixed = std::vector<bool>(picture.pixels.size(), false);
    std::vector<std::string> conflicts;
};

// The pieces are copied in their order, a later one covering an earlier one where
// it is not colour 0; so they are mapped back last first, and a screen pixel that
// a later piece already shows opaque puts no demand on the earlier pieces.
void map_back(SourceMap& map, const Surface& screen, const std::vector<PieceCopy>& pieces,
              const std::string& what) {
    std::vector<bool> shown(screen.pixels.size(), false);
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        const Rect& s = piece->source;
        for (int sy = s.y1; sy <= s.y2; ++sy) {
            for (int sx = s.x1; sx <= s.x2; ++sx) {
                const int x = piece->x + sx - s.x1;
                const int y = piece->y + sy - s.y1;
                if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) continue;
                const std::size_t at = static_cast<std::size_t>(y) * SCREEN_WIDTH + x;
                if (shown[at]) continue;
                const int wanted = pixel_get(screen, x, y);
                const std::size_t from = static_cast<std::size_t>(sy) * SCREEN_WIDTH + sx;
                if (!map.fixed[from]) {
                    map.fixed[from] = true;
                    pixel_put(map.picture, sx, sy, wanted);
                }
                const int have = pixel_get(map.picture, sx, sy);
                // A match on colour 0 leaves shown false, because that pixel is see-through and an
                // earlier piece beneath it must answer for the same spot.
                if (have == wanted) {
                    shown[at] = wanted != 0;
                } else if (have != 0) {
                    // Only an opaque pixel of the wrong colour is a conflict. If the picture holds
                    // 0 where the screen wants 7, an earlier piece may still supply the 7, and
                    // check_same notices when none does.
                    map.conflicts.push_back(
                        what + ": picture pixel (" + std::to_string(sx) + "," + std::to_string(sy) +
                        ") is " + std::to_string(have) + " but screen pixel (" + std::to_string(x) +
                        "," + std::to_string(y) + ") wants " + std::to_string(wanted));
                }
            }
        }
    }
}

// Returns at the first difference, so one call adds at most one line to problems however much of
// the screen is wrong.
void check_same(const Surface& composed, const Surface& wanted, const std::string& what,
                std::vector<std::string>& problems) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (pixel_get(composed, x, y) != pixel_get(wanted, x, y)) {
                problems.push_back(what + ": screen pixel (" + std::to_string(x) + "," +
                                   std::to_string(y) + ") comes out " +
                                   std::to_string(pixel_get(composed, x, y)) + ", not " +
                                   std::to_string(pixel_get(wanted, x, y)));
                return;
            }
        }
    }
}

}  // namespace

Surface compose(const Surface& below, const Surface& picture,
                const std::vector<PieceCopy>& pieces) {
    Surface screen = below;
    for (const PieceCopy& piece : pieces) {
        const Rect& s = piece.source;
        block_copy(picture, s.x1, s.y1, s.x2, s.y2, screen, piece.x, piece.y);
    }
    return screen;
}

Pictures make_pictures(const DisplayColours& defaults) {
    Pictures made;
    draw_start_picture(made.start);
    made.start_colours = start_picture_colours(defaults);
    draw_small_pictures(made.small);

    draw_toolbar(made.button_screen);
    draw_side_panel(made.button_screen);
    draw_menu(made.menu_screen);
    SourceMap map;
    map_back(map, made.button_screen, pieces_of(BUTTON_PIECES), "buttons");
    map_back(map, made.menu_screen, pieces_of(MENU_PIECES), "start menu");
    for (std::size_t i = 0; i < MENU_ITEMS.size(); ++i) {
        made.highlight_screens[i] = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
        draw_menu_highlight(made.highlight_screens[i], MENU_ITEMS[i]);
        map_back(map, made.highlight_screens[i], {MENU_HIGHLIGHT_PIECES[i]},
                 "highlight of menu item " + std::to_string(i));
    }
    made.buttons = map.picture;
    made.problems = map.conflicts;

    const Surface blank = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    check_same(compose(blank, made.buttons, pieces_of(BUTTON_PIECES)), made.button_screen,
               "buttons", made.problems);
    const Surface menu = compose(blank, made.buttons, pieces_of(MENU_PIECES));
    check_same(menu, made.menu_screen, "start menu", made.problems);
    for (std::size_t i = 0; i < MENU_ITEMS.size(); ++i) {
        // The highlight screen holds just the bar and its label on colour 0, so it is laid over
        // the drawn menu to get a full screen to compare with.
        Surface wanted = made.menu_screen;
        block_copy(made.highlight_screens[i], 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, wanted, 0,
                   0);
        check_same(compose(menu, made.buttons, {MENU_HIGHLIGHT_PIECES[i]}), wanted,
                   "highlighted menu item " + std::to_string(i), made.problems);
    }
    return made;
}
