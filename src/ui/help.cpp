/*
 * Shows the key help as a panel over the editor's screen, in a loop of its own that ends on a key,
 * a fresh button press, a close request or a failed present. The frame is saved to a layer before
 * the first drawing and copied back on the way out.
 */
#include "ui/help.h"

#include <array>

#include "layout/help.h"
#include "machine/keyboard.h"
#include "widgets/dialogs.h"

namespace {

struct HelpLine {
    const char* text;
    int colour;
};

// The keys added to the editor's first set are marked with a star.
constexpr std::array<HelpLine, 18> HELP_LINES{{
    {"Keys                  * added keys", COLOUR_SELECTED},
    {"Esc F1  quit, asking to save; P too", COLOUR_TEXT},
    {"Arrows  scroll;  F5  glide or step", COLOUR_TEXT},
    {"u  undo the last action   r  redo *", COLOUR_TEXT},
    {"z  next tool     F2 F3  colour", COLOUR_TEXT},
    {"F8 hide actions  F9 hide background", COLOUR_TEXT},
    {"L  load a picture to trace over", COLOUR_TEXT},
    {"F6 tiled view at a size WxH *", COLOUR_TEXT},
    {"Home  bring the tile into view *", COLOUR_TEXT},
    {"F10  this help *", COLOUR_TEXT},
    {"Mouse", COLOUR_SELECTED},
    {"Toolbar: undo; tools to pick a colour,", COLOUR_TEXT},
    {" draw freeform, a line, paint (fill),", COLOUR_TEXT},
    {" a rectangle, a square, a circle", COLOUR_TEXT},
    {"Panel: new, next, previous tile; save;", COLOUR_TEXT},
    {" save and load another texture file", COLOUR_TEXT},
    {"Colour strip: hold the button over it", COLOUR_TEXT},
    {"Any key or click closes this help.", COLOUR_HIGHLIGHT},
}};

void draw_help(Surface& frame) {
    draw_panel_inner(frame, {HELP_INNER});
    draw_panel_borders(frame,
                       {HELP_BORDER_TOP, HELP_BORDER_BOTTOM, HELP_BORDER_LEFT, HELP_BORDER_RIGHT});
    int y = HELP_FIRST_LINE_Y;
    for (const HelpLine& line : HELP_LINES) {
        text_draw(frame, line.text, HELP_TEXT_X, y, line.colour);
        y += HELP_LINE_STEP;
    }
}

}  // namespace

bool show_key_help(Kit& kit) {
    save_frame(kit, LAYER_DIALOG_SAVE);
    int x = 0, y = 0;
    bool left = false, right = false;
    read_mouse(kit.mouse, x, y, left, right);
    // A button already down when the help opened is no click on it.
    bool was_held = left || right;
    bool going_on = true;
    for (;;) {
        draw_help(kit.layers[LAYER_FRAME]);
        draw_pointer_picture(kit, x, y + HELP_POINTER_DROP);
        if (!present_and_restore(kit, LAYER_DIALOG_SAVE)) {
            going_on = false;
            break;
        }
        read_mouse(kit.mouse, x, y, left, right);
        const bool held = left || right;
        // Only the change from no button to some button closes the help: one held since the
        // opening must be let go first, and a second button pressed beside a held one does not
        // count.
        if (held && !was_held) break;
        was_held = held;
        // A close request leaves going_on true, so the caller has to look at close_requested
        // itself; only a failed present returns false.
        if (!read_key(kit.keyboard).empty() || kit.close_requested) break;
    }
    // Every way out of the loop passes here, the failed present included.
    copy_in_bands(kit.layers[LAYER_DIALOG_SAVE], kit.layers[LAYER_FRAME]);
    return going_on;
}
