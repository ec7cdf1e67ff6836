/*
 * Writes a texture file's display colours out as a GIMP palette. The command checks its options,
 * loads the source, refuses an output that is the source itself, and only then builds the text and
 * writes it. Each failure returns before the next step, so the success line is printed only after
 * a finished write.
 */
#include "export/gimp_palette.h"

#include <cstdio>

#include "export/texture_source.h"
#include "files/atomic_write.h"
#include "text/text.h"

namespace {

constexpr const char* PREFIX = "tilewright palette: ";
constexpr int COLUMNS = 16;  // the colour strip's rows of sixteen

// The header's name is one line of printable text.
std::string header_name(const std::string& text) {
    std::string line;
    for (const char c : text) {
        // A line feed in the name would end the Name line early, so "a\nb" becomes "a_b". The cast
        // keeps bytes from 128 up, which would be negative and so below 32 where char is signed.
        line.push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? '_' : c);
    }
    return line;
}

}  // namespace

std::string gimp_palette_text(const DisplayColours& colours, const std::string& name) {
    std::string text = "GIMP Palette\nName: " + header_name(name) +
                       "\nColumns: " + std::to_string(COLUMNS) + "\n#\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        char line[64];
        // Channels are padded to three places: 0, 5 and 46 at index 0 give "  0   5  46", a tab
        // and "Index 0".
        std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n",
                      channel_from_level(colours[i].red), channel_from_level(colours[i].green),
                      channel_from_level(colours[i].blue), i);
        text += line;
    }
    return text;
}

int run_palette(const PaletteOptions& options, const VerbContext& context) {
    if (options.gpl.empty()) {
        context.err << PREFIX << "--gpl OUT.gpl or --set SOURCE is required\n" << HELP_POINTER;
        return VERB_USAGE;
    }
    TextureSource source;
    if (!load_source_for_colours(options.file, context, PREFIX, "written in", source)) {
        return VERB_FAILED;
    }
    // Needs the loaded source, and has to come before the write, which would otherwise replace the
    // file just read.
    if (writes_over_source(options.gpl, source)) {
        context.err << PREFIX << "cannot write " << safe_text(options.gpl.string())
                    << ": it is the texture file being read\n";
        return VERB_FAILED;
    }
    const WriteResult written = write_new_output(
        options.gpl, gimp_palette_text(source.colours, options.file.stem().string()));
    if (!written.ok) {
        context.err << PREFIX << safe_text(written.error) << '\n';
        return VERB_FAILED;
    }
    context.out << safe_text(options.gpl.string()) << " 256 colours\n";
    return VERB_OK;
}
