#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "files/atomic_write.h"
#include "gfx/display_colours.h"
#include "gfx/surface.h"
#include "layout/screen.h"

// The editor's pictures are 256-colour BMP files of 320x200 pixels: in the usual
// layout the palette's 256 entries of blue, green, red and a reserved byte from
// byte 54, then 200 rows of 320 palette indices from byte 1078, the first row in
// the file being the bottom row. The headers are read first, so that a file of
// another kind (not a BMP, another depth, compressed, another size) is told as
// such in place of being read as noise; a larger header, a shorter palette and
// rows stored top-down are read where the headers put them.

constexpr std::size_t BMP_PALETTE_OFFSET = 54;
constexpr std::size_t BMP_PALETTE_BYTES = 4 * 256;
constexpr std::size_t BMP_PIXEL_OFFSET = BMP_PALETTE_OFFSET + BMP_PALETTE_BYTES;
constexpr int BMP_WIDTH = SCREEN_WIDTH;
constexpr int BMP_HEIGHT = SCREEN_HEIGHT;
constexpr std::size_t BMP_PIXEL_BYTES = static_cast<std::size_t>(BMP_WIDTH) * BMP_HEIGHT;

// What a read got. A file that is missing, of another kind or ends early leaves
// what it does not hold as it was; the message is then one line that names the
// file and, for another kind, what it is and what is needed.
struct PictureRead {
    bool found = false;           // the file exists and could be opened for reading
    std::size_t bytes_short = 0;  // bytes of the palette or pixels that the file lacks
    std::string message;          // empty when everything was read
};

inline bool read_whole(const PictureRead& read) {
    return read.found && read.bytes_short == 0;
}

// Pixel j of file row k becomes pixel (j, 199 - k) of the layer, colour 0 included.
// The file is only ever opened for reading: a missing name creates nothing.
PictureRead read_bmp_picture(const std::filesystem::path& path, Surface& layer);

// Display colour i takes the levels of palette entry i (each byte shifted right by
// two). An entry the file holds only in part keeps its old colour.
PictureRead read_bmp_palette(const std::filesystem::path& path, DisplayColours& colours);

// A complete 256-colour BMP of the surface (bottom-up rows padded to four bytes,
// the colours' levels as 8-bit channels), written atomically. For a 320x200
// surface its palette and pixels lie where the readers above look for them.
WriteResult write_bmp(const std::filesystem::path& path, const Surface& picture,
                      const DisplayColours& colours);
