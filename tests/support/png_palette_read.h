/*
 * Reads a PNG twice: once through libpng's simple reader, just for the format it reports, and once
 * through the full reader, which keeps the stored palette, alphas and indices. read_palette_png
 * opens and closes the file and owns the row pointers; read_rows fills the picture. A failure in
 * either pass gives nullopt.
 */
#pragma once

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

// A PNG read as stored, without conversion: for palette pictures the indices,
// the palette and the tRNS alphas as the file holds them.
struct PalettePicture {
    int width = 0;
    int height = 0;
    int colour_type = -1;
    int bit_depth = 0;
    std::vector<std::array<unsigned char, 3>> palette;
    std::vector<unsigned char> alphas;  // tRNS entries, from index 0
    std::vector<unsigned char> indices;
    png_uint_32 simplified_format = 0;  // what libpng's simple reader calls the file
    // Takes one byte per pixel and rows of width bytes, which holds for 8-bit palette pictures;
    // smaller depths pack several indices into a byte.
    int at(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

namespace png_palette_read_detail {

// Kept free of objects with destructors, as libpng leaves through longjmp.
inline bool read_rows(std::FILE* file, PalettePicture& picture, std::vector<png_bytep>& rows) {
    // With no handlers given, libpng reports an error by its default means and then jumps to the
    // setjmp point below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // An error in any later libpng call lands here a second time with a nonzero value, so this one
    // branch frees the structures for both kinds of failure.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.colour_type = png_get_color_type(png, info);
    picture.bit_depth = png_get_bit_depth(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) != 0) {
        for (int i = 0; i < entries; ++i) {
            // The palette belongs to libpng and goes with the read structure, so its entries are
            // copied out here.
            picture.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
        }
    }
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    // tRNS may hold fewer entries than the palette; the indices beyond it are opaque.
    if (png_get_tRNS(png, info, &alphas, &alpha_count, nullptr) != 0 && alphas != nullptr) {
        picture.alphas.assign(alphas, alphas + alpha_count);
    }
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    picture.indices.resize(row_bytes * static_cast<std::size_t>(picture.height));
    rows.resize(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // The pointers are taken only after indices has its full size, since a later resize could
        // move the bytes.
        rows[static_cast<std::size_t>(y)] = picture.indices.data() + row_bytes * y;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace png_palette_read_detail

inline std::optional<PalettePicture> read_palette_png(const std::filesystem::path& path) {
    PalettePicture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This reads only the header, enough to fill in image.format; the pixels are left to the
    // second pass.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    picture.simplified_format = image.format;
    png_image_free(&image);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    // The vector lives here so that a jump out of libpng inside read_rows cannot skip its
    // destructor.
    std::vector<png_bytep> rows;
    const bool ok = png_palette_read_detail::read_rows(file, picture, rows);
    // The file is closed before ok is looked at, so a failed read does not leak it.
    std::fclose(file);
    if (!ok) return std::nullopt;
    return picture;
}
