// Draws the editor's own pictures with the graphics kit and writes them as BMP
// files: the start picture with its palette, the button picture (toolbar, side
// panel and start menu pieces) and the small pictures (pointer, file list window
// buttons).
//
// Several pieces of the button picture share source pixels: rows 99-100 serve the
// toolbar and the start menu, rows 48-50 two blocks of the side panel. So every
// piece is first drawn where it appears on the screen, then mapped back into the
// picture; a pixel that two screen places want in different colours stops the
// build, and the pictures are composed again with block_copy and compared.
//
// Usage: make_pictures --data DATA_FOLDER --output PICS_FOLDER [--previews FOLDER]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "document/palette_file.h"
#include "platform/bmp.h"
#include "platform/font8x8.h"
#include "platform/kit.h"
#include "platform/picture_pieces.h"
#include "platform/png.h"

namespace fs = std::filesystem;

namespace {

// Colours of the default palette.
constexpr int NAVY = 1;
constexpr int GREY_42 = 7;
constexpr int DARK_GREY = 8;
constexpr int LIGHT_BLUE = 9;
constexpr int LIGHT_RED = 12;
constexpr int MENU_HIGHLIGHT = 15;  // the start menu shows colour 15 as a bright blue
constexpr int BLACK = 16;           // black that is not transparent
constexpr int GREY_20 = 22;
constexpr int GREY_28 = 24;
constexpr int GREY_36 = 26;
constexpr int GREY_45 = 28;
constexpr int GREY_50 = 29;
constexpr int GREY_56 = 30;
constexpr int WHITE = 31;
constexpr int BLUE = 32;
constexpr int RED = 40;
constexpr int AMBER = 43;
constexpr int YELLOW = 44;
constexpr int GREEN = 48;
constexpr int TAN = 66;
constexpr int PINK = 13;
constexpr int WINDOW_FRAME = 161;    // the file list window's frames and scroll bar edges
constexpr int LIST_SELECTION = 242;  // the file list's selected entry
constexpr int TITLE_FIRST = 248;     // eight shades of the title, free in the default palette

constexpr int FACE = GREY_42;  // the buttons' face and the start menu's frame
constexpr int LIGHT_EDGE = GREY_56;
constexpr int DARK_EDGE = DARK_GREY;

constexpr int ICON_SIZE = 16;

struct Ink {
    char symbol;
    int colour;
};

// The letters of the icons' drawings.
constexpr std::array<Ink, 12> INKS = {{
    {'k', BLACK},
    {'w', WHITE},
    {'g', GREY_36},
    {'s', GREY_45},
    {'b', LIGHT_BLUE},
    {'B', BLUE},
    {'n', NAVY},
    {'r', RED},
    {'p', PINK},
    {'y', YELLOW},
    {'o', AMBER},
    {'t', TAN},
}};

int ink(char symbol) {
    for (const Ink& i : INKS) {
        if (i.symbol == symbol) return i.colour;
    }
    return 0;
}

// Paints a drawing of letters with its top-left at (x, y); '.' leaves the pixel.
void paint_art(Surface& surface, int x, int y, std::initializer_list<std::string_view> rows) {
    int row = 0;
    for (const std::string_view line : rows) {
        for (std::size_t column = 0; column < line.size(); ++column) {
            if (line[column] != '.') {
                pixel_put(surface, x + static_cast<int>(column), y + row, ink(line[column]));
            }
        }
        ++row;
    }
}

// Every empty pixel next to a painted one (diagonals too) takes the colour, so a
// shape reads over any background.
void outline(Surface& surface, int colour) {
    const Surface shape = surface;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (pixel_get(shape, x, y) != 0) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < shape.width && ny < shape.height &&
                        pixel_get(shape, nx, ny) != 0) {
                        touches = true;
                    }
                }
            }
            if (touches) pixel_put(surface, x, y, colour);
        }
    }
}

void frame_box(Surface& surface, int x1, int y1, int x2, int y2, int colour) {
    line_draw(surface, x1, y1, x2, y1, colour);
    line_draw(surface, x2, y1, x2, y2, colour);
    line_draw(surface, x2, y2, x1, y2, colour);
    line_draw(surface, x1, y2, x1, y1, colour);
}

