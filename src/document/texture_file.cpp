#include "document/texture_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <new>
#include <utility>

#include "document/palette_file.h"
#include "document/texture_records.h"
#include "document/upgrade.h"
#include "files/file_kind.h"
#include "files/read_file.h"
#include "gfx/numbers.h"

namespace {

// Items in the text: an upper bound of the numbers it holds, so that the stream
// is allocated once. `previous` carries whether the text before ended in a
// separator, so that a text counted in pieces counts as it does whole.
std::size_t count_items(std::string_view text, unsigned& previous) {
    static constexpr auto SEPARATOR = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned char c : {' ', ',', '\r', '\n'}) table[c] = 1;
        return table;
    }();
    std::size_t items = 0;
    for (const char c : text) {
        const unsigned current = SEPARATOR[static_cast<unsigned char>(c)];
        items += previous & (current ^ 1u);
        previous = current;
    }
    return items;
}

std::size_t count_items(std::string_view text) {
    unsigned previous = 1;
    return count_items(text, previous);
}

// Records follow the writer's walk: the first number of a record tells which it is.
// `next` reads the next record: from the whole text, or from a file read in pieces.
template <typename NextRecord>
TextureParse parse_tiles(RecordReader& records, TextureContent& content, std::size_t items,
                         NextRecord next) {
    ActionStream& stream = content.stream;
    stream.clear();
    stream.reserve(items + 1);
    for (int k = 0;;) {
        TileRecordRead read = next(records);
        if (!read.ok) return TextureParse{false, std::move(read.error)};
        TileRecord& record = read.record;
        switch (record.kind) {
            case RecordKind::END_OF_TILES:
                stream.push_back(END_MARKER);
                return TextureParse{true, ""};
            case RecordKind::HEADER:
                content.names.push_back(std::move(record.name));
                stream.push_back(TILE_HEADER);
                stream.push_back(static_cast<float>(k++));
                break;
            case RecordKind::BOX:
                stream.push_back(BOX_MARKER);
                for (std::size_t i = 1; i < 5; ++i) {
                    stream.push_back(round_to_integer(record.numbers[i]));
                }
                break;
            case RecordKind::ACTION:
                stream.insert(stream.end(), record.numbers.begin(), record.numbers.end());
                break;
        }
    }
}

// Entries up to the end-of-palette number, or up to the end of the text.
template <typename NextEntry>
TextureParse parse_palette(RecordReader& records, TextureContent& content, NextEntry next) {
    PaletteTable& palette = content.palette;
    palette.clear();
    palette.reserve(4 * 256 + 1);
    int entries = 0;
    for (;;) {
        PaletteEntryRead read = next(records);
        if (!read.ok) return TextureParse{false, std::move(read.error)};
        if (read.end_of_palette) break;
        const PaletteEntry& entry = read.entry;
        palette.push_back(round_to_integer(entry.numbers[0]));
        palette.insert(palette.end(), entry.numbers.begin() + 1, entry.numbers.end());
        ++entries;
    }
    palette.push_back(TILE_HEADER);
    content.palette_entries = entries;
    return TextureParse{true, ""};
}

void write_palette(std::string& out, const PaletteTable& palette) {
    const std::size_t entries = palette.empty() ? 0 : (palette.size() - 1) / 4;
    for (std::size_t e = 0; e < entries; ++e) {
        for (std::size_t i = 0; i < 4; ++i) append_number(out, palette[4 * e + i]);
        out.append("\r\n");
    }
    append_number(out, TILE_HEADER);
    out.append("\r\n");
}

// A name is written as its text alone; a line end or an end-of-file mark in it
// would cut the file, so those bytes are written as "?".
void append_name(std::string& out, const std::string& name) {
    const std::size_t start = out.size();
    out.append(name);
    for (std::size_t i = start; i < out.size(); ++i) {
        if (out[i] == '\r' || out[i] == '\n' || out[i] == END_OF_FILE) out[i] = '?';
    }
    out.append("\r\n");
}

}  // namespace

TextureParse parse_texture_text(std::string_view text, TextureContent& content) {
    RecordReader records = make_record_reader(text, TileGrammar::CURRENT);
    TextureContent parsed;
    TextureParse result = parse_tiles(records, parsed, count_items(records.text.text),
                                      [](RecordReader& r) { return read_tile_record(r); });
    if (result.ok) {
        result =
            parse_palette(records, parsed, [](RecordReader& r) { return read_palette_entry(r); });
    }
    if (result.ok) content = std::move(parsed);
    return result;
}

