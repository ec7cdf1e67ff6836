#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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
