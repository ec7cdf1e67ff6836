#include "document/texture_file.h"

#include <array>
#include <cstdint>
#include <utility>

#include "document/palette_file.h"
#include "platform/numbers.h"
#include "platform/upgrade.h"

namespace {

constexpr int EARLIER_VERSION_ENTRIES = 14;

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

// A value whose written form is that of a marker would come back as one.
bool reads_as_marker(float value) {
    if (value == TILE_HEADER || value == BOX_MARKER || value == END_MARKER) return true;
    if (value < 0.09f || value > 0.71f) return false;
    const std::string text = number_text(value);
    return text == " .1 " || text == " .2 " || text == " .7 ";
}

struct Parser {
    TextReader reader;
    TextureContent content;
    std::string error;

    bool fail(int line, const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }
    // One number; at the end of the text the message says what was cut short.
    bool number(float& value, int record_line, const char* ends_inside) {
        return expect_number(reader, value, record_line, ends_inside, error);
    }
};

constexpr const char* INSIDE_TILE = "the file ends inside a tile record";
constexpr const char* INSIDE_PALETTE = "the file ends inside a palette entry";
constexpr const char* MARKER_IN_ACTION = "an action holds a marker number (.1, .2 or .7)";

// Records follow the writer's walk: the first number of a record tells which it is.
bool parse_tiles(Parser& parser) {
    TextReader& reader = parser.reader;
    ActionStream& stream = parser.content.stream;
    stream.clear();
    stream.reserve(count_items(reader.text) + 1);
    int k = 0;
    for (;;) {
        float first = 0.0f;
        if (!read_number(reader, first)) {
            if (at_end(reader)) {
                return parser.fail(end_line(reader), "the file ends before its end of tiles");
            }
            return parser.number(first, reader.line, INSIDE_TILE);
        }
        const int line = item_line(reader);
        if (first == END_MARKER) {
            stream.push_back(END_MARKER);
            return true;
        }
        if (first == TILE_HEADER) {
            std::string name;
            if (!read_name(reader, name)) return parser.fail(line, INSIDE_TILE);
            parser.content.names.push_back(std::move(name));
            stream.push_back(TILE_HEADER);
            stream.push_back(static_cast<float>(k++));
        } else if (first == BOX_MARKER) {
            stream.push_back(BOX_MARKER);
            for (int i = 0; i < 4; ++i) {
                float value = 0.0f;
                if (!parser.number(value, line, INSIDE_TILE)) return false;
                stream.push_back(round_to_integer(value));
            }
        } else {
            // A marker inside an action would split the tile when it is read back.
            if (reads_as_marker(first)) return parser.fail(line, MARKER_IN_ACTION);
            stream.push_back(first);
            for (int i = 0; i < 5; ++i) {
                float value = 0.0f;
                if (!parser.number(value, line, INSIDE_TILE)) return false;
                if (reads_as_marker(value)) return parser.fail(item_line(reader), MARKER_IN_ACTION);
                stream.push_back(value);
            }
        }
    }
}

// Entries up to the end-of-palette number, or up to the end of the text.
bool parse_palette(Parser& parser) {
    TextReader& reader = parser.reader;
    PaletteTable& palette = parser.content.palette;
    palette.clear();
    palette.reserve(4 * 256 + 1);
    int entries = 0;
    for (;;) {
        float index = 0.0f;
        if (!read_number(reader, index)) {
            if (at_end(reader)) break;
            return parser.number(index, reader.line, INSIDE_PALETTE);
        }
        if (index == TILE_HEADER) break;
        const int line = item_line(reader);
        palette.push_back(round_to_integer(index));
        for (int i = 0; i < 3; ++i) {
            float level = 0.0f;
            if (!parser.number(level, line, INSIDE_PALETTE)) return false;
            palette.push_back(level);
        }
        ++entries;
    }
    palette.push_back(TILE_HEADER);
    parser.content.palette_entries = entries;
    return true;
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
        if (out[i] == '\r' || out[i] == '\n' || out[i] == '\x1a') out[i] = '?';
    }
    out.append("\r\n");
}

}  // namespace

TextureParse parse_texture_text(std::string_view text, TextureContent& content) {
    Parser parser{make_text_reader(text), {}, {}};
    if (!parse_tiles(parser) || !parse_palette(parser)) return TextureParse{false, parser.error};
    content = std::move(parser.content);
    return TextureParse{true, ""};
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
}

TextureRead read_texture_file(const std::filesystem::path& file, Document& document,
                              DisplayColours& colours,
                              const std::filesystem::path& data_directory) {
    TextureRead result;
    const std::string name = file.string();
    for (;;) {
        std::optional<std::string> bytes = read_file(file);
        if (!bytes) {
            result.error = name + ": cannot be read";
            return result;
        }
        TextureContent content;
        const TextureParse parsed = parse_texture_text(*bytes, content);
        if (!parsed.ok) {
            result.error = name + ": " + parsed.error;
            return result;
        }
        // The upgrade gives 256 entries, so a second round never upgrades again.
        if (content.palette_entries == EARLIER_VERSION_ENTRIES && !result.upgraded) {
            const UpgradeResult upgrade = upgrade_texture_file(file, data_directory);
            if (!upgrade.ok) {
                result.error = upgrade.error;
                return result;
            }
            result.upgraded = true;
            continue;
        }
        result.palette_entries = content.palette_entries;
        install_texture_content(std::move(content), document, colours);
        result.ok = true;
        return result;
    }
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
