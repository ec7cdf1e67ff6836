#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// The keyboard buffer, first in, first out. A printable character is one key
// of that character; Enter 13, Escape 27, Backspace 8, Tab 9; an extended key
// is a 0 character followed by the PC scan code.
struct KeyBuffer {
    std::deque<char> chars;
    // Characters put in since the buffer was made: the recorder takes the new
    // ones from the back, whatever the screens have read from the front.
    std::uint64_t pushed = 0;
};

// The one list of keys: what the display backends put into the buffer, what the
// input script names and what the editor's screens act on.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;

// PC scan codes of the extended keys.
constexpr int SCAN_F1 = 59;
constexpr int SCAN_F2 = 60;
constexpr int SCAN_F3 = 61;
constexpr int SCAN_F4 = 62;
constexpr int SCAN_F5 = 63;
constexpr int SCAN_F6 = 64;
constexpr int SCAN_F7 = 65;
constexpr int SCAN_F8 = 66;
constexpr int SCAN_F9 = 67;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PAGE_UP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_CENTRE = 76;  // keypad 5 without Num Lock
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PAGE_DOWN = 81;
constexpr int SCAN_INSERT = 82;
constexpr int SCAN_DELETE = 83;
constexpr int SCAN_F11 = 133;
constexpr int SCAN_F12 = 134;

// Key codes of the extended keys: minus their scan codes.
constexpr int KEY_F1 = -SCAN_F1;
constexpr int KEY_F2 = -SCAN_F2;
constexpr int KEY_F3 = -SCAN_F3;
constexpr int KEY_F5 = -SCAN_F5;
constexpr int KEY_F6 = -SCAN_F6;
constexpr int KEY_F8 = -SCAN_F8;
constexpr int KEY_F9 = -SCAN_F9;
constexpr int KEY_F10 = -SCAN_F10;
constexpr int KEY_HOME = -SCAN_HOME;
constexpr int KEY_UP = -SCAN_UP;
constexpr int KEY_DOWN = -SCAN_DOWN;
constexpr int KEY_LEFT = -SCAN_LEFT;
constexpr int KEY_RIGHT = -SCAN_RIGHT;

// A function key's scan code: F1 to F10 lie one after the other.
constexpr int function_key_scan(int n) {
    return SCAN_F1 + n - 1;
}

// The keys by name, as the input script names them and the browser's key
// events mostly do, with what the key buffer takes for each: a character, or
// an extended key's scan code.
struct NamedKey {
    std::string_view name;
    char character;  // 0 for an extended key
    int scan_code;
};

inline constexpr std::array<NamedKey, 27> NAMED_KEYS{{
    {"Enter", KEY_ENTER, 0},
    {"Escape", KEY_ESCAPE, 0},
    {"Backspace", KEY_BACKSPACE, 0},
    {"Tab", KEY_TAB, 0},
    {"Space", KEY_SPACE, 0},
    {"Up", 0, SCAN_UP},
    {"Down", 0, SCAN_DOWN},
    {"Left", 0, SCAN_LEFT},
    {"Right", 0, SCAN_RIGHT},
    {"Home", 0, SCAN_HOME},
    {"End", 0, SCAN_END},
    {"PageUp", 0, SCAN_PAGE_UP},
    {"PageDown", 0, SCAN_PAGE_DOWN},
    {"Insert", 0, SCAN_INSERT},
    {"Delete", 0, SCAN_DELETE},
    {"F1", 0, function_key_scan(1)},
    {"F2", 0, function_key_scan(2)},
    {"F3", 0, function_key_scan(3)},
    {"F4", 0, function_key_scan(4)},
    {"F5", 0, function_key_scan(5)},
    {"F6", 0, function_key_scan(6)},
    {"F7", 0, function_key_scan(7)},
    {"F8", 0, function_key_scan(8)},
    {"F9", 0, function_key_scan(9)},
    {"F10", 0, function_key_scan(10)},
    {"F11", 0, SCAN_F11},
    {"F12", 0, SCAN_F12},
}};

// The named key as the buffer holds it: one character, or a 0 and the scan code.
std::string named_key_chars(const NamedKey& key);

void push_key(KeyBuffer& keys, char c);
void push_extended_key(KeyBuffer& keys, int scan_code);
// One key without waiting: empty, one character, or a 0 and the scan code.
std::string read_key(KeyBuffer& keys);
// The code of a key: its character's code, or minus the scan code of an
// extended key; 0 for no key.
int key_code(std::string_view key);
