/*
 * Decodes the bytes of PNG, JPEG and BMP pictures into a PictureFile, or takes just the colour
 * table from an indexed one. A file is read up to a limit and passed to decode_picture, which
 * picks the way by the first bytes: palette PNGs go through libpng outside the browser build,
 * 8-bit BMPs with a Windows header, plain or RLE8, through the readers here, and the rest through
 * stb_image. The size told by the header is checked before room for the pixels is made. Inner
 * errors are phrases without a subject, such as "is a damaged PNG"; decode_picture puts the name
 * before them.
 */
#include "files/picture_read.h"

// The browser build has no libpng: there every PNG is read through stb_image,
// and a palette PNG's indices and colour table are not kept.
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif
#include <stb_image.h>

#include <cstdlib>
#include <memory>

#include "files/read_file.h"

namespace {

// Starts from a fresh PictureFile, so a failure carries its error and none of a half-decoded
// picture's size, kind or pixels.
PictureFile failed(std::string error) {
    PictureFile picture;
    picture.error = std::move(error);
    return picture;
}

// Low byte first: 0x34 0x12 gives 0x1234. The cast to uint8_t keeps a byte of 0x80 or more from
// being widened as a negative char. The caller must have checked that both bytes are there.
uint32_t get_u16(std::string_view bytes, std::size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

uint32_t get_u32(std::string_view bytes, std::size_t at) {
    return get_u16(bytes, at) | get_u16(bytes, at + 2) << 16;
}

std::string size_text(int64_t width, int64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Why a picture of this size is not decoded; empty when it is.
std::string size_problem(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return "has no pixels (" + size_text(width, height) + ")";
    // The sides are tested first, which keeps the product small: 16384 x 1024 is exactly the
    // 16777216 pixels allowed, 16384 x 1025 is refused, and two huge sides are never multiplied.
    if (width > PICTURE_MOST_SIDE || height > PICTURE_MOST_SIDE ||
        width * height > PICTURE_MOST_PIXELS) {
        return "is " + size_text(width, height) + ", larger than the " +
               std::to_string(PICTURE_MOST_PIXELS) + " pixels a picture may have";
    }
    return {};
}

// The headers of a Windows BMP, as far as the readers here need them.
struct BmpHeader {
    std::string problem;  // empty when the headers can be used
    uint32_t info_size = 0;
    int64_t width = 0;
    // Not negative: the sign of the stored height goes into top_down.
    int64_t rows = 0;
    bool top_down = false;
    uint32_t bits = 0;
    uint32_t compression = 0;
    std::size_t table_offset = 0;
    std::size_t table_entries = 0;
    std::size_t pixel_offset = 0;
};

constexpr std::size_t FILE_HEADER_BYTES = 14;
constexpr std::size_t INFO_HEADER_BYTES = 40;
constexpr uint32_t BMP_UNCOMPRESSED = 0;
constexpr uint32_t BMP_RLE8 = 1;

BmpHeader bmp_header(std::string_view bytes) {
    BmpHeader header;
    // Eighteen bytes are enough to read the size of the info header, at offset 14; the other
    // fields wait for the second check, at 54 bytes.
    if (bytes.size() < FILE_HEADER_BYTES + 4) {
        header.problem = "ends inside its headers";
        return header;
    }
    header.info_size = get_u32(bytes, FILE_HEADER_BYTES);
    if (header.info_size < INFO_HEADER_BYTES || header.info_size > (1u << 16)) {
        header.problem = "is a BMP of a kind without a Windows header";
        return header;
    }
    if (bytes.size() < FILE_HEADER_BYTES + INFO_HEADER_BYTES) {
        header.problem = "ends inside its headers";
        return header;
    }
    header.width = static_cast<int32_t>(get_u32(bytes, 18));
    const auto height = static_cast<int32_t>(get_u32(bytes, 22));
    header.top_down = height < 0;
    // Widened before the sign is turned, since the lowest int32_t, -2147483648, has no positive
    // counterpart in 32 bits.
    header.rows = header.top_down ? -static_cast<int64_t>(height) : height;
    header.bits = get_u16(bytes, 28);
    header.compression = get_u32(bytes, 30);
    const uint32_t colours_used = get_u32(bytes, 46);
    header.pixel_offset = get_u32(bytes, 10);
    if (header.bits <= 8) {
        header.table_offset = FILE_HEADER_BYTES + header.info_size;
        const std::size_t most = std::size_t{1} << header.bits;
        // A count of 0 stands for a full table, and a count too large is cut to one: at 8 bits
        // both 0 and 300 give 256 entries, at 4 bits 0 gives 16.
        header.table_entries = colours_used == 0 || colours_used > most ? most : colours_used;
        // This check is what lets get_bmp_table read the table without testing its offsets.
        if (header.table_offset + 4 * header.table_entries > bytes.size()) {
            header.problem = "ends inside its colour table";
        }
    }
    return header;
}

// Entries are four bytes: blue, green, red and one that is skipped. Call it only with a header
// whose `problem` is empty.
void get_bmp_table(std::string_view bytes, const BmpHeader& header, std::vector<Rgb8>& colours) {
    colours.clear();
    for (std::size_t i = 0; i < header.table_entries; ++i) {
        const std::size_t at = header.table_offset + 4 * i;
        colours.push_back(Rgb8{static_cast<uint8_t>(bytes[at + 2]),
                               static_cast<uint8_t>(bytes[at + 1]),
                               static_cast<uint8_t>(bytes[at])});
    }
}

// Rows of one index a pixel, padded to four bytes, as the file stores them.
std::string read_bmp_rows(std::string_view bytes, const BmpHeader& header,
                          std::vector<uint8_t>& indices) {
    const auto width = static_cast<std::size_t>(header.width);
    const auto rows = static_cast<std::size_t>(header.rows);
    // Rounds up to a multiple of four: width 5 gives 8, width 8 stays 8. The size check in
    // decode_indexed_bmp has made the width at least 1, so the division below is never by zero.
    const std::size_t stride = (width + 3) / 4 * 4;
    if (header.pixel_offset > bytes.size() ||
        (bytes.size() - header.pixel_offset) / stride < rows) {
        return "ends inside its pixels";
    }
    for (std::size_t k = 0; k < rows; ++k) {
        // Unless the picture is top-down, the file's first row is the bottom one: with 10 rows, k
        // = 0 lands in y = 9.
        const std::size_t y = header.top_down ? k : rows - 1 - k;
        const std::size_t from = header.pixel_offset + k * stride;
        for (std::size_t x = 0; x < width; ++x) {
            indices[y * width + x] = static_cast<uint8_t>(bytes[from + x]);
        }
    }
    return {};
}

// RLE8: pairs of a count and an index, or 0 and an escape (end of row, end of
// picture, a move, or a stretch of indices as they are). Pixels the runs skip
// are index 0, and runs past the picture's edge are dropped.
std::string read_bmp_rle8(std::string_view bytes, const BmpHeader& header,
                          std::vector<uint8_t>& indices) {
    const auto width = static_cast<int64_t>(header.width);
    const auto rows = static_cast<int64_t>(header.rows);
    int64_t x = 0;
    int64_t row = 0;  // in the file's order
    const auto put = [&](uint8_t index) {
        if (x < width && row < rows) {
            const int64_t y = header.top_down ? row : rows - 1 - row;
            indices[static_cast<std::size_t>(y * width + x)] = index;
        }
        // x moves on even when the pixel is dropped, so a run over the right edge does not wrap
        // into the next row; only an escape changes `row`.
        ++x;
    };
    std::size_t p = header.pixel_offset;
    while (p + 2 <= bytes.size()) {
        const auto count = static_cast<uint8_t>(bytes[p]);
        const auto value = static_cast<uint8_t>(bytes[p + 1]);
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(value);
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return {};
        } else if (value == 2) {
            if (p + 2 > bytes.size()) break;
            // The move is relative, to the right and towards later rows of the file; pixels passed
            // over keep the 0 from decode_indexed_bmp.
            x += static_cast<uint8_t>(bytes[p]);
            row += static_cast<uint8_t>(bytes[p + 1]);
            p += 2;
        } else {
            if (p + value > bytes.size()) break;
            for (int i = 0; i < value; ++i) put(static_cast<uint8_t>(bytes[p + i]));
            // Stretches are padded to an even length: 3 indices take 4 bytes, and 4 take 4.
            p += value + (value & 1);
        }
        // Once the last row is passed nothing more can be stored, so a missing end mark is no
        // error then.
        if (row >= rows) return {};
    }
    return "ends inside its compressed pixels";
}

PictureFile decode_indexed_bmp(std::string_view bytes, const BmpHeader& header) {
    PictureFile picture;
    picture.kind = "BMP";
    picture.error = size_problem(header.width, header.rows);
    if (!picture.error.empty()) return picture;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.rows);
    picture.indexed = true;
    picture.indices.assign(static_cast<std::size_t>(header.width * header.rows), 0);
    get_bmp_table(bytes, header, picture.colour_table);
    picture.error = header.compression == BMP_RLE8 ? read_bmp_rle8(bytes, header, picture.indices)
                                                   : read_bmp_rows(bytes, header, picture.indices);
    picture.ok = picture.error.empty();
    return picture;
}

#ifndef __EMSCRIPTEN__
// A palette PNG keeps its indices: libpng gives them with the file's own
// colour map when the map is asked for in the file's form.
PictureFile decode_palette_png(png_image& image) {
    PictureFile picture;
    picture.kind = "PNG";
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.indexed = true;
    // Must be set before the two size macros, which compute from `format`: here one byte a pixel
    // and four bytes a colour.
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    picture.indices.resize(PNG_IMAGE_SIZE(image));
    std::vector<uint8_t> map(PNG_IMAGE_COLORMAP_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.indices.data(), 0, map.data())) {
        picture.error = std::string("is a damaged PNG (") + image.message + ")";
        return picture;
    }
    // Each entry is red, green, blue and alpha, and the alpha is left out: entry 2 starts at
    // map[8].
    for (std::size_t i = 0; i < image.colormap_entries; ++i) {
        picture.colour_table.push_back(Rgb8{map[4 * i], map[4 * i + 1], map[4 * i + 2]});
    }
    picture.ok = true;
    return picture;
}

