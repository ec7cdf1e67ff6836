/*
 * Decodes a PNG file into a packed byte array through libpng's simplified API, as RGB or as RGBA.
 * Both readers begin the read to learn the size, choose the output format, size the buffer for it
 * and finish the read into it. A failure at either libpng call gives nullopt, so a caller gets a
 * whole picture or none.
 */
#pragma once

#include <png.h>

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

// A PNG read back as 8-bit RGB, to look at what the program wrote.
struct RgbPicture {
    int width = 0;
    int height = 0;
    png_uint_32 file_format = 0;  // the format as stored, before conversion to RGB
    std::vector<unsigned char> rgb;
    std::array<unsigned char, 3> at(int x, int y) const {
        // Rows are packed: at width 320, pixel (2, 1) starts at 3 * (320 + 2) = 966. Nothing
        // checks x and y, so they must lie inside the picture.
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline std::optional<RgbPicture> read_png(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    RgbPicture picture;
    picture.file_format = image.format;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The size macro goes by image.format, so the format is set first. The zeros from resize
    // matter too: without a background colour, libpng composites see-through pixels onto the
    // buffer, here black.
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        return std::nullopt;
    }
    return picture;
}

// A PNG read back as 8-bit RGBA (not premultiplied), to compare pictures
// whose see-through pixels matter.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    std::array<unsigned char, 4> at(int x, int y) const {
        const std::size_t i = 4 * (static_cast<std::size_t>(y) * width + x);
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

inline std::optional<RgbaPicture> read_png_rgba(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    RgbaPicture picture;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        return std::nullopt;
    }
    return picture;
}