// Text of the kit's font with each pixel a scale x scale block.
void big_text(Surface& surface, std::string_view text, int x, int y, int scale, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = glyph_rows(static_cast<unsigned char>(text[i]));
        if (rows == nullptr) continue;
        const int cell_x = x + static_cast<int>(i) * GLYPH_SIZE * scale;
        for (int row = 0; row < GLYPH_SIZE; ++row) {
            for (int column = 0; column < GLYPH_SIZE; ++column) {
                if ((rows[row] & (0x80 >> column)) == 0) continue;
                box_draw(surface, cell_x + column * scale, y + row * scale,
                         cell_x + column * scale + scale - 1, y + row * scale + scale - 1, colour);
            }
        }
    }
}

int text_width(std::string_view text) {
    return static_cast<int>(text.size()) * GLYPH_SIZE;
}

// Icons: 16x16, drawn on colour 0 and copied onto a button.

// An arrow pointing back to the left, its shaft bending down on the right.
Surface icon_undo() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    for (int c = 1; c <= 5; ++c) line_draw(icon, c, 7 - c, c, 5 + c, LIGHT_BLUE);  // the head
    box_draw(icon, 6, 5, 9, 7, LIGHT_BLUE);
    for (int y = 5; y <= 10; ++y) {
        for (int x = 9; x <= 14; ++x) {
            const int d2 = (x - 9) * (x - 9) + (y - 10) * (y - 10);
            if (d2 >= 9 && d2 <= 25) pixel_put(icon, x, y, LIGHT_BLUE);
        }
    }
    box_draw(icon, 12, 10, 14, 13, LIGHT_BLUE);
    outline(icon, BLACK);
    return icon;
}

Surface icon_pipette() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "...........nn...",
                  "..........nnnn..",
                  "..........nnnn..",
                  ".........ssnn...",
                  "........wsss....",
                  ".......wwws.....",
                  "......wwrw......",
                  ".....wwrw.......",
                  "....wwrw........",
                  "...wwrw.........",
                  "...wrw..........",
                  "..ww............",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    pixel_put(icon, 1, 15, RED);  // a drop of the colour picked up
    return icon;
}

Surface icon_pencil() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "...........pp...",
                  "..........pppp..",
                  ".........sppp...",
                  "........yssp....",
                  ".......yyys.....",
                  "......yyyy......",
                  ".....yyyy.......",
                  "....yyyy........",
                  "...tyyy.........",
                  "...tty..........",
                  "..ktt...........",
                  "..kk............",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    // The freeform trail it leaves.
    paint_art(icon, 0, 13,
              {
                  "...........nn...",
                  ".....n...nn..n..",
                  "......nnn.....n.",
              });
    return icon;
}

Surface icon_line() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "...........bbb..",
                  "...........bbb..",
                  "...........bbb..",
                  "................",
                  "................",
                  "................",
                  "................",
                  "................",
                  "................",
                  "..bbb...........",
                  "..bbb...........",
                  "..bbb...........",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    line_draw(icon, 4, 11, 11, 4, BLACK);
    line_draw(icon, 4, 10, 10, 4, BLACK);
    line_draw(icon, 5, 11, 11, 5, BLACK);
    return icon;
}

// A tipped bucket with paint running out of its mouth.
Surface icon_bucket() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            // The bucket's axis runs down to the right, at 45 degrees.
            const int across = x - y;
            const int along = x + y;
            if (across < -4 || across > 4 || along < 9 || along > 20) continue;
            int colour = GREY_45;
            if (along >= 19) {
                colour = RED;  // the mouth, full of paint
            } else if (across == -3 || across == -2) {
                colour = GREY_56;  // light on the upper side
            } else if (across >= 3) {
                colour = GREY_28;
            }
            pixel_put(icon, x, y, colour);
        }
    }
    paint_art(icon, 0, 12,
              {
                  "............r...",
                  "............rr..",
                  "............rr..",
              });
    outline(icon, BLACK);
    // The handle, over the bucket's bottom.
    paint_art(icon, 0, 0,
              {
                  "................",
                  "....kkk.........",
                  "...k...k........",
                  "..k.....k.......",
                  ".k..............",
                  ".k..............",
                  ".k..............",
                  "..k.............",
              });
    return icon;
}

Surface icon_rectangle() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(icon, 1, 4, 14, 11, BLUE);
    outline(icon, BLACK);
    return icon;
}

Surface icon_square() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(icon, 3, 3, 12, 12, GREEN);
    outline(icon, BLACK);
    return icon;
}

Surface icon_circle() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    ellipse_draw(icon, 7, 8, 5, 5, RED);
    ellipse_draw(icon, 7, 8, 6, 6, RED);
    outline(icon, BLACK);
    return icon;
}