namespace {

// A texture file read a piece at a time onto the end of a window; the window
// ends at an end-of-file mark, after which nothing more is read.
struct FilePieces {
    std::ifstream in;
    std::size_t piece_bytes = 0;
    bool ended = false;
    bool failed = false;
};

void read_piece(FilePieces& pieces, std::string& window) {
    const std::size_t used = window.size();
    window.resize(used + pieces.piece_bytes);
    pieces.in.read(window.data() + used, static_cast<std::streamsize>(pieces.piece_bytes));
    window.resize(used + static_cast<std::size_t>(pieces.in.gcount()));
    if (pieces.in.bad()) pieces.failed = true;
    if (!pieces.in) pieces.ended = true;
    const std::size_t mark = window.find(END_OF_FILE, used);
    if (mark != std::string::npos) {
        window.resize(mark);
        pieces.ended = true;
    }
}

// Items of the whole file, counted a piece at a time; nullopt when it cannot be read.
std::optional<std::size_t> count_file_items(const std::filesystem::path& file,
                                            std::size_t piece_bytes) {
    FilePieces pieces{std::ifstream(file, std::ios::binary), piece_bytes};
    if (!pieces.in) return std::nullopt;
    std::string window;
    std::size_t items = 0;
    unsigned previous = 1;
    while (!pieces.ended) {
        window.clear();
        read_piece(pieces, window);
        items += count_items(window, previous);
    }
    if (pieces.failed) return std::nullopt;
    return items;
}

// Reads one record (or palette entry) with `read`, reading more of the file
// while the record could go on past what has been read: a record is taken only
// when something stands after it in the window, or the file has ended. What
// was read before the record is dropped first, so the window holds about one
// piece.
template <typename Read>
auto read_complete(RecordReader& records, std::string& window, FilePieces& pieces, Read read) {
    for (;;) {
        RecordReader attempt = records;
        auto result = read(attempt);
        if (pieces.ended || (result.ok && attempt.text.position < attempt.text.text.size())) {
            records = attempt;
            return result;
        }
        window.erase(0, records.text.position);
        records.text.position = 0;
        read_piece(pieces, window);
        records.text.text = window;
    }
}

}  // namespace

TextureFileParse parse_texture_file(const std::filesystem::path& file, TextureContent& content,
                                    std::size_t piece_bytes) {
    TextureFileParse result;
    const std::optional<std::size_t> items = count_file_items(file, piece_bytes);
    if (!items) return result;
    FilePieces pieces{std::ifstream(file, std::ios::binary), std::max<std::size_t>(piece_bytes, 1)};
    if (!pieces.in) return result;
    std::string window;
    read_piece(pieces, window);
    result.holds_no_data = window.empty() && pieces.ended;
    RecordReader records = make_record_reader(window, TileGrammar::CURRENT);
    TextureContent parsed;
    TextureParse parse = parse_tiles(records, parsed, *items, [&](RecordReader& r) {
        return read_complete(r, window, pieces, read_tile_record);
    });
    if (parse.ok) {
        parse = parse_palette(records, parsed, [&](RecordReader& r) {
            return read_complete(r, window, pieces, read_palette_entry);
        });
    }
    if (pieces.failed) return result;
    result.readable = true;
    if (parse.ok) {
        result.parse = parse;
        content = std::move(parsed);
        return result;
    }
    // What is wrong is told as the whole text tells it (the line, the last line).
    parsed = TextureContent{};
    std::optional<std::string> bytes = read_file(file);
    if (!bytes) {
        result.readable = false;
        return result;
    }
    result.parse = parse_texture_text(*bytes, content);
    return result;
}

void install_texture_content(TextureContent&& content, Document& document,
                             DisplayColours& colours) {
    const PaletteTable& palette = content.palette;
    for (std::size_t e = 0; 4 * e + 3 < palette.size(); ++e) {
        set_display_colour(colours, palette[4 * e], palette[4 * e + 1], palette[4 * e + 2],
                           palette[4 * e + 3]);
    }
    document.stored_tile_count = static_cast<int>(content.names.size());
    document.empty_document = content.names.empty();
    document.tiles.names = std::move(content.names);
    document.stream = std::move(content.stream);
    document.palette = std::move(content.palette);
    document.rebuild = RebuildBuffer{};
    document.index = TileIndex{};
}

