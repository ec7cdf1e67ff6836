#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "document/document.h"
#include "export/verb_context.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

// A texture file as the command-line verbs read it: the file itself is never
// written, whatever its version.

struct TextureSource {
    std::filesystem::path file;
    std::vector<std::string> names;  // tile k's name at k
    ActionStream stream{END_MARKER};
    DisplayColours colours{};  // the display colours its palette sets; unset ones black
    int palette_entries = 0;   // as the file holds them
    bool earlier_version = false;
};

// A file of the earlier version (14 palette entries) has only its first 15
// colours of its own: with UPGRADED_COPY the colours are those the upgrade
// gives, worked out on a copy of the file; with AS_READ they are the file's.
enum class EarlierVersionColours { UPGRADED_COPY, AS_READ };

struct SourceLoad {
    bool ok = false;
    std::string error;        // names the file (and the line, from the reader)
    bool empty_file = false;  // no bytes, or the end-of-file mark first: the editor starts anew
};

// Reads a texture file into `source`. A missing or empty file, one that is no
// regular file, or one the reader refuses gives its reason.
SourceLoad load_texture_source(const std::filesystem::path& file,
                               const std::filesystem::path& data_directory,
                               EarlierVersionColours earlier, TextureSource& source);

// For the verbs that draw or write a file's colours: reads it with the colours
// its upgrade gives when it is of the earlier version, and says so on the error
// stream ("prefix" starts every line; "use" says what is done with the colours).
// False, with the reason said, when it cannot be read.
bool load_source_for_colours(const std::filesystem::path& file, const VerbContext& context,
                             const char* prefix, const char* use, TextureSource& source);

// The stored tiles in file order (document's stored_tiles); they look into the
// source, which must outlive them.
std::vector<StoredTile> stored_tiles(const TextureSource& source);

// True when writing `output` would replace the texture file being read.
bool writes_over_source(const std::filesystem::path& output, const TextureSource& source);
