/*
 * Rebuilds screens of the editor from the finished pictures and writes them, and the pictures
 * themselves, as enlarged PNGs. The editor, menu and list previews start from a background, copy
 * pieces over it with compose and add the pointer last, so the order of painting decides what is
 * visible. write_previews sends its surfaces through write_preview, which enlarges, writes and
 * prints a failure, and it gathers the results into one answer. The close-ups are cut from those
 * composed screens and enlarged more.
 */
#include "previews.h"

#include <array>
#include <iostream>
#include <string>

#include "art.h"
#include "files/png.h"
#include "icons.h"
#include "layout/file_list.h"
#include "layout/main_screen.h"
#include "screens.h"

namespace fs = std::filesystem;

namespace {

// Previews, to look at the pictures: every screen at three times its size.
Surface enlarged(const Surface& surface, int scale) {
    Surface big = make_surface(surface.width * scale, surface.height * scale);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            // Integer division repeats each source pixel scale times in both directions: at scale
            // 3, columns 6 to 8 read source column 2.
            pixel_put(big, x, y, pixel_get(surface, x / scale, y / scale));
        }
    }
    return big;
}

void draw_pointer_at(Surface& screen, const Surface& small, int x, int y) {
    const Rect& p = POINTER_PIECE;
    block_copy(small, p.x1, p.y1, p.x2, p.y2, screen, x, y);
}

// The editor's frame with a busy tile behind the buttons, to see them over any tile.
Surface editor_preview(const Pictures& made) {
    Surface screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Blocks 7 wide and 5 high: pixel (14,10) gets 32 + 2 + 2 = 36. The colour is at least
            // 32, so no background pixel is colour 0.
            pixel_put(screen, x, y, 32 + ((x / 7 + y / 5) % 216));
        }
    }
    for (const Rect& line : STRIP_SEPARATORS)
        line_draw(screen, line.x1, line.y1, line.x2, line.y2, 4);
    screen = compose(screen, made.buttons, pieces_of(BUTTON_PIECES));
    frame_box(screen, 1, 76, 24, 98, 14);     // the highlight on the line button
    frame_box(screen, 296, 26, 319, 50, 14);  // and one hovered on the side panel
    draw_pointer_at(screen, made.small, 150, 90);
    return screen;
}

// item indexes both the highlight pieces and MENU_ITEMS, so it must be 0 to 3. The highlight goes
// on after the menu pieces because it covers the plain label.
Surface menu_preview(const Pictures& made, int item) {
    Surface screen = compose(made.start, made.buttons, pieces_of(MENU_PIECES));
    screen = compose(screen, made.buttons, {MENU_HIGHLIGHT_PIECES[item]});
    draw_pointer_at(screen, made.small, 250, MENU_ITEMS[item].text_y + 3);
    return screen;
}

// The file list window as the chooser draws it, with its close button hovered.
Surface list_preview(const Pictures& made) {
    Surface screen = compose(made.start, made.buttons, pieces_of(MENU_PIECES));
    const auto fill = [&](const Rect& r, int colour) {
        box_draw(screen, r.x1, r.y1, r.x2, r.y2, colour);
    };
    fill(LIST_BODY, NAVY);
    for (const Rect& r : {LIST_LEFT_FRAME, LIST_RIGHT_FRAME, LIST_TITLE_BAR, LIST_BOTTOM_FRAME}) {
        fill(r, WINDOW_FRAME);
    }
    // The buttons go on after the title bar and frames, whose fills would otherwise cover them,
    // and before the scroll bar edges, which are drawn over the buttons.
    screen = compose(screen, made.small,
                     {LIST_CLOSE_HOVER_PICTURE, LIST_SCROLL_DOWN_PICTURE, LIST_SCROLL_UP_PICTURE});
    for (const Rect& e : LIST_SCROLL_BAR_EDGES)
        line_draw(screen, e.x1, e.y1, e.x2, e.y2, WINDOW_FRAME);
    const std::array<const char*, 8> names = {"CASTLE.TEX", "DOOR.TEX", "FLOOR.TEX", "ROOF.TEX",
                                              "STONE.TEX",  "WALL.TEX", "WATER.TEX", "WOOD.TEX"};
    for (int i = 0; i < 8; ++i) {
        text_draw(screen, names[i], LIST_ROW_X, LIST_ROW_Y + LIST_ROW_HEIGHT * i,
                  i == 2 ? LIST_SELECTION : 75);
    }
    draw_pointer_at(screen, made.small, 100, 150);
    return screen;
}

