/*
 * Pulls records one at a time out of a texture file's text, so a caller can parse, copy or stop
 * without holding the whole file parsed. read_tile_record is to be called until it gives
 * END_OF_TILES, and read_palette_entry only after that, since both move the one text position in
 * the RecordReader and neither checks the order. Bad input comes back as a result that is not ok,
 * with the line in its message.
 */
#include "document/texture_records.h"

#include <utility>

#include "document/document.h"

namespace {

constexpr const char* INSIDE_TILE = "the file ends inside a tile record";
constexpr const char* INSIDE_PALETTE = "the file ends inside a palette entry";
constexpr const char* BEFORE_END_OF_TILES = "the file ends before its end of tiles";
constexpr const char* MARKER_IN_ACTION = "an action holds a marker number (.1, .2 or .7)";

// A read that failed at the line, saying what is wrong there.
TileRecordRead fail(int line, const std::string& what) {
    TileRecordRead read;
    read.error = "line " + std::to_string(line) + ": " + what;
    return read;
}

// A value whose written form is that of a marker would come back as one.
bool reads_as_marker(float value) {
    // The range spares other numbers the formatting: 5 lies above 0.71 and is settled at once,
    // while a value close to .2 is written out by number_text and compared.
    if (value == TILE_HEADER || value == BOX_MARKER || value == END_MARKER) return true;
    if (value < 0.09f || value > 0.71f) return false;
    const std::string text = number_text(value);
    return text == " .1 " || text == " .2 " || text == " .7 ";
}

// The numbers after the first of an action (5) or a box (4).
TileRecordRead read_rest(RecordReader& records, TileRecordRead read, int count) {
    // A box's numbers and the actions of the earlier grammar are taken as they stand.
    const bool check_markers =
        records.grammar == TileGrammar::CURRENT && read.record.kind == RecordKind::ACTION;
    // Place 0 already holds the first number, so an action fills places 1 to 5 and a box 1 to 4. A
    // count above 5 would run past the array.
    for (int i = 1; i <= count; ++i) {
        NumberRead number = expect_number(records.text, read.record.line, INSIDE_TILE);
        if (!number.ok) {
            read.error = std::move(number.error);
            return read;
        }
        read.record.numbers[static_cast<std::size_t>(i)] = number.value;
        if (check_markers && reads_as_marker(number.value)) {
            return fail(item_line(records.text), MARKER_IN_ACTION);
        }
    }
    read.ok = true;
    return read;
}

}  // namespace

RecordReader make_record_reader(std::string_view text, TileGrammar grammar) {
    return RecordReader{make_text_reader(text), grammar, false};
}

TileRecordRead read_tile_record(RecordReader& records) {
    TextReader& reader = records.text;
    for (;;) {
        // Inside a tile of the earlier grammar .2 and .7 are ordinary first numbers of an action,
        // and only .1 ends the tile.
        const bool inside = records.grammar == TileGrammar::EARLIER && records.in_tile;
        float first = 0.0f;
        if (!read_number(reader, first)) {
            if (at_end(reader)) {
                return fail(end_line(reader), inside ? INSIDE_TILE : BEFORE_END_OF_TILES);
            }
            TileRecordRead read;
            // Text remains but it is no number; asking again through expect_number gives the
            // message.
            read.error = expect_number(reader, reader.line, INSIDE_TILE).error;
            return read;
        }
        TileRecordRead read;
        TileRecord& record = read.record;
        record.line = item_line(reader);
        record.numbers[0] = first;
        if (inside) {
            const bool box = first == BOX_MARKER;
            record.kind = box ? RecordKind::BOX : RecordKind::ACTION;
            if (box) records.in_tile = false;
            return read_rest(records, std::move(read), box ? 4 : 5);
        }
        if (first == END_MARKER) {
            record.kind = RecordKind::END_OF_TILES;
            read.ok = true;
            return read;
        }
        if (first == TILE_HEADER) {
            record.kind = RecordKind::HEADER;
            if (!read_name(reader, record.name)) return fail(record.line, INSIDE_TILE);
            records.in_tile = records.grammar == TileGrammar::EARLIER;
            read.ok = true;
            return read;
        }
        // The only way round the loop again. A box marker met here is dropped too, and so are the
        // numbers after it, up to the next .2 or .7.
        if (records.grammar == TileGrammar::EARLIER) continue;  // a stray number between tiles
        if (first == BOX_MARKER) {
            record.kind = RecordKind::BOX;
            return read_rest(records, std::move(read), 4);
        }
        record.kind = RecordKind::ACTION;
        // Exact markers were handled above, so this catches a first number that differs from a
        // marker but would be written as one.
        if (reads_as_marker(first)) return fail(record.line, MARKER_IN_ACTION);
        return read_rest(records, std::move(read), 5);
    }
}

PaletteEntryRead read_palette_entry(RecordReader& records) {
    TextReader& reader = records.text;
    PaletteEntryRead read;
    float& index = read.entry.numbers[0];
    if (!read_number(reader, index)) {
        // Running out of text is a proper end only here, before an entry's first number; once an
        // index is read, three more numbers must follow.
        if (at_end(reader)) {
            read.ok = read.end_of_palette = true;
            return read;
        }
        read.error = expect_number(reader, reader.line, INSIDE_PALETTE).error;
        return read;
    }
    if (index == TILE_HEADER) {
        read.ok = read.end_of_palette = true;
        return read;
    }
    const int line = item_line(reader);
    for (std::size_t i = 1; i < 4; ++i) {
        NumberRead number = expect_number(reader, line, INSIDE_PALETTE);
        if (!number.ok) {
            read.error = std::move(number.error);
            return read;
        }
        read.entry.numbers[i] = number.value;
    }
    read.ok = true;
    return read;
}
