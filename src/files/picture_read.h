#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/colour_distance.h"

// Pictures of any size and of the common kinds, as the user brings them: PNG,
// JPEG and BMP (8-bit uncompressed or RLE8, 24- and 32-bit, bottom-up or
// top-down). An indexed picture (an 8-bit BMP, a palette PNG) keeps its
// indices; every other kind is read as 8-bit red, green and blue (any alpha is
// dropped). The kind is told from the content, never from the name.

// Pictures are bounded before they are decoded: a file larger than this, or a
// picture of more pixels, is refused with its reason.
constexpr std::size_t PICTURE_MOST_BYTES = 64u << 20;
constexpr int PICTURE_MOST_SIDE = 16384;
constexpr std::int64_t PICTURE_MOST_PIXELS = std::int64_t{4096} * 4096;

struct PictureFile {
    bool ok = false;
    std::string error;  // one line naming the file and what is wrong
    std::string kind;   // "PNG", "JPEG", "BMP"
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<uint8_t> indices;    // indexed: one a pixel, the top row first
    std::vector<Rgb8> colour_table;  // indexed: the file's own colours
    std::vector<Rgb8> pixels;        // truecolour: one a pixel, the top row first
};

// The picture in the bytes; `name` starts the error.
PictureFile decode_picture(std::string_view bytes, const std::string& name);
// The picture in a regular file, read up to PICTURE_MOST_BYTES.
PictureFile read_picture_file(const std::filesystem::path& path);

// The colour table of an indexed PNG or BMP, without decoding its pixels; a
// truecolour picture is refused ("is a truecolour picture: it has no colour
// table"). The error, without the name, says what is wrong.
struct ColourTable {
    bool ok = false;
    std::string error;
    std::vector<Rgb8> colours;
};
ColourTable read_colour_table(std::string_view bytes);

// What the content is, for the readers that take pictures and text alike.
bool looks_like_png(std::string_view bytes);
bool looks_like_bmp(std::string_view bytes);
bool looks_like_jpeg(std::string_view bytes);
