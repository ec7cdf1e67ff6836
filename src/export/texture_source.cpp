#include "export/texture_source.h"

#include <stdlib.h>

#include <optional>
#include <system_error>
#include <utility>

#include "document/texture_file.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace fs = std::filesystem;

namespace {

constexpr int EARLIER_VERSION_ENTRIES = 14;
constexpr char END_OF_FILE = '\x1a';

// A folder of our own under the system's temporary folder, removed with the record.
struct ScratchCopy {
    fs::path folder;
    ~ScratchCopy() {
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
    }
};

std::optional<fs::path> make_scratch_folder() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) return std::nullopt;
    std::string pattern = (base / "tilewright-upgrade-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return fs::path(pattern);
}

// Messages about the copy name the file the user gave.
std::string about_source(std::string message, const std::string& copy, const std::string& file) {
    for (std::size_t at = message.find(copy); at != std::string::npos;
         at = message.find(copy, at + file.size())) {
        message.replace(at, copy.size(), file);
    }
    return message;
}

// The earlier version's colours as the editor would see them after its
// upgrade, which rewrites the file: here it rewrites a copy.
SourceLoad read_upgraded_copy(const std::string& bytes, const fs::path& data_directory,
                              TextureSource& source) {
    const std::string name = source.file.string();
    ScratchCopy scratch;
    const std::optional<fs::path> folder = make_scratch_folder();
    if (!folder) return {false, name + ": no temporary folder for the upgrade of its copy"};
    scratch.folder = *folder;
    const fs::path copy = scratch.folder / "copy.tex";
    const WriteResult written = write_file_atomic(copy, bytes);
    if (!written.ok) return {false, about_source(written.error, copy.string(), name)};
    Document document;
    const TextureRead read = read_texture_file(copy, document, source.colours, data_directory);
    if (!read.ok) return {false, about_source(read.error, copy.string(), name)};
    source.names = std::move(document.tiles.names);
    source.stream = std::move(document.stream);
    return {true, ""};
}

}  // namespace

SourceLoad load_texture_source(const fs::path& file, const fs::path& data_directory,
                               EarlierVersionColours earlier, TextureSource& source) {
    source = TextureSource{};
    source.file = file;
    const std::string name = file.string();
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        const bool missing = !error || error == std::errc::no_such_file_or_directory;
        return {false, name + ": " + (missing ? std::string("no such file") : error.message())};
    }
    // A FIFO or a device would block the read or never end it.
    if (!fs::is_regular_file(status)) return {false, name + ": is not a regular file"};
    const std::optional<std::string> bytes = read_file(file);
    if (!bytes) return {false, name + ": cannot be read"};
    if (bytes->empty() || bytes->front() == END_OF_FILE) {
        return {false, name + ": is empty: it holds no tiles and no palette", true};
    }
    TextureContent content;
    const TextureParse parsed = parse_texture_text(*bytes, content);
    if (!parsed.ok) return {false, name + ": " + parsed.error};
    source.palette_entries = content.palette_entries;
    source.earlier_version = content.palette_entries == EARLIER_VERSION_ENTRIES;
    if (source.earlier_version && earlier == EarlierVersionColours::UPGRADED_COPY) {
        return read_upgraded_copy(*bytes, data_directory, source);
    }
    Document document;
    install_texture_content(std::move(content), document, source.colours);
    source.names = std::move(document.tiles.names);
    source.stream = std::move(document.stream);
    return {true, ""};
}

std::vector<StoredTile> stored_tiles(const TextureSource& source) {
    const ActionStream& stream = source.stream;
    const std::size_t size = stream.size();
    std::vector<StoredTile> tiles;
    std::size_t p = 0;
    while (p < size && stream[p] != END_MARKER) {
        if (stream[p] != TILE_HEADER || p + 1 >= size) {
            ++p;  // the reader's stream never holds a stray number; step over one all the same
            continue;
        }
        StoredTile tile;
        tile.index = round_half_even(stream[p + 1]);
        if (tile.index >= 0 && static_cast<std::size_t>(tile.index) < source.names.size()) {
            tile.name = source.names[static_cast<std::size_t>(tile.index)];
        }
        const std::size_t first = p + 2;
        std::size_t q = first;
        while (q + 6 <= size && stream[q] != BOX_MARKER && stream[q] != TILE_HEADER &&
               stream[q] != END_MARKER) {
            q += 6;
        }
        tile.actions = std::span<const float>(stream).subspan(first, q - first);
        if (q + 5 <= size && stream[q] == BOX_MARKER) {
            tile.box = Box{round_half_even(stream[q + 1]), round_half_even(stream[q + 2]),
                           round_half_even(stream[q + 3]), round_half_even(stream[q + 4])};
            q += 5;
        }
        tiles.push_back(tile);
        p = q;
    }
    return tiles;
}

bool writes_over_source(const fs::path& output, const TextureSource& source) {
    std::error_code error;
    return fs::equivalent(output, source.file, error) && !error;
}
