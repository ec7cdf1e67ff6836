#pragma once

#include <cstdint>

// The mouse driver: a position kept in driver units (x 0-639, two units a
// pixel; y 0-199), the horizontal and vertical ranges of driver functions 7
// and 8, and the two buttons. The pointer never leaves the range in force.

struct MouseRegisters {
    int ax = 0;
    int bx = 0;
    int cx = 0;
    int dx = 0;
};

struct MouseDriver {
    bool present = true;
    int x = 320;  // driver units
    int y = 100;
    int x_min = 0;
    int x_max = 639;
    int y_min = 0;
    int y_max = 199;
    int buttons = 0;  // bit 0 left, bit 1 right
    // Positions fed in by mouse_move_to since the reset: the recorder learns
    // from it that the input moved the pointer, whatever the ranges did.
    std::uint64_t moves = 0;
};

constexpr int MOUSE_READ = 3;
constexpr int MOUSE_HORIZONTAL_RANGE = 7;
constexpr int MOUSE_VERTICAL_RANGE = 8;
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;

// The driver's reset: pointer in the middle, whole screen, no button.
void mouse_reset(MouseDriver& mouse);
// Driver functions 3, 7 and 8; with no driver present the registers stay as they were.
void mouse_call(MouseDriver& mouse, MouseRegisters& registers);
// Confines the pointer to a rectangle given in screen pixels.
void set_mouse_range(MouseDriver& mouse, int x_min, int y_min, int x_max, int y_max);
// Position in screen pixels (driver x halved, halves to even) and the two buttons.
// Without a driver the caller's x and y stay and both buttons read up.
void read_mouse(MouseDriver& mouse, int& x, int& y, bool& left, bool& right);
// The screen column read_mouse gives for a driver x.
int pointer_column(int x_units);

// What the display backends and the input script feed in: a new position in
// driver units, clamped by the range in force, and the button bits.
void mouse_move_to(MouseDriver& mouse, int x_units, int y);
void mouse_set_button(MouseDriver& mouse, int button, bool down);
