#include "ui/screen.h"

#include "gfx/numbers.h"

// Reading the pointer and drawing it; the status strip, the buttons and the
// colour strip have files of their own (status_strip.cpp, buttons.cpp,
// colour_strip.cpp, tips.cpp).

namespace {

// The pointer picture's top-left lies one row above the pointer: the row plus
// this drop.
constexpr int POINTER_PICTURE_DROP = 15;

}  // namespace

std::string screen_number(int n) {
    std::string text(n < 0 ? 0 : 1, ' ');
    text += std::to_string(n);
    return text;
}

void poll_pointer(MouseDriver& mouse, Pointer& pointer) {
    read_mouse(mouse, pointer.x, pointer.y, pointer.left_held, pointer.right_held);
    pointer.row =
        round_half_even(static_cast<float>(pointer.y) - static_cast<float>(pointer.row_offset));
}

// Drawn after everything else of the frame; colour 0 around the arrow lets the
// frame show through.
void draw_pointer(Kit& kit, const Pointer& pointer) {
    draw_pointer_picture(kit, pointer.x, pointer.row + POINTER_PICTURE_DROP);
}
