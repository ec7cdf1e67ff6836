#pragma once

#include <array>

#include "layout/main_screen.h"
#include "machine/kit.h"

// The pieces of the pictures drawn where they appear on the screen: the toolbar
// and the side panel, the start menu and its highlights, the small pictures and
// the start picture.

struct Button {
    ButtonPlace place;  // the rows a click reaches and the highlight's box
    int icon_y;         // the icon's top row: inside the click rows and the highlight box
    Surface (*icon)();
};

extern const std::array<Button, 8> TOOLBAR_BUTTONS;
extern const std::array<Button, 5> PANEL_BUTTONS;

struct MenuItem {
    const char* label;
    int text_y;
    int bar_top;
    int bar_bottom;
};

extern const std::array<MenuItem, 4> MENU_ITEMS;

void draw_toolbar(Surface& screen);
void draw_side_panel(Surface& screen);
void draw_menu(Surface& screen);
// What the highlight of item i paints over the menu.
void draw_menu_highlight(Surface& screen, const MenuItem& item);
// The pointer, the file list window's close button (plain and hovered) and its
// scroll buttons, each in its piece of the small pictures.
void draw_small_pictures(Surface& layer);
void draw_start_picture(Surface& picture);
DisplayColours start_picture_colours(const DisplayColours& defaults);
