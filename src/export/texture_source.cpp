/*
 * Turns a texture file on disk into a TextureSource of names, action stream and display colours,
 * or into a reason why it can't be read. The checks go from cheap to costly: what kind of file it
 * is, whether it can be read, whether it holds data, whether it parses. Only then may a file of
 * the earlier version be upgraded in memory and parsed a second time. load_source does this work,
 * load_texture_source adds the out-of-memory case, and load_source_for_colours adds the messages
 * on the error stream.
 */
#include "export/texture_source.h"

#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "document/text_form.h"
#include "document/texture_file.h"
#include "document/upgrade.h"
#include "files/file_kind.h"
#include "files/read_file.h"
#include "text/text.h"

namespace fs = std::filesystem;

namespace {

SourceLoad load_source(const fs::path& file, const fs::path& data_directory,
                       EarlierVersionColours earlier, TextureSource& source) {
    // Cleared first, so that a failed load leaves no names, stream or colours from an earlier use
    // of the same object.
    source = TextureSource{};
    source.file = file;
    const std::string name = file.string();
    // A FIFO or a device would block the read or never end it.
    const FileCheck check = check_file(file);
    if (check.kind == FileKind::MISSING) return {false, name + ": no such file"};
    if (check.kind == FileKind::FOLDER) return {false, name + ": is not a regular file"};
    if (check.kind != FileKind::REGULAR) return {false, name + ": " + check.reason};
    // Parsed as it is read, so that the text and the stream are never held at once.
    TextureContent content;
    const TextureFileParse streamed = parse_texture_file(file, content);
    if (!streamed.readable) return {false, name + ": cannot be read: " + why_unreadable(file)};
    if (streamed.holds_no_data) {
        return {false, name + ": is empty: it holds no tiles and no palette", true};
    }
    TextureParse parsed = streamed.parse;
    if (!parsed.ok) return {false, name + ": " + parsed.error};
    // Taken from the first parse, before any upgrade replaces the content: a file with 14 entries
    // still reports 14 and earlier_version stays true, although its colours then come from the
    // upgraded text.
    source.palette_entries = content.palette_entries;
    source.earlier_version = content.palette_entries == EARLIER_VERSION_ENTRIES;
    if (source.earlier_version && earlier == EarlierVersionColours::UPGRADED_COPY) {
        // The colours the editor shows after its upgrade, worked out in memory
        // from the whole text: the file itself is never written.
        const std::optional<std::string> bytes = read_file(file);
        if (!bytes) return {false, name + ": cannot be read: " + why_unreadable(file)};
        const UpgradeResult upgrade = upgrade_texture_text(*bytes, name, data_directory);
        if (!upgrade.ok) return {false, upgrade.error};
        // The second parse starts from fresh content, so nothing of the first one mixes with the
        // upgraded tiles and colours.
        content = TextureContent{};
        parsed = parse_texture_text(upgrade.text, content);
        if (!parsed.ok) return {false, name + ": " + parsed.error};
    }
    Document document;
    install_texture_content(std::move(content), document, source.colours);
    source.names = std::move(document.tiles.names);
    source.stream = std::move(document.stream);
    return {true, ""};
}

}  // namespace

SourceLoad load_texture_source(const fs::path& file, const fs::path& data_directory,
                               EarlierVersionColours earlier, TextureSource& source) {
    try {
        return load_source(file, data_directory, earlier, source);
    } catch (const std::bad_alloc&) {
        // The half-filled source is dropped before the message is built, which frees its memory;
        // the caller gets an empty source, without even its file path.
        source = TextureSource{};
        return {false, "not enough memory to read " + file.string()};
    }
}

std::vector<StoredTile> stored_tiles(const TextureSource& source) {
    return stored_tiles(source.stream, source.names);
}

bool writes_over_source(const fs::path& output, const TextureSource& source) {
    std::error_code error;
    // Compares the files themselves, so another spelling of the path or a link to the source also
    // counts. An output that doesn't exist yet gives false, since it can replace nothing.
    return fs::equivalent(output, source.file, error) && !error;
}

bool load_source_for_colours(const std::filesystem::path& file, const VerbContext& context,
                             const char* prefix, const char* use, TextureSource& source) {
    const SourceLoad load = load_texture_source(file, context.data_directory,
                                                EarlierVersionColours::UPGRADED_COPY, source);
    if (!load.ok) {
        context.err << prefix << safe_text(load.error) << '\n';
        return false;
    }
    // Reached only after a successful load, so a file that is refused gets its error line and not
    // this notice as well.
    if (source.earlier_version) {
        context.err << prefix << safe_text(file.string())
                    << ": of the earlier version (14 palette entries): " << use
                    << " the colours its upgrade gives; the file itself is left as it is\n";
    }
    return true;
}
