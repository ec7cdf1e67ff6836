/*
 * Rewrites a texture file with a full palette, building the new text in memory before anything is
 * written. The tiles are copied first, then come a fixed entry 0, the old palette numbered from 1,
 * and entries of the default palette. A Copy carries the reader, the output and the first error
 * through these steps, which must run in this order because they share one reading position. The
 * result goes to a working copy in the same folder, which is then renamed over the file.
 */
#include "platform/upgrade.h"

#include <optional>
#include <system_error>

#include "document/palette_file.h"
#include "document/texture_file.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* WORKING_COPY = "buffer.tex";

// The helpers return false once error is set, so a caller can pass the failure straight on. Text
// already added to out stays there, and upgrade_texture_file drops it.
struct Copy {
    TextReader reader;
    std::string name;  // of the file being read, for messages
    std::string out;
    std::string error;

    bool fail(int line, const std::string& what) {
        error = name + ": line " + std::to_string(line) + ": " + what;
        return false;
    }
    // record_line 0: the text's last line.
    bool number(float& value, int record_line, const char* ends_inside) {
        if (expect_number(reader, value, record_line, ends_inside, error)) return true;
        error = name + ": " + error;
        return false;
    }
    // `count` numbers as one line, the first already read.
    bool copy_line(float first, int count, int record_line, const char* ends_inside) {
        append_number(out, first);
        for (int i = 1; i < count; ++i) {
            float value = 0.0f;
            if (!number(value, record_line, ends_inside)) return false;
            append_number(out, value);
        }
        out.append("\r\n");
        return true;
    }
};

constexpr const char* INSIDE_TILE = "the file ends inside a tile record";

// Levels are rounded to whole numbers, so fractions in an old palette are not kept.
void write_entry(std::string& out, int index, float red, float green, float blue) {
    append_number(out, static_cast<float>(index));
    append_number(out, round_to_integer(red));
    append_number(out, round_to_integer(green));
    append_number(out, round_to_integer(blue));
    out.append("\r\n");
}

// Tile lines are copied record by record; a stray number between tiles is dropped.
bool copy_tiles(Copy& copy) {
    for (;;) {
        float value = 0.0f;
        if (!read_number(copy.reader, value)) {
            // The tiles have to be closed by their end marker, so the end of the text is an error
            // here, unlike in copy_old_palette.
            if (at_end(copy.reader)) {
                return copy.fail(end_line(copy.reader), "the file ends before its end of tiles");
            }
            // What stands here is not a number; number is called for the error text with the
            // file's name and line.
            return copy.number(value, copy.reader.line, INSIDE_TILE);
        }
        const int line = item_line(copy.reader);
        if (value == END_MARKER) {
            copy.out.append(" .7 \r\n");
            return true;
        }
        if (value != TILE_HEADER) continue;
        std::string tile_name;
        if (!read_name(copy.reader, tile_name)) return copy.fail(line, INSIDE_TILE);
        copy.out.append(" .2 \r\n");
        copy.out.append(tile_name);
        copy.out.append("\r\n");
        // A tile is a run of records with six numbers each, closed by a box record of five that
        // begins with BOX_MARKER.
        for (;;) {
            float first = 0.0f;
            if (!copy.number(first, 0, INSIDE_TILE)) return false;
            const bool box = first == BOX_MARKER;
            // Taken before the rest of the record is read, so that a message names the line where
            // the record begins.
            const int record_line = item_line(copy.reader);
            if (!copy.copy_line(first, box ? 5 : 6, record_line, INSIDE_TILE)) return false;
            if (box) break;
        }
    }
}

// The old entries, renumbered from 1; returns the next running index.
bool copy_old_palette(Copy& copy, int& running) {
    for (;;) {
        float index = 0.0f;
        if (!read_number(copy.reader, index)) {
            if (at_end(copy.reader)) return true;  // the palette also ends where the file ends
            return copy.number(index, copy.reader.line, "");
        }
        // This mark is consumed here, and upgrade_texture_file writes a new one after the added
        // entries.
        if (index == TILE_HEADER) return true;
        const int line = item_line(copy.reader);
        float levels[3];
        for (float& level : levels) {
            if (!copy.number(level, line, "the file ends inside a palette entry")) {
                return false;
            }
        }
        write_entry(copy.out, running++, levels[0], levels[1], levels[2]);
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
    // The palette has a Copy of its own so that messages name the palette file; its out stays
    // empty, as the entries go to the caller's.
    Copy palette{make_text_reader(text.bytes), text.name, {}, {}};
    bool copying = false;
    for (;;) {
        float entry[4];
        for (int i = 0; i < 4; ++i) {
            const char* missing = copying ? "the file ends before the entry with index 255"
                                          : "the file ends before the entry with index 14";
            if (!palette.number(entry[i], 0, missing)) {
                copy.error = palette.error;
                return false;
            }
        }
        const float index = round_to_integer(entry[0]);
        // The order of these three tests sets the limits: entry 14 only switches copying on, while
        // entry 255 is still written before the return. With a default palette listed from 0 to
        // 255, 241 entries are copied; after 14 old ones they get the numbers 15 to 255.
        if (copying) write_entry(copy.out, running++, entry[1], entry[2], entry[3]);
        if (copying && index == 255.0f) return true;
        if (index == 14.0f) copying = true;
    }
}

}  // namespace

UpgradeResult upgrade_texture_file(const fs::path& file, const fs::path& data_directory) {
    const std::optional<std::string> bytes = read_file(file);
    if (!bytes) return UpgradeResult{false, file.string() + ": cannot be read"};
    Copy copy{make_text_reader(*bytes), file.string(), {}, {}};
    // Room for the old text and 256 palette entries of about 20 bytes, which only saves
    // reallocations.
    copy.out.reserve(bytes->size() + 256 * 20);
    int running = 1;
    if (!copy_tiles(copy)) return UpgradeResult{false, copy.error};
    // Takes index 0, which is why running starts at 1.
    write_entry(copy.out, 0, 0.0f, 5.0f, 46.0f);
    if (!copy_old_palette(copy, running)) return UpgradeResult{false, copy.error};
    if (!copy_default_entries(copy, data_directory, running)) {
        return UpgradeResult{false, copy.error};
    }
    copy.out.append(" .2 \r\n");

    // A texture file of the user's that happens to be called "buffer.tex" is not
    // written over by the upgrade of another file.
    const fs::path working = file.parent_path() / WORKING_COPY;
    std::error_code error;
    // When the file being upgraded is itself the "buffer.tex" of this folder, the two paths are
    // equivalent and the upgrade goes on; the write then replaces the file, and the rename has
    // nothing left to do.
    if (fs::exists(working, error) && !fs::equivalent(working, file, error)) {
        return UpgradeResult{false, working.string() + ": already exists; move it away so that " +
                                        file.string() + " can be upgraded"};
    }
    const WriteResult written = write_file_atomic(working, copy.out);
    if (!written.ok) return UpgradeResult{false, written.error};
    // Both names are in one folder, so the rename replaces the old file without copying bytes.
    fs::rename(working, file, error);
    if (error) {
        // A working copy left behind would make the check above refuse the next attempt.
        fs::remove(working, error);
        return UpgradeResult{false, file.string() + ": cannot be replaced by its upgraded copy"};
    }
    return UpgradeResult{true, ""};
}
