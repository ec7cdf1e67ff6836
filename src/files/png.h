#pragma once

#include <optional>
#include <string>

#include "files/atomic_write.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"

// Writes a surface in the display colours as an 8-bit RGB PNG, through a
// temporary file and never through a symbolic link at its name (see
// write_new_output); the error names the file and why it failed.
WriteResult write_png(const std::string& path, const Surface& surface,
                      const DisplayColours& colours);

struct IndexedPngOptions {
    std::optional<int> transparent;  // this palette index is fully transparent (tRNS)
    int scale = 1;                   // every pixel becomes a scale x scale block
};

// Encodes a surface as an 8-bit palette PNG: its pixels are the indices, its
// palette the 256 display colours converted as the display converts them.
// The file's bytes, or why the picture cannot be encoded.
struct PngEncoding {
    bool ok = false;
    std::string error;  // what is wrong with the picture or the options
    std::string bytes;  // the whole PNG file
};
PngEncoding encode_indexed_png(const Surface& surface, const DisplayColours& colours,
                               const IndexedPngOptions& options);
// The same picture written as write_png writes; the error names the file.
WriteResult write_indexed_png(const std::string& path, const Surface& surface,
                              const DisplayColours& colours, const IndexedPngOptions& options);
