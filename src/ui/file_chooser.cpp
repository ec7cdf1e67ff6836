#include "ui/file_chooser.h"

#include <algorithm>

#include "document/palette_file.h"
#include "files/bmp.h"
#include "files/folder_listing.h"
#include "files/resources.h"
#include "layout/picture_pieces.h"
#include "machine/keyboard.h"
#include "text/text.h"
#include "widgets/dialogs.h"

namespace fs = std::filesystem;

namespace {

static_assert(MENU_HIGHLIGHT_PIECES.size() == MENU_ITEMS);

// Where the pointer selects an item, and where a press runs the highlighted one
// (the gaps between the items and below the last included). Inclusive.
constexpr int ITEM_X1 = 161, ITEM_X2 = 318;
constexpr int ITEM_Y[MENU_ITEMS][2]{{113, 122}, {130, 137}, {146, 153}, {162, 169}};
constexpr int CLICK_Y1 = 114, CLICK_Y2 = 181;

constexpr DisplayColour MENU_TEXT_LEVELS{0, 36, 63};

// The reason a file cannot be used, on the 8x8 grid from the top row, clear of the
// dialogs (which begin at y 85).
constexpr std::size_t MESSAGE_COLUMNS = 40;
constexpr std::size_t MESSAGE_ROWS = 10;

// The menu's pieces lie on layer 2.
void copy_piece(Kit& kit, const PieceCopy& p) {
    block_copy(kit.layers[LAYER_BUTTONS], p.source.x1, p.source.y1, p.source.x2, p.source.y2,
               kit.layers[LAYER_FRAME], p.x, p.y);
}

void lay_start_picture(Kit& kit) {
    copy_in_bands(kit.layers[LAYER_START_PICTURE], kit.layers[LAYER_FRAME]);
}

bool in_item(int item, int x, int y) {
    return x >= ITEM_X1 && x <= ITEM_X2 && y >= ITEM_Y[item][0] && y <= ITEM_Y[item][1];
}

bool in_click_area(int x, int y) {
    return x >= ITEM_X1 && x <= ITEM_X2 && y >= CLICK_Y1 && y <= CLICK_Y2;
}

// On a dark band, so that it reads over any start picture.
void draw_message(Surface& frame, const std::vector<std::string>& lines) {
    const std::size_t rows = std::min(lines.size(), MESSAGE_ROWS);
    if (rows == 0) return;
    box_draw(frame, 0, 0, SCREEN_WIDTH - 1, 8 * static_cast<int>(rows), COLOUR_TRANSPARENT);
    for (std::size_t row = 0; row < rows; ++row) {
        text_draw(frame, lines[row], 0, 8 * static_cast<int>(row), COLOUR_MESSAGE);
    }
}

// A notice or the directory box stays while the press that asked for it is held,
// and after Enter until the next key, press or change of item.
struct Notice {
    int item = -1;  // ITEM_NOT_IMPLEMENTED, ITEM_DIRECTORY, or -1 for none
};

// The action of the highlighted item; a name when it chose one.
std::optional<std::string> run_item(Kit& kit, int item, const FileNameList& files,
                                    const std::string& directory_text, Notice& notice) {
    Surface& frame = kit.layers[LAYER_FRAME];
    switch (item) {
        case ITEM_NEW_FILE:
            return ask_new_file_name(kit);
        case ITEM_FILE_LIST:
            return file_list_window(kit, files);
        case ITEM_NOT_IMPLEMENTED:
            show_not_implemented(frame);
            notice.item = item;
            return std::nullopt;
        case ITEM_DIRECTORY:
            show_directory_box(frame, directory_text);
            notice.item = item;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

FileNameList read_file_listing() {
    FolderListing listing = list_texture_files(".");
    FileNameList list;
    list.names = std::move(listing.names);
    list.empty_text = listing.error.empty() ? NO_TEXTURE_FILES : listing.error;
    return list;
}

std::string read_directory_text() {
    return absolute_folder_text(".");
}

// The start picture's palette, read where the pictures are found. The default
// palette lies under it, so that the menu stays readable where the picture is
// missing or cut short.
void set_menu_colours(DisplayColours& colours, const fs::path& data_directory) {
    const PaletteLoad palette = load_default_palette(data_directory);
    if (palette.ok) {
        const PaletteTable& table = palette.palette;
        for (std::size_t e = 0; 4 * e + 3 < table.size(); ++e) {
            set_display_colour(colours, table[4 * e], table[4 * e + 1], table[4 * e + 2],
                               table[4 * e + 3]);
        }
    }
    if (const std::optional<fs::path> start = find_resource(START_PICTURE_FILE, data_directory)) {
        read_bmp_palette(*start, colours);
    }
    colours[COLOUR_TEXT] = MENU_TEXT_LEVELS;
}

std::optional<std::string> choose_texture_file(Kit& kit, StartMenu& menu,
                                               const std::string& message,
                                               const fs::path& data_directory) {
    const FileNameList files = read_file_listing();
    const std::string directory_text = read_directory_text();
    const std::vector<std::string> message_lines = wrap_words(one_line(message), MESSAGE_COLUMNS);
    Surface& frame = kit.layers[LAYER_FRAME];
    lay_start_picture(kit);
    set_menu_colours(kit.display_colours, data_directory);
    int x = 0, y = 0;
    bool left = false, right = false;
    Notice notice;
    while (!kit.close_requested) {
        for (const PieceCopy& piece : MENU_PIECES) copy_piece(kit, piece);
        draw_message(frame, message_lines);
        read_mouse(kit.mouse, x, y, left, right);
        const int item_before = menu.menu_item;
        for (int item = 0; item < MENU_ITEMS; ++item) {
            if (in_item(item, x, y)) menu.menu_item = item;
            if (menu.menu_item == item)
                copy_piece(kit, MENU_HIGHLIGHT_PIECES[static_cast<std::size_t>(item)]);
        }
        if (left || menu.menu_item != item_before) notice.item = -1;
        if (notice.item >= 0) run_item(kit, notice.item, files, directory_text, notice);
        if (left && in_click_area(x, y)) {
            const std::optional<std::string> name =
                run_item(kit, menu.menu_item, files, directory_text, notice);
            if (name) return name;
            if (kit.close_requested) break;
        }
        draw_pointer_picture(kit, x, y);
        if (!present_and_restore(kit, LAYER_START_PICTURE) || kit.close_requested) break;

        const std::string key = read_key(kit.keyboard);
        const int code = key_code(key);
        if (!key.empty()) notice.item = -1;
        if (code == KEY_ESCAPE) break;
        if (code == KEY_UP) menu.menu_item -= 1;
        if (code == KEY_DOWN) menu.menu_item += 1;
        if (code == KEY_ENTER) {
            const std::optional<std::string> name =
                run_item(kit, menu.menu_item, files, directory_text, notice);
            if (name) return name;
        }
        if (menu.menu_item < 0) menu.menu_item = MENU_ITEMS - 1;
        if (menu.menu_item >= MENU_ITEMS) menu.menu_item = 0;
    }
    return std::nullopt;
}
