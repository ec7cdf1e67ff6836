#pragma once

#include <optional>
#include <string>

#include "gfx/display_colours.h"
#include "gfx/surface.h"

// Writes a surface in the display colours as an 8-bit RGB PNG, through a
// temporary file and never through a symbolic link at its name (see
// write_new_output); an empty text on success, else why it failed.
std::string write_png(const std::string& path, const Surface& surface,
                      const DisplayColours& colours);

struct IndexedPngOptions {
    std::optional<int> transparent;  // this palette index is fully transparent (tRNS)
    int scale = 1;                   // every pixel becomes a scale x scale block
};

// Encodes a surface as an 8-bit palette PNG: its pixels are the indices, its
// palette the 256 display colours converted as the display converts them.
// An empty text on success (the file's bytes in `png`), else why it failed.
std::string encode_indexed_png(const Surface& surface, const DisplayColours& colours,
                               const IndexedPngOptions& options, std::string& png);
// The same picture written as write_png writes; an empty text on success.
std::string write_indexed_png(const std::string& path, const Surface& surface,
                              const DisplayColours& colours, const IndexedPngOptions& options);
