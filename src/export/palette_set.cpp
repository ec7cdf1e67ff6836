/*
 * Puts a new palette into a texture file, or into colours held in memory. run_palette_set reads
 * both inputs, upgrades older text and lays the source's colours over the texture's own. It then
 * either keeps the tile text and replaces what follows it, or moves the actions' colours and
 * writes the whole document anew. Either text must read back to the intended actions before the
 * atomic write replaces the file.
 */
#include "export/palette_set.h"

#include <optional>

#include "document/palette_source.h"
#include "document/texture_file.h"
#include "document/texture_records.h"
#include "document/upgrade.h"
#include "export/colour_remap.h"
#include "export/texture_source.h"
#include "files/atomic_write.h"
#include "files/read_file.h"
#include "gfx/colour_distance.h"
#include "text/text.h"

namespace {

constexpr const char* PREFIX = "tilewright palette: ";

// Each colour becomes four floats, its index then red, green and blue, and one TILE_HEADER closes
// the list: 256 colours give 4 x 256 + 1 = 1025 numbers.
PaletteTable palette_table(const DisplayColours& colours) {
    PaletteTable palette;
    palette.reserve(4 * colours.size() + 1);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        palette.insert(palette.end(),
                       {static_cast<float>(i), static_cast<float>(colours[i].red),
                        static_cast<float>(colours[i].green), static_cast<float>(colours[i].blue)});
    }
    palette.push_back(TILE_HEADER);
    return palette;
}

// The end-of-tiles line and the palette after it, as the writer writes them.
std::string palette_records_text(const DisplayColours& colours) {
    // A document without tiles makes the writer put out just the end marker and the palette, so
    // these records keep the form of a full write.
    Document empty;
    empty.palette = palette_table(colours);
    return texture_file_text(empty);
}

std::string plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The new text, checked by the reader: its tiles must be those meant.
std::optional<std::string> checked_text(const std::string& text, const ActionStream& meant) {
    // Comparing the streams catches text that parses but holds other actions; the caller takes
    // nullopt as a reason not to write.
    TextureContent content;
    if (!parse_texture_text(text, content).ok || content.stream != meant) return std::nullopt;
    return text;
}

}  // namespace

std::string text_with_palette(std::string_view text, const DisplayColours& colours) {
    RecordReader records = make_record_reader(text, TileGrammar::CURRENT);
    for (;;) {
        // Tiles are walked record by record up to the end marker; a record that fails to read
        // before it gives the empty result.
        const TileRecordRead read = read_tile_record(records);
        if (!read.ok) return {};
        if (read.record.kind == RecordKind::END_OF_TILES) break;
    }
    // The reader stands after the end-of-tiles number and what separates it from
    // the next item: the tiles end where that number's item begins, and its line
    // is written anew when nothing else stands on it before the number.
    const auto separator = [&](std::size_t at) {
        return std::string_view(" ,\r\n").find(text[at]) != std::string_view::npos;
    };
    // Steps back over the separators, then over the number itself: in "7\r\n  9\r\n0" with the
    // reader at the 0, end passes the line end and the 9 and stops after the two spaces.
    std::size_t end = records.text.position;
    while (end > 0 && separator(end - 1)) --end;
    while (end > 0 && !separator(end - 1)) --end;
    std::string out(text.substr(0, end));
    // In that example only spaces stand on the last line, so they are dropped. Had the text been
    // "7, 9", the 7 would stay and a line end would follow it, so that the new records start on
    // their own line.
    const std::size_t line_start = out.find_last_of('\n') + 1;  // 0 without a line end
    if (out.find_first_not_of(' ', line_start) == std::string::npos) {
        out.resize(line_start);
    } else {
        out.append("\r\n");
    }
    out.append(palette_records_text(colours));
    return out;
}