// One drawing laid over another, colour 0 leaving the one below.
void overlay(Surface& icon, const Surface& layer) {
    block_copy(layer, 0, 0, ICON_SIZE - 1, ICON_SIZE - 1, icon, 0, 0);
}

// A blank page with its corner folded, and a plus.
Surface icon_new() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    for (int y = 1; y <= 14; ++y) {
        for (int x = 2; x <= 11; ++x) {
            const int fold = (x - 8) - (y - 1);  // the corner beyond the fold is cut away
            if (fold > 0) continue;
            pixel_put(icon, x, y, fold == 0 ? BLACK : (x >= 8 && y <= 4 ? GREY_50 : WHITE));
        }
    }
    outline(icon, BLACK);
    Surface plus = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(plus, 11, 8, 12, 14, GREEN);
    box_draw(plus, 9, 10, 14, 12, GREEN);
    outline(plus, BLACK);
    overlay(icon, plus);
    return icon;
}

// An arrow to the right, or mirrored to the left.
Surface icon_arrow(bool to_the_right) {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    box_draw(icon, 1, 6, 7, 9, GREEN);
    for (int c = 8; c <= 13; ++c) box_draw(icon, c, c - 6, c, 21 - c, GREEN);
    outline(icon, BLACK);
    if (to_the_right) return icon;
    Surface mirrored = make_surface(ICON_SIZE, ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            pixel_put(mirrored, ICON_SIZE - 1 - x, y, pixel_get(icon, x, y));
        }
    }
    return mirrored;
}

Surface icon_save() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  ".BBssssssssBB...",
                  ".BBsssssnnsBBB..",
                  ".BBsssssnnsBBBB.",
                  ".BBsssssnnsBBBB.",
                  ".BBssssssssBBBB.",
                  ".BBBBBBBBBBBBBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBwrrrrrrrrwBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBwggggggggwBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBwggggggggwBB.",
                  ".BBwwwwwwwwwwBB.",
                  ".BBBBBBBBBBBBBB.",
                  "................",
              });
    outline(icon, BLACK);
    return icon;
}

Surface icon_load() {
    Surface icon = make_surface(ICON_SIZE, ICON_SIZE);
    paint_art(icon, 0, 0,
              {
                  "................",
                  "................",
                  "................",
                  ".oooo...........",
                  ".oooooooooooo...",
                  ".ooowwwwwwwoo...",
                  ".oowwwwwwwwwo...",
                  ".oooyyyyyyyyyyy.",
                  ".ooyyyyyyyyyyyy.",
                  ".ooyyyyyyyyyyy..",
                  ".oyyyyyyyyyyyy..",
                  ".oyyyyyyyyyyy...",
                  ".yyyyyyyyyyyy...",
                  "................",
                  "................",
                  "................",
              });
    outline(icon, BLACK);
    return icon;
}

struct Button {
    int top;     // first row a click reaches
    int bottom;  // last row a click reaches
    int icon_y;  // the icon's top row: inside the click rows and the highlight box
    Surface (*icon)();
};

Surface icon_next() {
    return icon_arrow(true);
}
Surface icon_previous() {
    return icon_arrow(false);
}

// Top to bottom. The yellow highlight of button i is drawn one pixel up and left
// of its box (2,2)-(25,25), (2,27)-(25,50), ...: it drifts a row further down
// with every button, so each icon sits in its click rows and inside that frame.
const std::array<Button, 8> TOOLBAR_BUTTONS = {{
    {1, 24, 5, icon_undo},
    {25, 48, 30, icon_pipette},
    {49, 72, 54, icon_pencil},
    {73, 96, 79, icon_line},
    {97, 120, 103, icon_bucket},
    {121, 144, 127, icon_rectangle},
    {145, 168, 152, icon_square},
    {169, 192, 176, icon_circle},
}};
constexpr int TOOLBAR_LEFT = 1;
constexpr int TOOLBAR_RIGHT = 24;
constexpr int TOOLBAR_BOTTOM = 198;
constexpr int TOOLBAR_ICON_X = 5;

const std::array<Button, 5> PANEL_BUTTONS = {{
    {1, 24, 5, icon_new},
    {25, 49, 30, icon_next},
    {50, 74, 56, icon_previous},
    {75, 98, 80, icon_save},
    {99, 123, 104, icon_load},
}};
constexpr int PANEL_LEFT = 296;
constexpr int PANEL_RIGHT = 319;
constexpr int PANEL_BOTTOM = 124;
constexpr int PANEL_ICON_X = 300;  // a click acts only from x 298 on
// No piece covers this row of the side panel: there the frame shows through.
constexpr int PANEL_GAP_ROW = 100;