#endif

struct StbFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

PictureFile decode_truecolour(std::string_view bytes, const char* kind) {
    PictureFile picture;
    picture.kind = kind;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the headers, so an oversized picture is refused before stb_image makes room for
    // its pixels.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        picture.error =
            std::string("is a damaged or unsupported ") + kind + " (" + stbi_failure_reason() + ")";
        return picture;
    }
    // stb gives a top-down BMP's height as stored, below zero.
    picture.error = size_problem(std::abs(width), std::abs(height));
    if (!picture.error.empty()) return picture;
    // The 3 asks for red, green and blue whatever the file holds, so a grey picture is widened and
    // alpha is dropped; `channels` tells the file's own count and is not used.
    const std::unique_ptr<unsigned char, StbFree> rgb(
        stbi_load_from_memory(data, length, &width, &height, &channels, 3));
    if (!rgb) {
        picture.error =
            std::string("is a damaged or unsupported ") + kind + " (" + stbi_failure_reason() + ")";
        return picture;
    }
    picture.width = width;
    picture.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    picture.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        picture.pixels[i] = Rgb8{rgb.get()[3 * i], rgb.get()[3 * i + 1], rgb.get()[3 * i + 2]};
    }
    picture.ok = true;
    return picture;
}

#ifndef __EMSCRIPTEN__
// Owns libpng's reading state: the destructor frees it on each way out, also when only the header
// was read. After png_image_finish_read, which frees it itself, the second call does nothing.
struct PngHeader {
    png_image image{};
    bool ok = false;
    ~PngHeader() { png_image_free(&image); }
};

