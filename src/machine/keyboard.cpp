/*
 * Puts keys into the buffer as one or two characters and takes them out again whole. `pushed`
 * grows with every character put in and reading leaves it alone, which the recorder relies on.
 */
#include "machine/keyboard.h"

std::string named_key_chars(const NamedKey& key) {
    if (key.scan_code == 0) return std::string(1, key.character);
    return std::string{'\0', static_cast<char>(key.scan_code)};
}

void push_key(KeyBuffer& keys, char c) {
    keys.chars.push_back(c);
    ++keys.pushed;
}

void push_extended_key(KeyBuffer& keys, int scan_code) {
    keys.chars.push_back('\0');
    keys.chars.push_back(static_cast<char>(scan_code));
    keys.pushed += 2;
}

std::string read_key(KeyBuffer& keys) {
    std::string key;
    if (keys.chars.empty()) return key;
    key.push_back(keys.chars.front());
    keys.chars.pop_front();
    if (key[0] == '\0' && !keys.chars.empty()) {
        key.push_back(keys.chars.front());
        keys.chars.pop_front();
    }
    return key;
}

int key_code(std::string_view key) {
    if (key.empty()) return 0;
    // Without the cast a signed char would hold scan code 134 (F12) as -122 and give 122, not
    // -134.
    if (key[0] == '\0') return key.size() > 1 ? -static_cast<unsigned char>(key[1]) : 0;
    return static_cast<unsigned char>(key[0]);
}