void put_icon(Surface& screen, const Surface& icon, int x, int y) {
    block_copy(icon, 0, 0, ICON_SIZE - 1, ICON_SIZE - 1, screen, x, y);
}

// A raised cell: light top row and left column, dark bottom row.
void raised_cell(Surface& screen, int x1, int y1, int x2, int y2) {
    box_draw(screen, x1, y1, x2, y2, FACE);
    line_draw(screen, x1, y1, x2, y1, LIGHT_EDGE);
    line_draw(screen, x1, y1, x1, y2, LIGHT_EDGE);
    line_draw(screen, x1, y2, x2, y2, DARK_EDGE);
}

// The toolbar's right column stays the face colour: its row 99 shares its source
// pixels with the start menu's top edge, which is drawn in that colour.
void draw_toolbar(Surface& screen) {
    box_draw(screen, TOOLBAR_LEFT, 1, TOOLBAR_RIGHT, TOOLBAR_BOTTOM, FACE);
    for (const Button& button : TOOLBAR_BUTTONS) {
        raised_cell(screen, TOOLBAR_LEFT, button.top, TOOLBAR_RIGHT, button.bottom);
        put_icon(screen, button.icon(), TOOLBAR_ICON_X, button.icon_y);
    }
}

// Rows 48 and 49 come from one source row (the second block starts one row higher
// in the picture than on the screen), so the Next button ends in two dark rows.
void draw_side_panel(Surface& screen) {
    box_draw(screen, PANEL_LEFT, 1, PANEL_RIGHT, PANEL_BOTTOM, FACE);
    for (const Button& button : PANEL_BUTTONS) {
        raised_cell(screen, PANEL_LEFT, button.top, PANEL_RIGHT, button.bottom);
        line_draw(screen, PANEL_RIGHT, button.top + 1, PANEL_RIGHT, button.bottom, DARK_EDGE);
        put_icon(screen, button.icon(), PANEL_ICON_X, button.icon_y);
    }
    line_draw(screen, PANEL_LEFT, 48, PANEL_RIGHT, 48, DARK_EDGE);
    // Around the uncovered row a dark groove, so that the frame showing there reads
    // as part of the gap between Save and Load.
    line_draw(screen, PANEL_LEFT, PANEL_GAP_ROW - 1, PANEL_RIGHT, PANEL_GAP_ROW - 1, DARK_EDGE);
    line_draw(screen, PANEL_LEFT, PANEL_GAP_ROW, PANEL_RIGHT, PANEL_GAP_ROW, 0);
    line_draw(screen, PANEL_LEFT, PANEL_GAP_ROW + 1, PANEL_RIGHT, PANEL_GAP_ROW + 1, LIGHT_EDGE);
}

struct MenuItem {
    const char* label;
    int text_y;
    int bar_top;
    int bar_bottom;
};

constexpr int MENU_LEFT = 160;
constexpr int MENU_TOP = 113;
constexpr int MENU_RIGHT = 319;
constexpr int MENU_BOTTOM = 174;
constexpr int MENU_TEXT_X = 165;
constexpr int BAR_LEFT = 161;
constexpr int BAR_RIGHT = 310;  // the first two highlights reach x 311 only

// The labels sit inside both the item's pointer rows (113-122, 130-137, 146-153,
// 162-169) and its highlight piece.
constexpr std::array<MenuItem, 4> MENU_ITEMS = {{
    {"New texture file", 114, 113, 122},
    {"Load from the list", 132, 131, 139},
    {"Options", 147, 146, 155},
    {"Current directory", 163, 162, 171},
}};
constexpr std::array<int, 3> MENU_SEPARATORS = {126, 142, 158};

// The top row is the buttons' face colour: it shares source pixels with toolbar
// row 99, the toolbar's bottom row and the side panel's bottom row.
void draw_menu(Surface& screen) {
    box_draw(screen, MENU_LEFT, MENU_TOP, MENU_RIGHT, MENU_BOTTOM, FACE);
    box_draw(screen, MENU_LEFT + 1, MENU_TOP + 1, MENU_RIGHT - 1, MENU_BOTTOM - 1, NAVY);
    for (const int y : MENU_SEPARATORS) line_draw(screen, BAR_LEFT + 4, y, BAR_RIGHT, y, 104);
    for (const MenuItem& item : MENU_ITEMS) {
        text_draw(screen, item.label, MENU_TEXT_X, item.text_y, WHITE);
    }
}

