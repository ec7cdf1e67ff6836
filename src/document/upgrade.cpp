/*
 * Rebuilds the text of an earlier texture file with a longer palette, in one forward pass. The
 * steps share one Copy: its reader moves through the tiles and then the old palette while its
 * output grows in the same order, so the steps cannot be swapped. A step that fails leaves its
 * message in the Copy and returns false, and the text built so far is dropped. The forms that take
 * a file write only after the whole text is built.
 */
#include "document/upgrade.h"

#include <optional>

#include "document/palette_file.h"
#include "document/texture_records.h"
#include "files/atomic_write.h"
#include "files/read_file.h"

namespace fs = std::filesystem;

namespace {

struct Copy {
    RecordReader records;
    std::string name;           // of the file being read, for messages
    std::string upgraded_text;  // the upgraded file, built as the records are copied
    std::string error;

    // Returns false so that a step can record its message and stop in one statement.
    bool fail(const std::string& what) {
        error = name + ": " + what;
        return false;
    }
};

void write_entry(std::string& out, int index, float red, float green, float blue) {
    append_number(out, static_cast<float>(index));
    // Colours go out as whole numbers, while the numbers of tile records are not rounded.
    append_number(out, round_to_integer(red));
    append_number(out, round_to_integer(green));
    append_number(out, round_to_integer(blue));
    out.append("\r\n");
}

// Tile lines are copied record by record, numbers as they were read.
bool copy_tiles(Copy& copy) {
    for (;;) {
        const TileRecordRead read = read_tile_record(copy.records);
        if (!read.ok) return copy.fail(read.error);
        const TileRecord& record = read.record;
        // The reader consumes the markers of a header and of the end of tiles without storing them
        // in a usable place for a header's name line, so both are written back as text. A box's
        // marker is its number 0 and goes out with the other four.
        switch (record.kind) {
            case RecordKind::END_OF_TILES:
                copy.upgraded_text.append(" .7 \r\n");
                return true;
            case RecordKind::HEADER:
                copy.upgraded_text.append(" .2 \r\n");
                copy.upgraded_text.append(record.name);
                copy.upgraded_text.append("\r\n");
                break;
            case RecordKind::BOX:
            case RecordKind::ACTION: {
                // Writing all six places for a box would add a stray 0 after its four numbers.
                const std::size_t count = record.kind == RecordKind::BOX ? 5 : 6;
                for (std::size_t i = 0; i < count; ++i)
                    append_number(copy.upgraded_text, record.numbers[i]);
                copy.upgraded_text.append("\r\n");
                break;
            }
        }
    }
}

// The old entries, renumbered from 1; returns the next running index.
bool copy_old_palette(Copy& copy, int& running) {
    // The index read from the file is ignored. The next free index goes back through running, and
    // the returned bool tells only whether the palette could be read.
    for (;;) {
        const PaletteEntryRead read = read_palette_entry(copy.records);
        if (!read.ok) return copy.fail(read.error);
        if (read.end_of_palette) return true;
        const PaletteEntry& entry = read.entry;
        write_entry(copy.upgraded_text, running++, entry.numbers[1], entry.numbers[2],
                    entry.numbers[3]);
    }
}

// Entries after the one with index 14, up to the one with index 255, from the
// default palette.
bool copy_default_entries(Copy& copy, const fs::path& data_directory, int& running) {
    const PaletteText text = read_default_palette_text(data_directory);
    if (!text.ok) {
        copy.error = text.error;
        return false;
    }
    // The reader looks into text.bytes, so text has to live until the loop is done.
    TextReader palette = make_text_reader(text.bytes);
    bool copying = false;
    for (;;) {
        float entry[4];
        for (float& number : entry) {
            const char* missing = copying ? "the file ends before the entry with index 255"
                                          : "the file ends before the entry with index 14";
            const NumberRead read = expect_number(palette, 0, missing);
            if (!read.ok) {
                // The fault lies in the palette file, so its name goes into the message;
                // Copy::fail would name the texture file.
                copy.error = text.name + ": " + read.error;
                return false;
            }
            number = read.value;
        }
        const float index = round_to_integer(entry[0]);
        // The order of these three tests sets the limits: entry 14 only switches copying on and is
        // not written itself, while entry 255 is written before the loop ends. A 255 met before 14
        // ends nothing.
        if (copying) write_entry(copy.upgraded_text, running++, entry[1], entry[2], entry[3]);
        if (copying && index == 255.0f) return true;
        if (index == 14.0f) copying = true;
    }
}

}  // namespace

UpgradeResult upgrade_texture_text(std::string_view bytes, const std::string& name,
                                   const fs::path& data_directory) {
    Copy copy{make_record_reader(bytes, TileGrammar::EARLIER), name, {}, {}};
    // Room for the old text and 256 entries of 20 bytes, 5120 in all. It only saves regrowth and
    // is no limit.
    copy.upgraded_text.reserve(bytes.size() + 256 * 20);
    int running = 1;
    if (!copy_tiles(copy)) return UpgradeResult{false, copy.error, {}};
    // Entry 0 does not advance running. With 14 old entries running goes from 1 to 15, and a
    // default palette that lists 15 to 255 in order adds 241 more: 1 + 14 + 241 = 256.
    write_entry(copy.upgraded_text, 0, 0.0f, 5.0f, 46.0f);
    if (!copy_old_palette(copy, running)) return UpgradeResult{false, copy.error, {}};
    if (!copy_default_entries(copy, data_directory, running)) {
        return UpgradeResult{false, copy.error, {}};
    }
    copy.upgraded_text.append(" .2 \r\n");
    return UpgradeResult{true, "", std::move(copy.upgraded_text)};
}

UpgradeResult upgrade_texture_file(const fs::path& file, std::string_view bytes,
                                   const fs::path& data_directory) {
    UpgradeResult upgrade = upgrade_texture_text(bytes, file.string(), data_directory);
    // Returning here keeps a failed upgrade from reaching the write.
    if (!upgrade.ok) return upgrade;
    // Written in place like every save: the old content stands until the new is
    // whole, and the file keeps its permissions and its links.
    const WriteResult written = write_file_atomic(file, upgrade.text);
    // The upgraded text is not handed back when the write fails; a caller that wants it all the
    // same has to use upgrade_texture_text.
    if (!written.ok) return UpgradeResult{false, written.error, {}};
    return upgrade;
}

UpgradeResult upgrade_texture_file(const fs::path& file, const fs::path& data_directory) {
    const std::optional<std::string> bytes = read_file(file);
    if (!bytes) return UpgradeResult{false, file.string() + ": cannot be read", {}};
    return upgrade_texture_file(file, *bytes, data_directory);
}
