/*
 * Models a mouse driver that other code talks to through numbered calls on a register block. Input
 * enters through mouse_move_to and mouse_set_button, and callers get it back through read_mouse,
 * which goes through mouse_call. Both a new position and a new range are clamped at once, so a
 * read needs no check of its own.
 */
#include "machine/mouse.h"

#include <algorithm>
#include <utility>

#include "gfx/numbers.h"

namespace {

void clamp_position(MouseDriver& mouse) {
    // std::clamp needs the lower bound not to exceed the upper one; the min and max in mouse_call
    // ensure this for ranges set there.
    mouse.x = std::clamp(mouse.x, mouse.x_min, mouse.x_max);
    mouse.y = std::clamp(mouse.y, mouse.y_min, mouse.y_max);
}

}  // namespace

void mouse_reset(MouseDriver& mouse) {
    // Whether a driver exists survives the reset; ranges, position, buttons and the move count do
    // not.
    const bool present = mouse.present;
    mouse = MouseDriver{};
    mouse.present = present;
}

void mouse_call(MouseDriver& mouse, MouseRegisters& registers) {
    if (!mouse.present) return;
    switch (registers.ax) {
        case MOUSE_READ:
            registers.bx = mouse.buttons;
            registers.cx = mouse.x;
            registers.dx = mouse.y;
            break;
        case MOUSE_HORIZONTAL_RANGE:
            // Like the driver, a range given the wrong way round is taken the right way.
            mouse.x_min = std::min(registers.cx, registers.dx);
            mouse.x_max = std::max(registers.cx, registers.dx);
            clamp_position(mouse);
            break;
        case MOUSE_VERTICAL_RANGE:
            mouse.y_min = std::min(registers.cx, registers.dx);
            mouse.y_max = std::max(registers.cx, registers.dx);
            clamp_position(mouse);
            break;
        default:
            break;
    }
}

void set_mouse_range(MouseDriver& mouse, int x_min, int y_min, int x_max, int y_max) {
    // Only x is doubled: columns 0 to 319 become units 0 to 638, while rows pass unchanged.
    MouseRegisters horizontal{MOUSE_HORIZONTAL_RANGE, 0, 2 * x_min, 2 * x_max};
    mouse_call(mouse, horizontal);
    MouseRegisters vertical{MOUSE_VERTICAL_RANGE, 0, y_min, y_max};
    mouse_call(mouse, vertical);
}

void read_mouse(MouseDriver& mouse, int& x, int& y, bool& left, bool& right) {
    MouseRegisters registers{MOUSE_READ, 0, 0, 0};
    if (!mouse.present) {
        left = false;
        right = false;
        return;
    }
    mouse_call(mouse, registers);
    x = pointer_column(registers.cx);
    y = registers.dx;
    left = (registers.bx & MOUSE_LEFT) != 0;
    right = (registers.bx & MOUSE_RIGHT) != 0;
}

int pointer_column(int x_units) {
    // A tie goes to the even column: 5 units give 2.5 and so 2, 7 units give 3.5 and so 4.
    return round_half_even(static_cast<float>(x_units) / 2.0f);
}

void mouse_move_to(MouseDriver& mouse, int x_units, int y) {
    ++mouse.moves;
    mouse.x = x_units;
    mouse.y = y;
    clamp_position(mouse);
}

void mouse_set_button(MouseDriver& mouse, int button, bool down) {
    mouse.buttons = down ? (mouse.buttons | button) : (mouse.buttons & ~button);
}