// What the highlight of item i paints over the menu.
void draw_menu_highlight(Surface& screen, const MenuItem& item) {
    box_draw(screen, BAR_LEFT, item.bar_top, BAR_RIGHT, item.bar_bottom, MENU_HIGHLIGHT);
    text_draw(screen, item.label, MENU_TEXT_X, item.text_y, WHITE);
}

void draw_pointer(Surface& layer) {
    const PieceRect& p = POINTER_PIECE;
    paint_art(layer, p.x1, p.y1,
              {
                  "k...........", "kk..........", "kwk.........", "kwwk........", "kwwwk.......",
                  "kwwwwk......", "kwwwwwk.....", "kwwwwwwk....", "kwwwwwwwk...", "kwwwwwwwwk..",
                  "kwwwwwwwwwk.", "kwwwwwwkkkkk", "kwwwkwwk....", "kwwkkwwk....", "kwk..kwwk...",
                  "kk...kwwk...", "k.....kwwk..", "......kwwk..", ".......kk...",
              });
}

void draw_close_button(Surface& layer, const PieceRect& p, bool hovered) {
    // Inside the title bar's right end, one pixel in on every side.
    const int x1 = p.x1 + 1;
    const int y1 = p.y1 + 1;
    const int x2 = p.x2 - 1;
    const int y2 = p.y2 - 1;
    box_draw(layer, x1, y1, x2, y2, hovered ? RED : 4);
    frame_box(layer, x1, y1, x2, y2, BLACK);
    if (hovered) {
        line_draw(layer, x1 + 1, y1 + 1, x2 - 1, y1 + 1, LIGHT_RED);
        line_draw(layer, x1 + 1, y1 + 1, x1 + 1, y2 - 1, LIGHT_RED);
    }
    // The cross, two pixels thick.
    const int cx1 = x1 + 4;
    const int cx2 = x2 - 4;
    const int cy1 = y1 + 2;
    const int cy2 = y2 - 2;
    for (int d = 0; d <= 1; ++d) {
        line_draw(layer, cx1 + d, cy1, cx2 + d - 1, cy2, WHITE);
        line_draw(layer, cx2 - d, cy1, cx1 - d + 1, cy2, WHITE);
    }
}

// The window's scroll bar edges (x 144 and 155) are drawn over these buttons, and
// their last column lies on the window's right frame: those columns are drawn in
// the frame's own colour.
void draw_scroll_button(Surface& layer, const PieceRect& p, bool up) {
    box_draw(layer, p.x1 + 1, p.y1, p.x2 - 2, p.y2, GREY_36);
    line_draw(layer, p.x1 + 1, p.y1, p.x2 - 2, p.y1, GREY_50);
    line_draw(layer, p.x1 + 1, p.y2, p.x2 - 2, p.y2, GREY_20);
    line_draw(layer, p.x1, p.y1, p.x1, p.y2, WINDOW_FRAME);
    line_draw(layer, p.x2 - 1, p.y1, p.x2 - 1, p.y2, WINDOW_FRAME);
    line_draw(layer, p.x2, p.y1, p.x2, p.y2, WINDOW_FRAME);
    const int middle = (p.y1 + p.y2) / 2;
    for (int i = 0; i < 4; ++i) {
        const int y = up ? middle - 2 + i : middle + 1 - i;
        line_draw(layer, p.x1 + 5 - i, y, p.x1 + 6 + i, y, BLACK);
    }
}

void draw_small_pictures(Surface& layer) {
    draw_pointer(layer);
    draw_close_button(layer, CLOSE_BUTTON_PIECE, false);
    draw_close_button(layer, CLOSE_BUTTON_HOVER_PIECE, true);
    draw_scroll_button(layer, SCROLL_DOWN_PIECE, false);
    draw_scroll_button(layer, SCROLL_UP_PIECE, true);
}