// The rectangle of the screen, to look at closely.
Surface cut(const Surface& screen, const Rect& r) {
    // Both corners belong to the rectangle, hence the + 1: {0, 0, 27, 199} gives 28 by 200 pixels.
    Surface part = make_surface(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            pixel_put(part, x, y, pixel_get(screen, r.x1 + x, r.y1 + y));
        }
    }
    return part;
}

bool write_preview(const fs::path& file, const Surface& screen, const DisplayColours& colours,
                   int scale = 3) {
    const WriteResult written = write_png(file.string(), enlarged(screen, scale), colours);
    if (!written.ok) std::cerr << "make_pictures: " << written.error << '\n';
    return written.ok;
}

}  // namespace

bool write_previews(const fs::path& folder, const Pictures& made, const DisplayColours& defaults) {
    std::error_code error;
    fs::create_directories(folder, error);
    // A copy, so that the changed highlight colour reaches the menu and list previews while
    // tessed.png keeps the start picture's own colours.
    DisplayColours menu_colours = made.start_colours;
    menu_colours[MENU_HIGHLIGHT] = {0, 36, 63};  // as the start menu sets it
    bool ok = write_preview(folder / "toolbarg.png", made.buttons, defaults);
    // The write has to stand before && ok: the other way round, one failure would make the
    // remaining previews be skipped.
    ok = write_preview(folder / "toolbar.png", made.small, defaults) && ok;
    ok = write_preview(folder / "tessed.png", made.start, made.start_colours) && ok;
    ok = write_preview(folder / "editor.png", editor_preview(made), defaults) && ok;
    for (int item = 0; item < 4; ++item) {
        ok = write_preview(folder / ("menu" + std::to_string(item) + ".png"),
                           menu_preview(made, item), menu_colours) &&
             ok;
    }
    ok = write_preview(folder / "list.png", list_preview(made), menu_colours) && ok;
    Surface icons = make_surface(15 * 20, 20);
    box_draw(icons, 0, 0, icons.width - 1, icons.height - 1, FACE);
    // Each 16x16 icon sits in a 20 pixel cell with 2 pixels around it. at runs on through both
    // loops, so the 13 icons start at x 2 to 242 and fit the 300 pixel sheet.
    int at = 2;
    for (const Button& button : TOOLBAR_BUTTONS) {
        put_icon(icons, button.icon(), at, 2);
        at += 20;
    }
    for (const Button& button : PANEL_BUTTONS) {
        put_icon(icons, button.icon(), at, 2);
        at += 20;
    }
    ok = write_preview(folder / "icons.png", icons, defaults, 6) && ok;
    Surface small = make_surface(24, 82);
    box_draw(small, 0, 0, small.width - 1, small.height - 1, FACE);
    // Columns 30 to 53 and rows 0 to 81 are 24 by 82 pixels, which fills small exactly; where the
    // source is colour 0 the FACE backing stays visible.
    block_copy(made.small, 30, 0, 53, 81, small, 0, 0);
    ok = write_preview(folder / "small.png", small, defaults, 8) && ok;
    const Surface editor = editor_preview(made);
    ok = write_preview(folder / "toolbar-close.png", cut(editor, {0, 0, 27, 199}), defaults, 5) &&
         ok;
    ok = write_preview(folder / "panel-close.png", cut(editor, {292, 0, 319, 127}), defaults, 5) &&
         ok;
    ok = write_preview(folder / "menu-close.png", cut(menu_preview(made, 1), {150, 105, 319, 182}),
                       menu_colours, 5) &&
         ok;
    ok = write_preview(folder / "list-close.png", cut(list_preview(made), {40, 98, 164, 199}),
                       menu_colours, 5) &&
         ok;
    return ok;
}
