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
// is allocated once.
std::size_t count_items(std::string_view text) {
    static constexpr auto SEPARATOR = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned char c : {' ', ',', '\r', '\n'}) table[c] = 1;
        return table;
    }();
    std::size_t items = 0;
    unsigned previous = 1;
    for (const char c : text) {
        const unsigned current = SEPARATOR[static_cast<unsigned char>(c)];
        items += previous & (current ^ 1u);
        previous = current;
    }
    return items;
}

// Records follow the writer's walk: the first number of a record tells which it is.
TextureParse parse_tiles(RecordReader& records, TextureContent& content) {
    ActionStream& stream = content.stream;
    stream.clear();
    stream.reserve(count_items(records.text.text) + 1);
    for (int k = 0;;) {
        TileRecordRead read = read_tile_record(records);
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
TextureParse parse_palette(RecordReader& records, TextureContent& content) {
    PaletteTable& palette = content.palette;
    palette.clear();
    palette.reserve(4 * 256 + 1);
    int entries = 0;
    for (;;) {
        PaletteEntryRead read = read_palette_entry(records);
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
    TextureParse result = parse_tiles(records, parsed);
    if (result.ok) result = parse_palette(records, parsed);
    if (result.ok) content = std::move(parsed);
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
