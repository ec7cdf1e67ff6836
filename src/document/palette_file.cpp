#include "document/palette_file.h"

#include "document/document.h"
#include "document/text_form.h"
#include "files/file_kind.h"
#include "files/read_file.h"
#include "files/resources.h"
#include "gfx/numbers.h"

namespace fs = std::filesystem;

namespace {

constexpr int DEFAULT_ENTRIES = 256;
// 256 lines of four numbers take a few KiB, and nothing after the 1024th
// number is read; these bounds leave room for any blanks a hand-made file holds.
constexpr std::size_t PALETTE_FILE_MOST_BYTES = 256 * 1024;
constexpr std::size_t SETTINGS_FILE_MOST_BYTES = 4 * 1024;

// The colour converter keeps the low 6 bits of a level.
uint8_t level_of(float value) {
    return static_cast<uint8_t>(round_half_even(value) & 63);
}

// A name that the plain line form would not give back (a comma ends it, leading
// blanks are dropped) is remembered between double quotes.
bool needs_quotes(const std::string& name) {
    return name.find(',') != std::string::npos ||
           (!name.empty() && (name[0] == ' ' || name[0] == '"'));
}

}  // namespace

PaletteText read_default_palette_text(const fs::path& data_directory) {
    PaletteText text;
    const std::optional<fs::path> path = find_resource(DEFAULT_PALETTE_FILE, data_directory);
    if (!path) {
        text.error = std::string(DEFAULT_PALETTE_FILE) +
                     ": not found in the current directory nor in " + data_directory.string();
        return text;
    }
    text.name = path->string();
    BoundedRead read = read_regular_file(*path, PALETTE_FILE_MOST_BYTES);
    if (!read.ok) {
        text.error = text.name + ": cannot be read: " + read.error;
        return text;
    }
    text.bytes = std::move(read.bytes);
    text.ok = true;
    return text;
}

PaletteLoad load_default_palette(const fs::path& data_directory) {
    PaletteLoad load;
    const PaletteText text = read_default_palette_text(data_directory);
    if (!text.ok) {
        load.error = text.error;
        return load;
    }
    TextReader reader = make_text_reader(text.bytes);
    PaletteTable palette;
    palette.reserve(4 * DEFAULT_ENTRIES + 1);
    for (int i = 0; i < 4 * DEFAULT_ENTRIES; ++i) {
        NumberRead number = expect_number(reader, 0, "");
        if (!number.ok) {
            std::string& error = number.error;
            // At the end of the text the message says how many entries there were.
            if (at_end(reader)) {
                error.append("the file ends after " + std::to_string(i / 4) + " of its " +
                             std::to_string(DEFAULT_ENTRIES) + " entries");
            }
            load.error = text.name + ": " + error;
            return load;
        }
        palette.push_back(number.value);
    }
    palette.push_back(TILE_HEADER);
    load.ok = true;
    load.palette = std::move(palette);
    return load;
}

void set_display_colour(DisplayColours& colours, float index, float red, float green, float blue) {
    const int i = round_half_even(index);
    if (i < 0 || i >= static_cast<int>(colours.size())) return;
    colours[static_cast<std::size_t>(i)] =
        DisplayColour{level_of(red), level_of(green), level_of(blue)};
}

std::optional<std::string> read_settings() {
    // Created only when missing: one that exists is read even when it cannot be
    // written.
    if (check_file(SETTINGS_FILE).kind == FileKind::MISSING && !touch_file(SETTINGS_FILE)) {
        return std::nullopt;
    }
    // One line is all it holds; a FIFO or a device of that name is not read.
    const BoundedRead read = read_regular_file(SETTINGS_FILE, SETTINGS_FILE_MOST_BYTES);
    if (!read.ok) return std::nullopt;
    std::string_view text(read.bytes);
    // A first line longer than the bound names no file that could be opened.
    if (read.truncated &&
        text.find_first_of(std::string("\r\n") + END_OF_FILE) == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(0, text.find(END_OF_FILE));
    text = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    std::string_view name;
    if (text[0] == '"') {
        text.remove_prefix(1);
        name = text.substr(0, text.find('"'));
    } else {
        name = text.substr(0, text.find(','));
    }
    // A line without a name chooses no file, as an empty settings file does.
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

WriteResult write_settings(const std::string& texture_file_name) {
    std::string line = texture_file_name;
    const bool breaks_line =
        texture_file_name.find_first_of(std::string("\r\n") + END_OF_FILE) != std::string::npos;
    if (breaks_line || needs_quotes(texture_file_name)) {
        if (breaks_line || texture_file_name.find('"') != std::string::npos) {
            return WriteResult{false, std::string(SETTINGS_FILE) + ": the name " +
                                          texture_file_name + " cannot be kept in it"};
        }
        line = '"' + texture_file_name + '"';
    }
    line.append("\r\n");
    return write_file_atomic(SETTINGS_FILE, line);
}