// A wall of small textures of the kind the editor makes, in muted colours, with
// room for the title at the top and a line of help at the bottom.
void draw_texture_tile(Surface& picture, int x, int y, int kind, int shade) {
    constexpr int S = 19;                     // inner size; one row and column of grout
    const int base = 104 + 24 * (shade % 3);  // the medium wheels: muted hues
    const int hue = (kind * 5 + shade * 7) % 24;
    const int field = base + hue;
    const int other = base + (hue + 12) % 24;
    const int dark = 176 + hue;
    switch (kind) {
        case 0:  // bricks
            box_draw(picture, x, y, x + S - 1, y + S - 1, dark);
            for (int row = 0; row < 4; ++row) {
                const int by = y + row * 5;
                const int shift = (row % 2) * 5;
                for (int bx = x - shift; bx < x + S; bx += 10) {
                    box_draw(picture, std::max(bx, x), by, std::min(bx + 8, x + S - 1),
                             std::min(by + 3, y + S - 1), field);
                }
            }
            break;
        case 1:  // checks
            for (int cy = 0; cy < S; ++cy) {
                for (int cx = 0; cx < S; ++cx) {
                    pixel_put(picture, x + cx, y + cy, ((cx / 5 + cy / 5) % 2) ? field : dark);
                }
            }
            break;
        case 2:  // rings
            box_draw(picture, x, y, x + S - 1, y + S - 1, dark);
            for (int r = 2; r <= 9; r += 3) ellipse_draw(picture, x + 9, y + 9, r, r, field);
            break;
        case 3:  // stripes
            box_draw(picture, x, y, x + S - 1, y + S - 1, dark);
            for (int d = -S; d < S; d += 5) {
                for (int i = 0; i < S; ++i) {
                    if (d + i >= 0 && d + i < S) pixel_put(picture, x + d + i, y + i, other);
                }
            }
            break;
        case 4:  // a diamond on a field
            box_draw(picture, x, y, x + S - 1, y + S - 1, field);
            for (int i = 0; i <= 7; ++i)
                line_draw(picture, x + 9 - i, y + 2 + i, x + 9 + i, y + 2 + i, dark);
            for (int i = 0; i <= 7; ++i)
                line_draw(picture, x + 9 - i, y + 16 - i, x + 9 + i, y + 16 - i, dark);
            break;
        default:  // planks
            box_draw(picture, x, y, x + S - 1, y + S - 1, field);
            for (int py = y + 4; py < y + S; py += 5)
                line_draw(picture, x, py, x + S - 1, py, dark);
            line_draw(picture, x + 6, y, x + 6, y + 3, dark);
            line_draw(picture, x + 13, y + 5, x + 13, y + 8, dark);
            line_draw(picture, x + 4, y + 10, x + 4, y + 13, dark);
            break;
    }
}

void draw_start_picture(Surface& picture) {
    box_draw(picture, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 17);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 16; ++column) {
            draw_texture_tile(picture, column * 20, row * 20, (column * 2 + row * 3) % 6,
                              column + row);
        }
    }

    // The title on a dark band, in eight shades from top to bottom.
    box_draw(picture, 0, 12, SCREEN_WIDTH - 1, 63, BLACK);
    line_draw(picture, 0, 12, SCREEN_WIDTH - 1, 12, DARK_GREY);
    line_draw(picture, 0, 63, SCREEN_WIDTH - 1, 63, DARK_GREY);
    const std::string_view title = "tilewright";
    constexpr int SCALE = 3;
    const int title_x = (SCREEN_WIDTH - text_width(title) * SCALE) / 2;
    constexpr int TITLE_Y = 18;
    big_text(picture, title, title_x + 2, TITLE_Y + 2, SCALE, GREY_20);
    Surface letters = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    big_text(letters, title, title_x, TITLE_Y, SCALE, 1);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (pixel_get(letters, x, y) == 0) continue;
            const int shade = std::clamp((y - TITLE_Y) * 8 / (8 * SCALE), 0, 7);
            pixel_put(picture, x, y, TITLE_FIRST + shade);
        }
    }
    const std::string_view subtitle = "a texture editor";
    text_draw(picture, subtitle, (SCREEN_WIDTH - text_width(subtitle)) / 2, 50, GREY_45);

    // The menu's shadow.
    box_draw(picture, MENU_LEFT + 3, MENU_BOTTOM + 1, MENU_RIGHT, MENU_BOTTOM + 3, BLACK);
    box_draw(picture, MENU_LEFT - 3, MENU_TOP + 3, MENU_LEFT - 1, MENU_BOTTOM + 3, BLACK);

    box_draw(picture, 0, 185, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, BLACK);
    line_draw(picture, 0, 185, SCREEN_WIDTH - 1, 185, DARK_GREY);
    const std::string_view help = "Arrows, Enter or the mouse; Esc quits";
    text_draw(picture, help, (SCREEN_WIDTH - text_width(help)) / 2, 189, GREY_45);
}

