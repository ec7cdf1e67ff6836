#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Small rules about characters that the font, the keyboard and the script share.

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

// The bytes of a name, an argument or a file's content as they may be printed
// to a terminal: printable UTF-8 as it is, every other byte (control
// characters, DEL, the C1 controls, bytes that are no UTF-8) as \xNN, so
// that nothing read from a file or a user can drive the terminal.
inline std::string safe_text(std::string_view bytes) {
    constexpr char HEX[] = "0123456789abcdef";
    const auto at = [&bytes](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const auto continues = [&at](std::size_t i) { return (at(i) & 0xC0u) == 0x80u; };
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned lead = at(i);
        // The length of the well-formed sequence that starts here; 0 when none does.
        std::size_t length = 0;
        if (lead >= 0x20 && lead < 0x7F) {
            length = 1;
        } else if (lead == 0xC2) {
            length = at(i + 1) >= 0xA0 && continues(i + 1) ? 2 : 0;  // U+0080-U+009F are C1
        } else if (lead > 0xC2 && lead <= 0xDF) {
            length = continues(i + 1) ? 2 : 0;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
            length = at(i + 1) >= low && at(i + 1) <= high && continues(i + 2) ? 3 : 0;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
            length = at(i + 1) >= low && at(i + 1) <= high && continues(i + 2) && continues(i + 3)
                         ? 4
                         : 0;
        }
        if (length == 0) {
            text += "\\x";
            text.push_back(HEX[lead >> 4]);
            text.push_back(HEX[lead & 0xFu]);
            ++i;
        } else {
            text.append(bytes.substr(i, length));
            i += length;
        }
    }
    return text;
}

// A message cut into lines of at most `columns` characters for the 8x8 grid,
// broken at blanks, and inside a word only when the word is longer than a line.
inline std::vector<std::string> wrap_words(std::string_view text, std::size_t columns) {
    std::vector<std::string> lines;
    if (columns == 0) return lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        std::string_view word = text.substr(i, end - i);
        i = end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        while (word.size() > columns) {
            lines.emplace_back(word.substr(0, columns));
            word.remove_prefix(columns);
        }
        if (!line.empty()) line.push_back(' ');
        line.append(word);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
