#include "screens.h"

#include <algorithm>
#include <string_view>

#include "art.h"
#include "icons.h"
#include "layout/main_screen.h"
#include "layout/picture_pieces.h"

namespace {

constexpr int LIGHT_EDGE = GREY_56;
constexpr int DARK_EDGE = DARK_GREY;

constexpr int TOOLBAR_ICON_X = 5;
constexpr int PANEL_ICON_X = 300;  // a click acts only from x 298 on
// No piece covers this row of the side panel: there the frame shows through.
constexpr int PANEL_GAP_ROW = 100;

constexpr int MENU_LEFT = 160;
constexpr int MENU_TOP = 113;
constexpr int MENU_RIGHT = 319;
constexpr int MENU_BOTTOM = 174;
constexpr int MENU_TEXT_X = 165;
constexpr int BAR_LEFT = 161;
constexpr int BAR_RIGHT = 310;  // the first two highlights reach x 311 only
constexpr std::array<int, 3> MENU_SEPARATORS = {126, 142, 158};

constexpr int TITLE_FIRST = 248;  // eight shades of the title, free in the default palette

// A raised cell: light top row and left column, dark bottom row.
void raised_cell(Surface& screen, int x1, int y1, int x2, int y2) {
    box_draw(screen, x1, y1, x2, y2, FACE);
    line_draw(screen, x1, y1, x2, y1, LIGHT_EDGE);
    line_draw(screen, x1, y1, x1, y2, LIGHT_EDGE);
    line_draw(screen, x1, y2, x2, y2, DARK_EDGE);
}

void draw_pointer(Surface& layer) {
    const Rect& p = POINTER_PIECE;
    paint_art(layer, p.x1, p.y1,
              {
                  "k...........", "kk..........", "kwk.........", "kwwk........", "kwwwk.......",
                  "kwwwwk......", "kwwwwwk.....", "kwwwwwwk....", "kwwwwwwwk...", "kwwwwwwwwk..",
                  "kwwwwwwwwwk.", "kwwwwwwkkkkk", "kwwwkwwk....", "kwwkkwwk....", "kwk..kwwk...",
                  "kk...kwwk...", "k.....kwwk..", "......kwwk..", ".......kk...",
              });
}

void draw_close_button(Surface& layer, const Rect& p, bool hovered) {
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
void draw_scroll_button(Surface& layer, const Rect& p, bool up) {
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

}  // namespace

// Top to bottom. The highlight of each button is drawn one pixel up and left of
// its box, and drifts a row further down with every button, so each icon sits in
// its click rows and inside that frame.
const std::array<Button, 8> TOOLBAR_BUTTONS = {{
    {TOOLBAR_BUTTON_PLACES[0], 5, icon_undo},
    {TOOLBAR_BUTTON_PLACES[1], 30, icon_pipette},
    {TOOLBAR_BUTTON_PLACES[2], 54, icon_pencil},
    {TOOLBAR_BUTTON_PLACES[3], 79, icon_line},
    {TOOLBAR_BUTTON_PLACES[4], 103, icon_bucket},
    {TOOLBAR_BUTTON_PLACES[5], 127, icon_rectangle},
    {TOOLBAR_BUTTON_PLACES[6], 152, icon_square},
    {TOOLBAR_BUTTON_PLACES[7], 176, icon_circle},
}};

const std::array<Button, 5> PANEL_BUTTONS = {{
    {PANEL_BUTTON_PLACES[0], 5, icon_new},
    {PANEL_BUTTON_PLACES[1], 30, icon_next},
    {PANEL_BUTTON_PLACES[2], 56, icon_previous},
    {PANEL_BUTTON_PLACES[3], 80, icon_save},
    {PANEL_BUTTON_PLACES[4], 104, icon_load},
}};

// A button's cell: its click rows, within the area of its bar (the side panel's
// first row of clicks reaches above the panel).
void raised_button(Surface& screen, const Rect& area, const Button& button) {
    raised_cell(screen, area.x1, std::max(button.place.y_first, area.y1), area.x2,
                button.place.y_last);
}

// The toolbar's right column stays the face colour: its row 99 shares its source
// pixels with the start menu's top edge, which is drawn in that colour.
void draw_toolbar(Surface& screen) {
    const Rect& area = TOOLBAR_AREA;
    box_draw(screen, area.x1, area.y1, area.x2, area.y2, FACE);
    for (const Button& button : TOOLBAR_BUTTONS) {
        raised_button(screen, area, button);
        put_icon(screen, button.icon(), TOOLBAR_ICON_X, button.icon_y);
    }
}

// Rows 48 and 49 come from one source row (the second block starts one row higher
// in the picture than on the screen), so the Next button ends in two dark rows.
void draw_side_panel(Surface& screen) {
    const Rect& area = PANEL_AREA;
    box_draw(screen, area.x1, area.y1, area.x2, area.y2, FACE);
    for (const Button& button : PANEL_BUTTONS) {
        raised_button(screen, area, button);
        const int top = std::max(button.place.y_first, area.y1);
        line_draw(screen, area.x2, top + 1, area.x2, button.place.y_last, DARK_EDGE);
        put_icon(screen, button.icon(), PANEL_ICON_X, button.icon_y);
    }
    line_draw(screen, area.x1, 48, area.x2, 48, DARK_EDGE);
    // Around the uncovered row a dark groove, so that the frame showing there reads
    // as part of the gap between Save and Load.
    line_draw(screen, area.x1, PANEL_GAP_ROW - 1, area.x2, PANEL_GAP_ROW - 1, DARK_EDGE);
    line_draw(screen, area.x1, PANEL_GAP_ROW, area.x2, PANEL_GAP_ROW, 0);
    line_draw(screen, area.x1, PANEL_GAP_ROW + 1, area.x2, PANEL_GAP_ROW + 1, LIGHT_EDGE);
}

// The labels sit inside both the item's pointer rows (113-122, 130-137, 146-153,
// 162-169) and its highlight piece.
const std::array<MenuItem, 4> MENU_ITEMS = {{
    {"New texture file", 114, 113, 122},
    {"Load from the list", 132, 131, 139},
    {"Options", 147, 146, 155},
    {"Current directory", 163, 162, 171},
}};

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

void draw_menu_highlight(Surface& screen, const MenuItem& item) {
    box_draw(screen, BAR_LEFT, item.bar_top, BAR_RIGHT, item.bar_bottom, MENU_HIGHLIGHT);
    text_draw(screen, item.label, MENU_TEXT_X, item.text_y, WHITE);
}

void draw_small_pictures(Surface& layer) {
    draw_pointer(layer);
    draw_close_button(layer, CLOSE_BUTTON_PIECE, false);
    draw_close_button(layer, CLOSE_BUTTON_HOVER_PIECE, true);
    draw_scroll_button(layer, SCROLL_DOWN_PIECE, false);
    draw_scroll_button(layer, SCROLL_UP_PIECE, true);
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
