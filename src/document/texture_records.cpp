#include "document/texture_records.h"

#include "document/document.h"

namespace {

constexpr const char* INSIDE_TILE = "the file ends inside a tile record";
constexpr const char* INSIDE_PALETTE = "the file ends inside a palette entry";
constexpr const char* BEFORE_END_OF_TILES = "the file ends before its end of tiles";
constexpr const char* MARKER_IN_ACTION = "an action holds a marker number (.1, .2 or .7)";

bool fail(std::string& error, int line, const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

// A value whose written form is that of a marker would come back as one.
bool reads_as_marker(float value) {
    if (value == TILE_HEADER || value == BOX_MARKER || value == END_MARKER) return true;
    if (value < 0.09f || value > 0.71f) return false;
    const std::string text = number_text(value);
    return text == " .1 " || text == " .2 " || text == " .7 ";
}

// The numbers after the first of an action (5) or a box (4).
bool read_rest(RecordReader& records, TileRecord& record, int count, std::string& error) {
    const bool check_markers =
        records.grammar == TileGrammar::CURRENT && record.kind == RecordKind::ACTION;
    for (int i = 1; i <= count; ++i) {
        float& value = record.numbers[static_cast<std::size_t>(i)];
        if (!expect_number(records.text, value, record.line, INSIDE_TILE, error)) return false;
        if (check_markers && reads_as_marker(value)) {
            return fail(error, item_line(records.text), MARKER_IN_ACTION);
        }
    }
    return true;
}

}  // namespace

RecordReader make_record_reader(std::string_view text, TileGrammar grammar) {
    return RecordReader{make_text_reader(text), grammar, false};
}

bool read_tile_record(RecordReader& records, TileRecord& record, std::string& error) {
    TextReader& reader = records.text;
    for (;;) {
        const bool inside = records.grammar == TileGrammar::EARLIER && records.in_tile;
        float first = 0.0f;
        if (!read_number(reader, first)) {
            if (at_end(reader)) {
                return fail(error, end_line(reader), inside ? INSIDE_TILE : BEFORE_END_OF_TILES);
            }
            return expect_number(reader, first, reader.line, INSIDE_TILE, error);
        }
        record.line = item_line(reader);
        record.numbers[0] = first;
        if (inside) {
            const bool box = first == BOX_MARKER;
            record.kind = box ? RecordKind::BOX : RecordKind::ACTION;
            if (box) records.in_tile = false;
            return read_rest(records, record, box ? 4 : 5, error);
        }
        if (first == END_MARKER) {
            record.kind = RecordKind::END_OF_TILES;
            return true;
        }
        if (first == TILE_HEADER) {
            record.kind = RecordKind::HEADER;
            if (!read_name(reader, record.name)) return fail(error, record.line, INSIDE_TILE);
            records.in_tile = records.grammar == TileGrammar::EARLIER;
            return true;
        }
        if (records.grammar == TileGrammar::EARLIER) continue;  // a stray number between tiles
        if (first == BOX_MARKER) {
            record.kind = RecordKind::BOX;
            return read_rest(records, record, 4, error);
        }
        record.kind = RecordKind::ACTION;
        if (reads_as_marker(first)) return fail(error, record.line, MARKER_IN_ACTION);
        return read_rest(records, record, 5, error);
    }
}

EntryRead read_palette_entry(RecordReader& records, PaletteEntry& entry, std::string& error) {
    TextReader& reader = records.text;
    float& index = entry.numbers[0];
    if (!read_number(reader, index)) {
        if (at_end(reader)) return EntryRead::END_OF_PALETTE;
        expect_number(reader, index, reader.line, INSIDE_PALETTE, error);
        return EntryRead::FAULT;
    }
    if (index == TILE_HEADER) return EntryRead::END_OF_PALETTE;
    const int line = item_line(reader);
    for (std::size_t i = 1; i < 4; ++i) {
        if (!expect_number(reader, entry.numbers[i], line, INSIDE_PALETTE, error)) {
            return EntryRead::FAULT;
        }
    }
    return EntryRead::ENTRY;
}