// The start picture's colours: the default palette, so that the menu pieces read
// as drawn, with the title's shades in its last eight (black) entries and the
// file list's selection made bright enough to read on the list's dark blue.
DisplayColours start_picture_colours(const DisplayColours& defaults) {
    DisplayColours colours = defaults;
    constexpr std::array<DisplayColour, 8> TITLE_SHADES = {{
        {63, 61, 42},
        {63, 57, 33},
        {63, 53, 25},
        {62, 48, 17},
        {60, 43, 11},
        {57, 37, 7},
        {52, 31, 4},
        {46, 25, 2},
    }};
    for (std::size_t i = 0; i < TITLE_SHADES.size(); ++i) {
        colours[TITLE_FIRST + i] = TITLE_SHADES[i];
    }
    colours[LIST_SELECTION] = {63, 63, 21};
    return colours;
}

struct SourceMap {
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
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
        const PieceRect& s = piece->source;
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
                if (have == wanted) {
                    shown[at] = wanted != 0;
                } else if (have != 0) {
                    map.conflicts.push_back(
                        what + ": picture pixel (" + std::to_string(sx) + "," + std::to_string(sy) +
                        ") is " + std::to_string(have) + " but screen pixel (" + std::to_string(x) +
                        "," + std::to_string(y) + ") wants " + std::to_string(wanted));
                }
            }
        }
    }
}

Surface compose(const Surface& below, const Surface& picture,
                const std::vector<PieceCopy>& pieces) {
    Surface screen = below;
    for (const PieceCopy& piece : pieces) {
        const PieceRect& s = piece.source;
        block_copy(picture, s.x1, s.y1, s.x2, s.y2, screen, piece.x, piece.y);
    }
    return screen;
}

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

template <std::size_t N>
std::vector<PieceCopy> pieces_of(const std::array<PieceCopy, N>& pieces) {
    return std::vector<PieceCopy>(pieces.begin(), pieces.end());
}

struct Pictures {
    Surface start = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    DisplayColours start_colours{};
    Surface buttons;
    Surface small = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The screens the pieces were drawn on, for the check and the previews.
    Surface button_screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    Surface menu_screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    std::array<Surface, 4> highlight_screens;
    std::vector<std::string> problems;
};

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
        Surface wanted = made.menu_screen;
        block_copy(made.highlight_screens[i], 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, wanted, 0,
                   0);
        check_same(compose(menu, made.buttons, {MENU_HIGHLIGHT_PIECES[i]}), wanted,
                   "highlighted menu item " + std::to_string(i), made.problems);
    }
    return made;
}

// Previews, to look at the pictures: every screen at three times its size.
Surface enlarged(const Surface& surface, int scale) {
    Surface big = make_surface(surface.width * scale, surface.height * scale);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            pixel_put(big, x, y, pixel_get(surface, x / scale, y / scale));
        }
    }
    return big;
}

void draw_pointer_at(Surface& screen, const Surface& small, int x, int y) {
    const PieceRect& p = POINTER_PIECE;
    block_copy(small, p.x1, p.y1, p.x2, p.y2, screen, x, y);
}

// The editor's frame with a busy tile behind the buttons, to see them over any tile.
Surface editor_preview(const Pictures& made) {
    Surface screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            pixel_put(screen, x, y, 32 + ((x / 7 + y / 5) % 216));
        }
    }
    line_draw(screen, 0, 16, 319, 16, 4);
    line_draw(screen, 0, 174, 319, 174, 4);
    screen = compose(screen, made.buttons, pieces_of(BUTTON_PIECES));
    frame_box(screen, 1, 76, 24, 98, 14);     // the highlight on the line button
    frame_box(screen, 296, 26, 319, 50, 14);  // and one hovered on the side panel
    draw_pointer_at(screen, made.small, 150, 90);
    return screen;
}

Surface menu_preview(const Pictures& made, int item) {
    Surface screen = compose(made.start, made.buttons, pieces_of(MENU_PIECES));
    screen = compose(screen, made.buttons, {MENU_HIGHLIGHT_PIECES[item]});
    draw_pointer_at(screen, made.small, 250, MENU_ITEMS[item].text_y + 3);
    return screen;
}

