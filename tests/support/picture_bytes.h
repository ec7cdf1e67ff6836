#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

// Small pictures of the kinds users bring, made in the test: BMPs of any depth
// and layout built byte by byte, PNGs written by libpng's simple writer.

namespace picture_bytes_detail {
inline void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
}  // namespace picture_bytes_detail

struct BmpLayout {
    int width = 0;
    int height = 0;  // negative: top-down
    int bits = 8;
    int compression = 0;
    std::vector<uint32_t> table;  // 0xRRGGBB entries, for 8 bits
    std::string pixel_data;       // as stored, after the table
};

inline std::string bmp_bytes(const BmpLayout& layout) {
    using namespace picture_bytes_detail;
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(layout.table.size());
    std::string out = "BM";
    put32(out, offset + static_cast<uint32_t>(layout.pixel_data.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(layout.width));
    put32(out, static_cast<uint32_t>(layout.height));
    put16(out, 1);
    put16(out, static_cast<uint32_t>(layout.bits));
    put32(out, static_cast<uint32_t>(layout.compression));
    put32(out, static_cast<uint32_t>(layout.pixel_data.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, static_cast<uint32_t>(layout.table.size()));
    put32(out, 0);
    for (const uint32_t c : layout.table) {
        out.push_back(static_cast<char>(c & 0xff));
        out.push_back(static_cast<char>((c >> 8) & 0xff));
        out.push_back(static_cast<char>((c >> 16) & 0xff));
        out.push_back('\0');
    }
    return out + layout.pixel_data;
}

// Rows of 24-bit blue, green, red, padded to four bytes, in the order given.
inline std::string bgr_rows(const std::vector<std::vector<uint32_t>>& rows, int bytes_a_pixel) {
    std::string out;
    for (const auto& row : rows) {
        const std::size_t start = out.size();
        for (const uint32_t c : row) {
            out.push_back(static_cast<char>(c & 0xff));
            out.push_back(static_cast<char>((c >> 8) & 0xff));
            out.push_back(static_cast<char>((c >> 16) & 0xff));
            if (bytes_a_pixel == 4) out.push_back('\xff');
        }
        while ((out.size() - start) % 4 != 0) out.push_back('\0');
    }
    return out;
}

// An 8-bit RGB PNG of the pixels (0xRRGGBB, the top row first).
inline std::string rgb_png_bytes(int width, int height, const std::vector<uint32_t>& pixels) {
    std::vector<png_byte> rgb;
    for (const uint32_t c : pixels) {
        rgb.insert(rgb.end(), {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                               static_cast<png_byte>(c)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}