// Reads as far as the header, so that format and size can be judged before decoding. A failure
// leaves its text in image.message.
bool begin_png(PngHeader& header, std::string_view bytes) {
    header.image.version = PNG_IMAGE_VERSION;
    header.ok = png_image_begin_read_from_memory(&header.image, bytes.data(), bytes.size()) != 0;
    return header.ok;
}

#endif

PictureFile decode_picture_bytes(std::string_view bytes) {
    if (looks_like_png(bytes)) {
#ifdef __EMSCRIPTEN__
        return decode_truecolour(bytes, "PNG");
#else
        PngHeader header;
        if (!begin_png(header, bytes)) {
            PictureFile picture;
            picture.error = std::string("is a damaged PNG (") + header.image.message + ")";
            return picture;
        }
        if ((header.image.format & PNG_FORMAT_FLAG_COLORMAP) == 0) {
            // libpng has only told the PNG's kind; stb_image starts again from the first byte.
            return decode_truecolour(bytes, "PNG");
        }
        PictureFile picture;
        picture.error = size_problem(header.image.width, header.image.height);
        if (!picture.error.empty()) return picture;
        return decode_palette_png(header.image);
#endif
    }
    if (looks_like_bmp(bytes)) {
        const BmpHeader header = bmp_header(bytes);
        const bool indexed =
            header.problem.empty() && header.bits == 8 &&
            (header.compression == BMP_UNCOMPRESSED || header.compression == BMP_RLE8);
        if (indexed) return decode_indexed_bmp(bytes, header);
        // A header under 40 bytes is left to stb_image, and so is a file too short to hold the
        // size field, where info_size is still 0. With a longer header the problem found here is
        // the answer.
        if (!header.problem.empty() && header.info_size >= INFO_HEADER_BYTES) {
            PictureFile picture;
            picture.error = header.problem;
            return picture;
        }
        return decode_truecolour(bytes, "BMP");
    }
    if (looks_like_jpeg(bytes)) return decode_truecolour(bytes, "JPEG");
    PictureFile picture;
    picture.error = "is not a PNG, JPEG or BMP picture";
    return picture;
}

}  // namespace

