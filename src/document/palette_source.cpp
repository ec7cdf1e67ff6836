/*
 * Turns the bytes of a palette source into a list of display colours, choosing the format by
 * content and not by the file's extension. The text parsers share one contract: they append
 * colours to the vector they are given and return an error text, empty on success. The dispatcher
 * puts the source's name before that error and discards colours gathered before a failure, so a
 * caller gets a whole list or none. Reading from disk adds a size bound in front of the same
 * parsing, and applying the result to the display colours is a separate last step.
 */
#include "document/palette_source.h"

#include <cctype>
#include <charconv>

#include "document/text_form.h"
#include "files/picture_read.h"
#include "files/read_file.h"
#include "gfx/colour_distance.h"
#include "gfx/numbers.h"

namespace {

constexpr std::string_view GIMP_MAGIC = "GIMP Palette";

// A cursor over text it does not own, so the text must outlive it. After a successful next_line,
// `number` is the line just handed out, counted from 1, ready for at_line.
struct Lines {
    std::string_view text;
    std::size_t position = 0;
    int number = 0;
};

bool next_line(Lines& lines, std::string_view& line) {
    if (lines.position >= lines.text.size()) return false;
    const std::size_t end = lines.text.find('\n', lines.position);
    line = lines.text.substr(lines.position, end == std::string_view::npos ? std::string_view::npos
                                                                           : end - lines.position);
    // Stepping past the newline means a final one yields no extra empty line: "a\n" is one line,
    // "a\n\nb" is three. A '\r' before the newline stays in the line until trimmed drops it.
    lines.position = end == std::string_view::npos ? lines.text.size() : end + 1;
    ++lines.number;
    return true;
}

std::string_view trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// A line shown in a message: at most 40 bytes (safe_text makes them printable
// where they are printed).
std::string quoted(std::string_view line) {
    std::string text(line.substr(0, 40));
    if (line.size() > 40) text.append("...");
    return "\"" + text + "\"";
}

std::string at_line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

bool is_hex_colour(std::string_view item) {
    if (item.starts_with('#')) item.remove_prefix(1);
    if (item.size() != 6) return false;
    // The cast matters because std::isxdigit is undefined for a negative char, which bytes above
    // 127 can be.
    for (const char c : item) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

std::string too_many() {
    return "more than " + std::to_string(PALETTE_SOURCE_MOST_COLOURS) +
           " colours; a texture file holds 256";
}

// "R G B name": three whole numbers 0-255, then anything.
bool read_channels(std::string_view line, Rgb8& colour) {
    uint8_t channels[3];
    const char* p = line.data();
    const char* end = line.data() + line.size();
    for (uint8_t& channel : channels) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        int value = -1;
        const auto [after, error] = std::from_chars(p, end, value);
        if (error != std::errc{} || value < 0 || value > 255) return false;
        // A number must be followed by a blank or the end of the line, so "12.5" and "255,0,0" are
        // refused instead of being read as 12 and 255. `colour` is written only once all three
        // channels have passed.
        if (after < end && *after != ' ' && *after != '\t' && *after != '\r') return false;
        channel = static_cast<uint8_t>(value);
        p = after;
    }
    colour = Rgb8{channels[0], channels[1], channels[2]};
    return true;
}

std::string parse_gimp(std::string_view text, std::vector<DisplayColour>& colours) {
    Lines lines{text};
    std::string_view line;
    // Reading this line through the cursor also counts it, so the messages below give line numbers
    // of the whole file.
    next_line(lines, line);  // the magic line
    while (next_line(lines, line)) {
        const std::string_view item = trimmed(line);
        // Header lines and comments are skipped wherever they stand, not just at the top.
        if (item.empty() || item.starts_with('#') || item.starts_with("Name:") ||
            item.starts_with("Columns:")) {
            continue;
        }
        Rgb8 colour;
        if (!read_channels(item, colour)) {
            return at_line(
                lines.number,
                quoted(item) + " is not a colour (red, green and blue 0-255, then a name)");
        }
        // Tested before the push, so a list of exactly the limit passes and one more colour is an
        // error, not silently dropped.
        if (colours.size() == PALETTE_SOURCE_MOST_COLOURS) return at_line(lines.number, too_many());
        colours.push_back(display_colour_of(colour));
    }
    return {};
}

std::string parse_hex(std::string_view text, std::vector<DisplayColour>& colours) {
    Lines lines{text};
    std::string_view line;
    while (next_line(lines, line)) {
        std::string_view item = trimmed(line);
        if (item.empty()) continue;
        if (!is_hex_colour(item)) {
            return at_line(lines.number,
                           quoted(item) + " is not a colour of six hex digits (RRGGBB)");
        }
        if (item.starts_with('#')) item.remove_prefix(1);
        if (colours.size() == PALETTE_SOURCE_MOST_COLOURS) return at_line(lines.number, too_many());
        unsigned value = 0;
        // The result needs no check, since is_hex_colour has already proved six hex digits. The
        // casts keep the low byte of each shift: "ff8000" gives 255, 128 and 0.
        std::from_chars(item.data(), item.data() + item.size(), value, 16);
        colours.push_back(
            display_colour_of(Rgb8{static_cast<uint8_t>(value >> 16),
                                   static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)}));
    }
    return {};
}

