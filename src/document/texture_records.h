#pragma once

#include <array>
#include <string>

#include "document/text_form.h"

// The record grammar of a texture file, walked the same way by the reader and
// by the upgrade of the earlier version: the first number of a record says
// which record it is (tile header, action, box, end of tiles), then the
// palette's entries of four numbers up to the end-of-palette number.

enum class RecordKind { HEADER, ACTION, BOX, END_OF_TILES };

struct TileRecord {
    RecordKind kind = RecordKind::END_OF_TILES;
    int line = 0;                    // the line the record starts on
    std::string name;                // a tile header's name
    std::array<float, 6> numbers{};  // an action's six; a box's marker and four
};

enum class TileGrammar {
    // As the writer writes: any number that is no marker begins an action, and
    // an action that holds a marker is refused (it would split the tile when read
    // back).
    CURRENT,
    // As the earlier version is read: after a tile's header come its records up
    // to its box; a number between tiles is dropped.
    EARLIER,
};

struct RecordReader {
    TextReader text;
    TileGrammar grammar = TileGrammar::CURRENT;
    bool in_tile = false;  // EARLIER: a header was read and its box not yet
};

RecordReader make_record_reader(std::string_view text, TileGrammar grammar);

// The next record of the tile part; not ok, with `error` ("line N: what is
// wrong"), when the text ends before the end of tiles or holds no number where
// one must stand.
struct TileRecordRead {
    bool ok = false;
    std::string error;
    TileRecord record;
};
TileRecordRead read_tile_record(RecordReader& records);

struct PaletteEntry {
    std::array<float, 4> numbers{};  // index, red, green, blue, as read
};
// The next palette entry after the tile part; end_of_palette at the
// end-of-palette number or at the end of the text (the palette also ends where
// the file ends); not ok, with `error`, for an entry cut short or a non-number.
struct PaletteEntryRead {
    bool ok = false;
    std::string error;
    bool end_of_palette = false;
    PaletteEntry entry;
};
PaletteEntryRead read_palette_entry(RecordReader& records);