bool looks_like_png(std::string_view bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n");
}

bool looks_like_bmp(std::string_view bytes) {
    return bytes.starts_with("BM");
}

bool looks_like_jpeg(std::string_view bytes) {
    return bytes.starts_with("\xff\xd8\xff");
}

PictureFile decode_picture(std::string_view bytes, const std::string& name) {
    PictureFile picture = decode_picture_bytes(bytes);
    if (!picture.ok) {
        // Gives one line such as "a.bmp: has no pixels (0x5)".
        picture = failed(name + ": " + picture.error);
    }
    return picture;
}

PictureFile read_picture_file(const std::filesystem::path& path) {
    const BoundedRead read = read_regular_file(path, PICTURE_MOST_BYTES);
    if (!read.ok) return failed(path.string() + ": cannot be read: " + read.error);
    if (read.truncated) {
        return failed(path.string() + ": is larger than the " +
                      std::to_string(PICTURE_MOST_BYTES >> 20) + " MiB a picture may have");
    }
    return decode_picture(read.bytes, path.string());
}

// A BMP gives its table from the headers alone, at 1 and 4 bits a pixel too, which decode_picture
// reads as truecolour.
ColourTable read_colour_table(std::string_view bytes) {
    ColourTable table;
    const std::string truecolour = "is a truecolour picture: it has no colour table";
    if (looks_like_png(bytes)) {
#ifdef __EMSCRIPTEN__
        table.error = "is a PNG, whose colour table the browser build does not read";
        return table;
#else
        PngHeader header;
        if (!begin_png(header, bytes)) {
            table.error = std::string("is a damaged PNG (") + header.image.message + ")";
            return table;
        }
        if ((header.image.format & PNG_FORMAT_FLAG_COLORMAP) == 0) {
            table.error = truecolour;
            return table;
        }
        // libpng fills the map in the same call as the pixels, so the pixels are decoded here too
        // and the size limit applies.
        table.error = size_problem(header.image.width, header.image.height);
        if (!table.error.empty()) return table;
        PictureFile picture = decode_palette_png(header.image);
        table.ok = picture.ok;
        table.error = picture.error;
        table.colours = std::move(picture.colour_table);
        return table;
#endif
    }
    if (looks_like_bmp(bytes)) {
        const BmpHeader header = bmp_header(bytes);
        if (!header.problem.empty()) {
            table.error = header.problem;
        } else if (header.bits > 8) {
            table.error = truecolour;
        } else {
            get_bmp_table(bytes, header, table.colours);
            table.ok = true;
        }
        return table;
    }
    table.error = "is not an indexed PNG or BMP picture";
    return table;
}
