#pragma once

#include <deque>
#include <string>
#include <string_view>

// The keyboard buffer, first in, first out. A printable character is one key
// of that character; Enter 13, Escape 27, Backspace 8, Tab 9; an extended key
// is a 0 character followed by the PC scan code.
struct KeyBuffer {
    std::deque<char> chars;
};

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;

constexpr int SCAN_F1 = 59;  // F1-F10 are 59-68
constexpr int SCAN_F10 = 68;
constexpr int SCAN_UP = 72;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_DOWN = 80;

void push_key(KeyBuffer& keys, char c);
void push_extended_key(KeyBuffer& keys, int scan_code);
// One key without waiting: empty, one character, or a 0 and the scan code.
std::string read_key(KeyBuffer& keys);
// The code of a key: its character's code, or minus the scan code of an
// extended key; 0 for no key.
int key_code(std::string_view key);
