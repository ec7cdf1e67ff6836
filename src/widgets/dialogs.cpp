/*
 * Draws small framed panels and turns a typed entry into a texture file name. The panels share two
 * fill helpers, one per colour, and are painted inner area first and borders after, so the strips
 * cover the edges of the area. Box sizes follow from the text length at 8 pixels a character.
 */
#include "widgets/dialogs.h"

#include "files/native_path.h"
#include "widgets/text_input.h"

namespace {

constexpr int CHAR_WIDTH = 8;

constexpr const char* NEW_FILE_PROMPT = "Save new filename as";
constexpr int NEW_FILE_X = 8, NEW_FILE_Y = 102;
constexpr const char* TEXTURE_EXTENSION = ".tex";

constexpr std::string_view NOT_IMPLEMENTED = " Not implemented yet";
constexpr int DIALOG_TEXT_X = 1, FIRST_LINE_Y = 95, SECOND_LINE_Y = 110;

// The directory box holds two lines of 36 characters.
constexpr std::size_t DIRECTORY_LINE = 36;
constexpr std::size_t DIRECTORY_MOST = 2 * DIRECTORY_LINE;
constexpr std::string_view CUT_MARK = "...";

// The result is a view into the argument, so it must not outlive that text. An entry of blanks
// alone gives an empty view.
std::string_view trim_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A line of the box: a blank, then the text. (Built by appending: GCC 12 misreads
// the concatenation of a literal and a temporary string.)
std::string after_blank(std::string_view text) {
    // Dialog text starts at x 1, so this blank puts the first letter at x 9, clear of the left
    // border strip (0 to 5).
    std::string line(1, ' ');
    line.append(text);
    return line;
}

void fill(Surface& frame, std::initializer_list<Rect> boxes, int colour) {
    for (const Rect& b : boxes) box_draw(frame, b.x1, b.y1, b.x2, b.y2, colour);
}

}  // namespace

void draw_panel_inner(Surface& frame, std::initializer_list<Rect> boxes) {
    fill(frame, boxes, COLOUR_PANEL);
}

void draw_panel_borders(Surface& frame, std::initializer_list<Rect> boxes) {
    fill(frame, boxes, COLOUR_PANEL_BORDER);
}

// For "../wall.old.png" the last part starts at 3 and its first point is at 7, which leaves
// "../wall" before the extension. Searching from last_part keeps the points of ".." out of it.
// "maps/" and ".tex" both leave nothing after the folder and give no name.
std::optional<std::string> name_with_extension(std::string_view entry, std::string_view extension) {
    const std::string path = native_path(trim_blanks(entry));
    const std::size_t last_part = path.find_last_of('/') + 1;  // 0 when there is no folder
    const std::size_t point = path.find('.', last_part);
    const std::string name = path.substr(0, point);
    if (name.size() == last_part) return std::nullopt;  // nothing left of the file's own name
    return name + std::string(extension);
}

std::optional<std::string> ask_new_file_name(Kit& kit) {
    Surface& frame = kit.layers[LAYER_FRAME];
    draw_panel_inner(frame, {{0, 97, 319, 112}});
    draw_panel_borders(
        frame, {{0, 92, 319, 97}, {0, 112, 319, 117}, {0, 92, 5, 117}, {314, 92, 319, 117}});
    // The panel has to be on the frame before text_input runs, as the field is placed inside it.
    const std::optional<std::string> entry =
        text_input(kit, NEW_FILE_PROMPT, NEW_FILE_X, NEW_FILE_Y, OnWindowClose::GIVE_WAY);
    if (!entry) return std::nullopt;
    return name_with_extension(*entry, TEXTURE_EXTENSION);
}

void show_not_implemented(Surface& frame) {
    // The text has 20 characters, so w is 160 and the right border runs from 160 to 165.
    const int w = CHAR_WIDTH * static_cast<int>(NOT_IMPLEMENTED.size());
    draw_panel_inner(frame, {{0, 90, w, 105}});
    draw_panel_borders(frame,
                       {{0, 85, w, 90}, {0, 105, w, 110}, {0, 85, 5, 110}, {w, 85, w + 5, 110}});
    text_draw(frame, NOT_IMPLEMENTED, DIALOG_TEXT_X, FIRST_LINE_Y, COLOUR_TEXT);
}

void show_directory_box(Surface& frame, const std::string& directory_text) {
    std::string text = directory_text;
    // An 80-character path keeps its last 69 characters behind the three of the mark, which makes
    // exactly 72, two full lines.
    if (text.size() > DIRECTORY_MOST) {
        text =
            std::string(CUT_MARK) + text.substr(text.size() - (DIRECTORY_MOST - CUT_MARK.size()));
    }
    const int length = static_cast<int>(text.size());
    const bool two_lines = text.size() > DIRECTORY_LINE;
    // One character wider than the text, for the leading blank: 10 characters give 88, and two
    // lines always give 296.
    const int w =
        two_lines ? CHAR_WIDTH * static_cast<int>(DIRECTORY_LINE + 1) : CHAR_WIDTH * (length + 1);
    // Right end of the second line's panel: 50 characters leave 14 for it, so 8 * 15 = 120. It has
    // a meaning just when there are two lines.
    const int e = CHAR_WIDTH * (length - static_cast<int>(DIRECTORY_LINE) + 1);
    draw_panel_inner(frame, {{0, 90, w, 105}});
    if (two_lines) draw_panel_inner(frame, {{0, 105, e, 120}});
    const std::string_view all(text);
    text_draw(frame, after_blank(all.substr(0, DIRECTORY_LINE)), DIALOG_TEXT_X, FIRST_LINE_Y,
              COLOUR_TEXT);
    const std::string_view rest = two_lines ? all.substr(DIRECTORY_LINE) : std::string_view();
    text_draw(frame, after_blank(rest), DIALOG_TEXT_X, SECOND_LINE_Y, COLOUR_TEXT);
    draw_panel_borders(frame, {{0, 85, w, 90}, {w, 85, w + 5, 105}, {0, 85, 5, 105}});
    if (two_lines) {
        // The frame is stepped: the strip from e to w + 5 closes the first line's panel where the
        // shorter second line does not reach under it.
        draw_panel_borders(
            frame,
            {{0, 120, e, 125}, {e, 105, w + 5, 110}, {e, 105, e + 5, 125}, {0, 105, 5, 125}});
    } else {
        draw_panel_borders(frame, {{0, 105, w + 5, 110}});
    }
}
