#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "files/atomic_write.h"
#include "gfx/display_colours.h"

// The texture file: the ActionStream written out as text, one record a line,
// CR LF line ends, tile names in place of indices, then the palette.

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
// Parses a texture file while reading it, a piece of `piece_bytes` at a time,
// so that its text is never held whole: the content is all that stays. A file
// that cannot be parsed is read again whole, so that what is wrong is told as
// parse_texture_text tells it.
struct TextureFileParse {
    bool readable = false;       // the file could be opened and read to its end
    bool holds_no_data = false;  // no bytes, or the end-of-file mark first
    TextureParse parse;
};
constexpr std::size_t TEXTURE_PIECE_BYTES = std::size_t{1} << 20;
TextureFileParse parse_texture_file(const std::filesystem::path& file, TextureContent& content,
                                    std::size_t piece_bytes = TEXTURE_PIECE_BYTES);
// Makes the content the document's (names, stream, palette, counts) and sets the
// display colour of every palette entry.
void install_texture_content(TextureContent&& content, Document& document, DisplayColours& colours);

struct TextureRead {
    bool ok = false;
    std::string error;  // names the file and the line
    int palette_entries = 0;
    bool upgraded = false;  // an earlier-version file was upgraded first
    // Why the upgrade could not be written over the file, which is then as it
    // was; empty when it was written (or none was needed).
    std::string upgrade_not_written;
};

// A palette of exactly this many entries marks a file of the earlier version.
constexpr int EARLIER_VERSION_ENTRIES = 14;

// The palette entries of the text read the way the earlier version is read (a
// number between tiles dropped); -1 when it cannot be read that way either.
int earlier_version_entries(std::string_view text);

// Empty, or ended at once by the end-of-file mark: such a file holds no data and
// a new document is made in it. Only the first byte is read, since the whole file
// is read right after when it does hold data; a file that cannot be read holds
// data as far as this question goes (the reader then says why).
bool holds_no_data(const std::filesystem::path& file);

// Reads a texture file into the document (tile names, stream, palette, counts)
// and sets the display colours from its palette. A file of the earlier version
// (14 palette entries) is upgraded in place first; when the upgrade cannot be
// written there, the file is read upgraded in memory all the same and
// upgrade_not_written says why. A file that cannot be read changes neither the
// document nor the colours, and is never written.
TextureRead read_texture_file(const std::filesystem::path& file, Document& document,
                              DisplayColours& colours, const std::filesystem::path& data_directory);

// The exact bytes of the document as a texture file.
std::string texture_file_text(const Document& document);
// Writes the document through a temporary file that replaces the old one only
// when complete.
WriteResult write_texture_file(const std::filesystem::path& file, const Document& document,
                               std::optional<std::size_t> fail_after_bytes = std::nullopt);
