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

// Reads numbers and names as the format allows: items separated by blanks,
// commas and line ends (CR LF or LF alone); byte 26 ends the text.
struct TextReader {
    std::string_view text;
    std::size_t position = 0;
    int line = 1;  // 1-based line of the position, for messages
};
TextReader make_text_reader(std::string_view text);
bool at_end(const TextReader& reader);
// The next number item; false at the end of the text or when the item is no number
// (the reader then stands at the item).
bool read_number(TextReader& reader, float& value);
// The whole next line, leading blanks removed, trailing blanks kept.
bool read_name(TextReader& reader, std::string& name);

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
                              DisplayColours& colours,
                              const std::filesystem::path& data_directory);

// The exact bytes of the document as a texture file.
std::string texture_file_text(const Document& document);
// Writes the document through a temporary file that replaces the old one only
// when complete.
WriteResult write_texture_file(const std::filesystem::path& file, const Document& document,
                               std::optional<std::size_t> fail_after_bytes = std::nullopt);