int run_palette_set(const PaletteOptions& options, const VerbContext& context) {
    const std::string file_name = safe_text(options.file.string());
    const PaletteSource palette = read_palette_source(options.set);
    if (!palette.ok) {
        context.err << PREFIX << safe_text(palette.error) << "; " << file_name
                    << " is left as it was\n";
        return VERB_FAILED;
    }
    TextureSource source;
    if (!load_source_for_colours(options.file, context, PREFIX, "setting the palette over",
                                 source)) {
        return VERB_FAILED;
    }
    const std::optional<std::string> bytes = read_file(options.file);
    if (!bytes) {
        context.err << PREFIX << file_name << ": cannot be read\n";
        return VERB_FAILED;
    }
    std::string text = *bytes;
    // text_with_palette reads by the current grammar alone, so older text has to be upgraded
    // before it gets there.
    if (source.earlier_version) {
        const UpgradeResult upgrade =
            upgrade_texture_text(text, options.file.string(), context.data_directory);
        if (!upgrade.ok) {
            context.err << PREFIX << safe_text(upgrade.error) << '\n';
            return VERB_FAILED;
        }
        text = upgrade.text;
    }
    // Works on a copy, because plan_remap needs the old colours in source beside the new ones.
    DisplayColours colours = source.colours;
    apply_palette_source(palette, colours);

    std::string report = file_name + ": " + plural(palette.colours.size(), "colour", "colours") +
                         " from " + safe_text(options.set.string()) + " (" + palette.kind + ")";
    // A source of 16 colours replaces entries 0 to 15 and reports "entries 16-255 kept".
    report += palette.colours.size() < colours.size()
                  ? ", entries " + std::to_string(palette.colours.size()) + "-255 kept\n"
                  : "\n";
    std::optional<std::string> written;
    if (options.remap) {
        const UsedColours used = used_colours(source.stream, source.names);
        const ColourRemap remap = plan_remap(source.colours, colours, used);
        Document document;
        document.tiles.names = source.names;
        document.stream = source.stream;
        document.palette = palette_table(colours);
        // Changes the document's stream in place, so the check after it compares with the remapped
        // actions and not with the source's.
        const std::size_t actions = apply_remap(remap, document.stream, source.names);
        written = checked_text(texture_file_text(document), document.stream);
        std::size_t used_count = 0;
        for (const bool u : used) used_count += u ? 1 : 0;
        report += "remapped by the " + std::string(COLOUR_DISTANCE_NAME) +
                  " distance: " + plural(actions, "action", "actions") + " changed colour, " +
                  plural(used_count, "colour", "colours") + " in use\n";
        for (const MovedFurther& moved : remap.moved_further) {
            report += "colour " + std::to_string(moved.colour) + " became " +
                      std::to_string(moved.to) + ", not its nearest " +
                      std::to_string(moved.nearest) + " (taken by colour " +
                      std::to_string(moved.taken_by) + ")\n";
        }
    } else {
        written = checked_text(text_with_palette(text, colours), source.stream);
    }
    if (!written) {
        context.err << PREFIX << file_name
                    << ": the new palette could not be put into it; it is left as it was\n";
        return VERB_FAILED;
    }
    const WriteResult result = write_file_atomic(options.file, *written);
    if (!result.ok) {
        context.err << PREFIX << safe_text(result.error) << "; it is left as it was\n";
        return VERB_FAILED;
    }
    // Printed only after the write has succeeded, so the report never describes a change that did
    // not reach the file.
    context.out << report;
    return VERB_OK;
}

// The colours are touched only once the source has been read, so a false return leaves them as
// they were.
bool swap_palette(const std::filesystem::path& source, DisplayColours& colours,
                  const VerbContext& context, const char* prefix) {
    if (source.empty()) return true;
    const PaletteSource palette = read_palette_source(source);
    if (!palette.ok) {
        context.err << prefix << safe_text(palette.error) << '\n';
        return false;
    }
    apply_palette_source(palette, colours);
    return true;
}