namespace {

TextureRead read_texture(const std::filesystem::path& file, Document& document,
                         DisplayColours& colours, const std::filesystem::path& data_directory) {
    TextureRead result;
    const std::string name = file.string();
    {
        // Read as it is parsed, so that the text and the stream are never held
        // at once; a file of the earlier version or one that cannot be read is
        // taken whole below, as the upgrade and the messages need its text.
        TextureContent content;
        const TextureFileParse streamed = parse_texture_file(file, content);
        if (streamed.readable && streamed.parse.ok &&
            content.palette_entries != EARLIER_VERSION_ENTRIES) {
            result.palette_entries = content.palette_entries;
            install_texture_content(std::move(content), document, colours);
            result.ok = true;
            return result;
        }
    }
    std::optional<std::string> bytes = read_file(file);
    if (!bytes) {
        const std::string why = why_unreadable(file);
        result.error = name + ": cannot be read" + (why.empty() ? "" : ": " + why);
        return result;
    }
    TextureContent content;
    TextureParse parsed = parse_texture_text(*bytes, content);
    // An old file reaches the upgrade whenever the upgrade can read it, also when
    // it holds what the current form refuses (a stray number between tiles).
    const bool earlier = parsed.ok ? content.palette_entries == EARLIER_VERSION_ENTRIES
                                   : earlier_version_entries(*bytes) == EARLIER_VERSION_ENTRIES;
    if (earlier) {
        const UpgradeResult upgrade = upgrade_texture_text(*bytes, name, data_directory);
        if (!upgrade.ok) {
            result.error = upgrade.error;
            return result;
        }
        // Written in place like every save. A file that cannot take it (read-only,
        // or in a read-only folder) is still read, upgraded in memory only.
        const WriteResult written = write_file_atomic(file, upgrade.text);
        if (!written.ok) result.upgrade_not_written = written.error;
        result.upgraded = true;
        content = TextureContent{};
        parsed = parse_texture_text(upgrade.text, content);
    }
    if (!parsed.ok) {
        result.error = name + ": " + parsed.error;
        return result;
    }
    result.palette_entries = content.palette_entries;
    install_texture_content(std::move(content), document, colours);
    result.ok = true;
    return result;
}

}  // namespace

TextureRead read_texture_file(const std::filesystem::path& file, Document& document,
                              DisplayColours& colours,
                              const std::filesystem::path& data_directory) {
    // The document and the colours change only once everything is read, so a
    // shortage of memory on the way leaves both as they were.
    try {
        return read_texture(file, document, colours, data_directory);
    } catch (const std::bad_alloc&) {
        TextureRead result;
        result.error = "not enough memory to read " + file.string();
        return result;
    }
}

int earlier_version_entries(std::string_view text) {
    RecordReader records = make_record_reader(text, TileGrammar::EARLIER);
    for (;;) {
        const TileRecordRead read = read_tile_record(records);
        if (!read.ok) return -1;
        if (read.record.kind == RecordKind::END_OF_TILES) break;
    }
    int entries = 0;
    for (;;) {
        const PaletteEntryRead read = read_palette_entry(records);
        if (!read.ok) return -1;
        if (read.end_of_palette) return entries;
        ++entries;
    }
}

bool holds_no_data(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const int first = in.get();
    return first == std::char_traits<char>::eof() || first == END_OF_FILE;
}

std::string texture_file_text(const Document& document) {
    const ActionStream& stream = document.stream;
    std::string out;
    out.reserve(5 * stream.size() + 5 * document.palette.size() + 64);
    std::size_t p = 0;
    while (p < stream.size()) {
        const float value = stream[p];
        if (value == END_MARKER) break;
        if (value == TILE_HEADER) {
            append_number(out, TILE_HEADER);
            out.append("\r\n");
            const int index = p + 1 < stream.size() ? round_half_even(stream[p + 1]) : -1;
            append_name(out, tile_name(document, index));
            p += 2;
            continue;
        }
        const std::size_t count = value == BOX_MARKER ? 5 : 6;
        for (std::size_t i = p; i < p + count && i < stream.size(); ++i) {
            append_number(out, stream[i]);
        }
        out.append("\r\n");
        p += count;
    }
    append_number(out, END_MARKER);
    out.append("\r\n");
    write_palette(out, document.palette);
    return out;
}

WriteResult write_texture_file(const std::filesystem::path& file, const Document& document,
                               std::optional<std::size_t> fail_after_bytes) {
    return write_file_atomic(file, texture_file_text(document), fail_after_bytes);
}
