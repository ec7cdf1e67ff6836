#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The number and line forms shared by every text file of the program (texture
// files, "pal256.pal", "tile.ini"): the number writer and the reader of numbers
// and names. Lines end with CR LF.

// The DOS end-of-file mark: a reader takes it as the end of the text.
constexpr char END_OF_FILE = '\x1a';

// The number form of every text file: sign blank or "-", at most 7 significant
// digits, no leading zero before the point, no trailing zeros, one trailing blank.
void append_number(std::string& out, float value);
std::string number_text(float value);

// A number read "as an integer": to the nearest, halves to even. Values beyond
// the 16-bit range keep their size here; they are clamped where they are used.
float round_to_integer(float value);

// Reads numbers and names as the format allows: items separated by blanks,
// commas and line ends (CR LF, LF or CR alone); byte 26 ends the text. Numbers
// may also take the exponent form (1.5E+07, with E or D in either case) and a
// leading "+".
struct TextReader {
    std::string_view text;
    std::size_t position = 0;
    int line = 1;  // 1-based line of the position, for messages
};
TextReader make_text_reader(std::string_view text);
// Only blanks and line ends are left.
bool at_end(const TextReader& reader);
// The next number item; false at the end of the text or when the item is no number
// (the reader then stands at the item).
bool read_number(TextReader& reader, float& value);
// The whole next line, leading blanks removed, trailing blanks kept.
bool read_name(TextReader& reader, std::string& name);
// For messages: the item the reader stands at (shortened, unprintable bytes as
// "?"), the line of the item just read, and the last line of the text.
std::string item_text(const TextReader& reader);
int item_line(const TextReader& reader);
int end_line(const TextReader& reader);
// The next number, or not ok with `error` saying why as "line N: ...": the text
// ended (at line `ends_line`, or at its last line when that is 0) inside what
// `ends_inside` names, or the item there is no number.
struct NumberRead {
    bool ok = false;
    std::string error;
    float value = 0.0f;
};
NumberRead expect_number(TextReader& reader, int ends_line, std::string_view ends_inside);