// The file list window as the chooser draws it, with its close button hovered.
Surface list_preview(const Pictures& made) {
    Surface screen = compose(made.start, made.buttons, pieces_of(MENU_PIECES));
    box_draw(screen, 50, 115, 160, 192, NAVY);
    box_draw(screen, 44, 115, 49, 192, WINDOW_FRAME);
    box_draw(screen, 155, 115, 160, 192, WINDOW_FRAME);
    box_draw(screen, 44, 101, 160, 114, WINDOW_FRAME);
    box_draw(screen, 44, 192, 160, 197, WINDOW_FRAME);
    const PieceRect& c = CLOSE_BUTTON_HOVER_PIECE;
    block_copy(made.small, c.x1, c.y1, c.x2, c.y2, screen, 143, 101);
    const PieceRect& d = SCROLL_DOWN_PIECE;
    block_copy(made.small, d.x1, d.y1, d.x2, d.y2, screen, 144, 181);
    const PieceRect& u = SCROLL_UP_PIECE;
    block_copy(made.small, u.x1, u.y1, u.x2, u.y2, screen, 144, 115);
    line_draw(screen, 144, 114, 144, 185, WINDOW_FRAME);
    line_draw(screen, 155, 114, 155, 185, WINDOW_FRAME);
    const std::array<const char*, 8> names = {"CASTLE.TEX", "DOOR.TEX", "FLOOR.TEX", "ROOF.TEX",
                                              "STONE.TEX",  "WALL.TEX", "WATER.TEX", "WOOD.TEX"};
    for (int i = 0; i < 8; ++i) {
        text_draw(screen, names[i], 50, 115 + 10 * i, i == 2 ? LIST_SELECTION : 75);
    }
    draw_pointer_at(screen, made.small, 100, 150);
    return screen;
}

// The rectangle of the screen, to look at closely.
Surface cut(const Surface& screen, const PieceRect& r) {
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
    const std::string error = write_png(file.string(), enlarged(screen, scale), colours);
    if (!error.empty()) std::cerr << "make_pictures: " << error << '\n';
    return error.empty();
}

bool write_previews(const fs::path& folder, const Pictures& made, const DisplayColours& defaults) {
    std::error_code error;
    fs::create_directories(folder, error);
    DisplayColours menu_colours = made.start_colours;
    menu_colours[MENU_HIGHLIGHT] = {0, 36, 63};  // as the start menu sets it
    bool ok = write_preview(folder / "toolbarg.png", made.buttons, defaults);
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

DisplayColours colours_of(const PaletteTable& palette) {
    DisplayColours colours{};
    for (std::size_t e = 0; 4 * e + 3 < palette.size(); ++e) {
        set_display_colour(colours, palette[4 * e], palette[4 * e + 1], palette[4 * e + 2],
                           palette[4 * e + 3]);
    }
    return colours;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"make_pictures: draws the editor's pictures and writes them as BMP files"};
    std::string data;
    std::string output;
    std::string previews;
    app.add_option("--data", data, "the folder that holds pal256.pal")->required();
    app.add_option("--output", output, "the folder to write the pictures into")->required();
    app.add_option("--previews", previews, "also write PNG previews into this folder");
    CLI11_PARSE(app, argc, argv);

    const PaletteLoad palette = load_default_palette(data);
    if (!palette.ok) {
        std::cerr << "make_pictures: " << palette.error << '\n';
        return 1;
    }
    const DisplayColours defaults = colours_of(palette.palette);
    const Pictures made = make_pictures(defaults);
    constexpr std::size_t SHOWN = 20;
    for (std::size_t i = 0; i < made.problems.size() && i < SHOWN; ++i) {
        std::cerr << "make_pictures: " << made.problems[i] << '\n';
    }
    if (made.problems.size() > SHOWN) {
        std::cerr << "make_pictures: and " << made.problems.size() - SHOWN << " more\n";
    }
    if (!made.problems.empty()) return 1;

    std::error_code error;
    fs::create_directories(output, error);
    if (error) {
        std::cerr << "make_pictures: " << output << ": cannot be created: " << error.message()
                  << '\n';
        return 1;
    }
    const fs::path folder(output);
    for (const WriteResult& written : {
             write_bmp(folder / fs::path(START_PICTURE_FILE).filename(), made.start,
                       made.start_colours),
             write_bmp(folder / fs::path(BUTTON_PICTURE_FILE).filename(), made.buttons, defaults),
             write_bmp(folder / fs::path(SMALL_PICTURE_FILE).filename(), made.small, defaults),
         }) {
        if (!written.ok) {
            std::cerr << "make_pictures: " << written.error << '\n';
            return 1;
        }
    }
    if (!previews.empty() && !write_previews(previews, made, defaults)) return 1;
    return 0;
}