// A number as the file form writes it, without its sign blank and trailing blank.
std::string shown_number(float value) {
    return std::string(trimmed(number_text(value)));
}

// Entries of four numbers in the number form: the index, counting from 0 in
// order, then three levels 0-63.
std::string parse_palette_file(std::string_view text, std::vector<DisplayColour>& colours) {
    TextReader reader = make_text_reader(text);
    while (!at_end(reader)) {
        float numbers[4];
        for (float& number : numbers) {
            NumberRead read = expect_number(reader, 0, "a palette entry");
            if (!read.ok) return read.error;
            number = read.value;
        }
        const int line = item_line(reader);
        const std::size_t expected = colours.size();
        if (expected == PALETTE_SOURCE_MOST_COLOURS) return at_line(line, too_many());
        // The index must equal the number of colours so far, which makes list position and index
        // the same thing. After three entries only index 3 is accepted; a gap, a repeat or another
        // order is an error.
        if (numbers[0] != static_cast<float>(expected)) {
            return at_line(line, "the entry's index is " + shown_number(numbers[0]) + " where " +
                                     std::to_string(expected) + " comes next");
        }
        uint8_t levels[3];
        for (int i = 0; i < 3; ++i) {
            const float level = numbers[i + 1];
            // Unlike set_display_colour, which rounds a level and keeps its low 6 bits, this
            // refuses what does not fit: 12.5 and 64 are errors here, where the other would store
            // 12 and 0.
            if (level != static_cast<float>(round_half_even(level)) || level < 0 || level > 63) {
                return at_line(line,
                               "the level " + shown_number(level) + " is not a whole number 0-63");
            }
            levels[i] = static_cast<uint8_t>(level);
        }
        // The levels are already in display form, so they are stored as they are, without the
        // display_colour_of step that the 8-bit formats go through.
        colours.push_back(DisplayColour{levels[0], levels[1], levels[2]});
    }
    return {};
}

// The first line with something on it.
std::string_view first_item(std::string_view text) {
    Lines lines{text};
    std::string_view line;
    while (next_line(lines, line)) {
        const std::string_view item = trimmed(line);
        if (!item.empty()) return item;
    }
    return {};
}

}  // namespace

// The order of the tests decides the format. The number form has no mark of its own and comes
// last, so text that matches nothing else is parsed as a palette file and gets that parser's
// error, even a hex list whose first item is malformed.
PaletteSource parse_palette_source(std::string_view bytes, const std::string& name) {
    PaletteSource source;
    std::string error;
    if (looks_like_png(bytes) || looks_like_bmp(bytes)) {
        source.kind = looks_like_png(bytes) ? "PNG colour table" : "BMP colour table";
        const ColourTable table = read_colour_table(bytes);
        if (!table.ok) {
            error = table.error;
        } else if (table.colours.size() > PALETTE_SOURCE_MOST_COLOURS) {
            error = too_many();
        } else {
            for (const Rgb8& colour : table.colours) {
                source.colours.push_back(display_colour_of(colour));
            }
        }
    } else if (looks_like_jpeg(bytes)) {
        error = "is a JPEG, a truecolour picture: it has no colour table";
    } else if (bytes.starts_with(GIMP_MAGIC)) {
        source.kind = "GIMP palette";
        error = parse_gimp(bytes, source.colours);
    } else if (is_hex_colour(first_item(bytes))) {
        source.kind = "hex list";
        error = parse_hex(bytes, source.colours);
    } else {
        source.kind = "palette file";
        error = parse_palette_file(bytes, source.colours);
    }
    // A parser that meets no entries reports no error, so an empty list is caught here for every
    // format.
    if (error.empty() && source.colours.empty()) error = "holds no colours";
    if (!error.empty()) {
        // A parser may have added colours before the line it failed on; dropping them keeps a
        // failed source from being applied in part.
        source.colours.clear();
        source.error = name + ": " + error;
        return source;
    }
    source.ok = true;
    return source;
}

PaletteSource read_palette_source(const std::filesystem::path& path) {
    PaletteSource source;
    const BoundedRead read = read_regular_file(path, PICTURE_MOST_BYTES);
    if (!read.ok) {
        source.error = path.string() + ": cannot be read: " + read.error;
        return source;
    }
    // A truncated text could still parse as a shorter but valid palette, so it is refused before
    // parsing.
    if (read.truncated) {
        source.error = path.string() + ": is larger than the " +
                       std::to_string(PICTURE_MOST_BYTES >> 20) + " MiB a palette source may have";
        return source;
    }
    return parse_palette_source(read.bytes, path.string());
}

void apply_palette_source(const PaletteSource& source, DisplayColours& colours) {
    // Stops at the shorter of the two lists: a source of 16 colours replaces entries 0 to 15 and
    // leaves the later ones as they were.
    for (std::size_t i = 0; i < source.colours.size() && i < colours.size(); ++i) {
        colours[i] = source.colours[i];
    }
}
