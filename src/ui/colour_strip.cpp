#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "layout/main_screen.h"
#include "ui/screen.h"

namespace {

// The strip's geometry is the main screen's (layout/main_screen.h): its fifth
// row holds colours 232-255, and each swatch is framed in the grid colour.
constexpr int COLOURS = 256;
constexpr int LAST_COLOUR = COLOURS - 1;

SwatchCorner swatch_of(int colour) {
    return {STRIP_LEFT + SWATCH_STEP * (colour % SWATCHES_PER_ROW),
            STRIP_TOP + SWATCH_STEP * (colour / SWATCHES_PER_ROW)};
}

void frame_square(Surface& frame, int x, int y, int colour) {
    line_draw(frame, x, y, x + SWATCH_STEP, y, colour);
    line_draw(frame, x + SWATCH_STEP, y, x + SWATCH_STEP, y + SWATCH_STEP, colour);
    line_draw(frame, x + SWATCH_STEP, y + SWATCH_STEP, x, y + SWATCH_STEP, colour);
    line_draw(frame, x, y + SWATCH_STEP, x, y, colour);
}

// The swatches never change: they are drawn once, as a frame would draw them
// (each box in its colour, then its frame, in order of colour, so
// that a swatch covers its left and upper neighbours' shared borders and draws
// them again), and each frame gets a copy of the pixels that drawing covers.
struct SwatchPicture {
    Surface pixels = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    std::array<int, SCREEN_HEIGHT> right_end{};  // last column covered on each row, -1: none
};

SwatchPicture draw_swatch_picture() {
    SwatchPicture picture;
    picture.right_end.fill(-1);
    for (int n = 0; n < COLOURS; ++n) {
        const SwatchCorner swatch = swatch_of(n);
        box_draw(picture.pixels, swatch.x, swatch.y, swatch.x + SWATCH_STEP, swatch.y + SWATCH_STEP,
                 n);
        frame_square(picture.pixels, swatch.x, swatch.y, COLOUR_SWATCH_GRID);
        for (int y = swatch.y; y <= swatch.y + SWATCH_STEP && y < SCREEN_HEIGHT; ++y) {
            int& end = picture.right_end[static_cast<std::size_t>(y)];
            end = std::max(end, swatch.x + SWATCH_STEP);
        }
    }
    return picture;
}

void copy_swatches(Surface& frame) {
    // A layer of the kit is a whole screen; one released at shutdown has no pixels.
    if (frame.width != SCREEN_WIDTH || frame.height != SCREEN_HEIGHT ||
        frame.pixels.size() != std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT) {
        return;
    }
    static const SwatchPicture picture = draw_swatch_picture();
    for (int y = STRIP_TOP; y < SCREEN_HEIGHT; ++y) {
        const int end = picture.right_end[static_cast<std::size_t>(y)];
        if (end < STRIP_LEFT) continue;
        const auto row = static_cast<std::size_t>(y) * SCREEN_WIDTH;
        std::copy(picture.pixels.pixels.begin() + static_cast<std::ptrdiff_t>(row + STRIP_LEFT),
                  picture.pixels.pixels.begin() + static_cast<std::ptrdiff_t>(row + end + 1),
                  frame.pixels.begin() + static_cast<std::ptrdiff_t>(row + STRIP_LEFT));
    }
}

// The colour whose 5x5 cell holds the point two pixels left of and above the
// pointer, if any.
std::optional<int> colour_under(const Pointer& pointer) {
    const int x = pointer.x - HOVER_LEAD - STRIP_LEFT;
    const int y = pointer.y - HOVER_LEAD - STRIP_TOP;
    if (x < 0 || y < 0) return std::nullopt;
    const int column = x / SWATCH_STEP;
    const int n = y / SWATCH_STEP * SWATCHES_PER_ROW + column;
    if (column >= SWATCHES_PER_ROW || n >= COLOURS) return std::nullopt;
    return n;
}

}  // namespace

void draw_colour_strip(Kit& kit, UiState& ui) {
    Surface& frame = kit.layers[LAYER_FRAME];
    const Pointer& pointer = ui.pointer;
    if (const std::optional<int> n = colour_under(pointer)) {
        ui.hovered_swatch = swatch_of(*n);
        // In every frame: dragging with the button held keeps selecting.
        if (pointer.left_held) select_colour(ui, *n);
    }
    copy_swatches(frame);
    const SwatchCorner highlight =
        pointer.row >= HOVER_HIGHLIGHT_ROW ? ui.hovered_swatch : ui.selected_swatch;
    frame_square(frame, highlight.x, highlight.y, COLOUR_HIGHLIGHT);
}

bool over_swatch(const Pointer& pointer) {
    return colour_under(pointer).has_value();
}

void select_colour(UiState& ui, int colour) {
    ui.selected_colour = colour;
    ui.selected_swatch = swatch_of(colour);
}

// Both step the swatch with the colour: five pixels along the row, to the next
// row's start after x 310 and to the row above's end before x 25.
void next_colour(UiState& ui) {
    select_colour(ui, ui.selected_colour < LAST_COLOUR ? ui.selected_colour + 1 : 0);
}

void previous_colour(UiState& ui) {
    select_colour(ui, ui.selected_colour > 0 ? ui.selected_colour - 1 : LAST_COLOUR);
}
