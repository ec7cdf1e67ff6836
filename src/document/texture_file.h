#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "platform/files.h"
#include "platform/kit.h"

// The texture file: the ActionStream written out as text, one record a line,
// CR LF line ends, tile names in place of indices, then the palette.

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
// The next number, or false with `error` saying why as "line N: ...": the text
// ended (at line `ends_line`, or at its last line when that is 0) inside what
// `ends_inside` names, or the item there is no number.
bool expect_number(TextReader& reader, float& value, int ends_line, std::string_view ends_inside,
                   std::string& error);

// What a texture file holds, parsed apart from any document so that a file
// that cannot be read changes nothing.
struct TextureContent {
    std::vector<std::string> names;  // tile k's name at k
    ActionStream stream{END_MARKER};
    PaletteTable palette{TILE_HEADER};
    int palette_entries = 0;
};
struct TextureParse {
    bool ok = false;
    std::string error;  // "line N: what is wrong", without the file's name
};
// Parses the text of a texture file held in memory; touches no file.
TextureParse parse_texture_text(std::string_view text, TextureContent& content);
// Makes the content the document's (names, stream, palette, counts) and sets the
// display colour of every palette entry.
void install_texture_content(TextureContent&& content, Document& document, DisplayColours& colours);

struct TextureRead {
    bool ok = false;
    std::string error;  // names the file and the line
    int palette_entries = 0;
    bool upgraded = false;  // an earlier-version file was upgraded first
};

// Reads a texture file into the document (tile names, stream, palette, counts)
// and sets the display colours from its palette. A file of the earlier version
// (14 palette entries) is upgraded in place first. A file that cannot be read
// changes neither the document nor the colours, and is never written.
TextureRead read_texture_file(const std::filesystem::path& file, Document& document,
                              DisplayColours& colours, const std::filesystem::path& data_directory);

// The exact bytes of the document as a texture file.
std::string texture_file_text(const Document& document);
// Writes the document through a temporary file that replaces the old one only
// when complete.
WriteResult write_texture_file(const std::filesystem::path& file, const Document& document,
                               std::optional<std::size_t> fail_after_bytes = std::nullopt);
