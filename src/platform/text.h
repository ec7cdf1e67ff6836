#pragma once

#include <string>

// Small rules about characters that the kit, the keyboard and the script share.

// A character the font draws and a text field takes: codes 32-126.
inline bool is_printable(int code) {
    return code >= 32 && code <= 126;
}

// A message goes out on one line: line breaks and tabs inside it become blanks.
inline std::string one_line(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return text;
}
