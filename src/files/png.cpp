/*
 * Encodes surfaces as PNG with libpng, in memory first, so that the output is written only from a
 * finished encoding. write_png stores the display colour of each pixel as RGB, while
 * encode_indexed_png keeps the indices with a 256-colour palette, and may scale them and make one
 * index transparent. Both list a pointer for each row and pass the list to encode, whose bytes or
 * error message come back in a PngSink; the buffers behind the pointers must live until it
 * returns.
 */
#include "files/png.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <utility>
#include <vector>

#include "files/atomic_write.h"

namespace {

// The callbacks get this as both the io pointer and the error pointer. `message` stays empty
// unless keep_error ran, which is what encoder_error tests.
struct PngSink {
    std::string bytes;
    char message[200] = {};
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes.append(reinterpret_cast<const char*>(data), length);
}

// The bytes stay in memory, so there is nothing to flush; with a null callback libpng would use
// its own, which takes the io pointer for a FILE.
void flush_nothing(png_structp) {}

// An error handler must not return to libpng, so this jumps to the setjmp in encode. At most 199
// characters are copied, and the zeroed array keeps the text terminated.
void keep_error(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::strncpy(sink->message, message, sizeof sink->message - 1);
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// What goes into the header and the palette chunks besides the rows.
struct PngHeader {
    // The size in the file, after any scaling.
    int width = 0;
    int height = 0;
    int colour_type = PNG_COLOR_TYPE_RGB;
    const png_color* palette = nullptr;  // palette images only
    int palette_size = 0;
    const png_byte* alphas = nullptr;  // tRNS entries from index 0, palette images only
    int alpha_count = 0;
};

// Kept free of objects with destructors, as libpng leaves through longjmp.
bool encode(PngSink& sink, const std::vector<png_bytep>& rows, const PngHeader& header) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keep_error, ignore_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in the libpng calls below comes back here with a value other than 0. `png` and
    // `info` are not changed after setjmp, so both can still be used to free the structures.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, append_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(header.width),
                 static_cast<png_uint_32>(header.height), 8, header.colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (header.palette != nullptr) png_set_PLTE(png, info, header.palette, header.palette_size);
    if (header.alphas != nullptr) {
        png_set_tRNS(png, info, header.alphas, header.alpha_count, nullptr);
    }
    png_write_info(png, info);
    // The cast drops const only for the signature; writing does not alter the rows.
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string encoder_error(const PngSink& sink) {
    return sink.message[0] != '\0' ? sink.message : "the PNG encoder could not start";
}

// Keeps the error of write_new_output and gives one of its own only when that is blank.
WriteResult write_bytes(const std::string& path, const std::string& bytes) {
    const WriteResult written = write_new_output(path, bytes);
    if (!written.ok && written.error.empty()) return {false, "cannot write " + path};
    return written;
}

// More pixels than needed are accepted. The signs are tested before the casts, which would turn a
// negative side into a huge one.
bool has_picture(const Surface& surface) {
    return surface.width > 0 && surface.height > 0 &&
           surface.pixels.size() >=
               static_cast<std::size_t>(surface.width) * static_cast<std::size_t>(surface.height);
}

// Sides beyond this are refused by libpng's own limit for readers.
constexpr long long MAX_PNG_SIDE = PNG_USER_WIDTH_MAX;

}  // namespace

WriteResult write_png(const std::string& path, const Surface& surface,
                      const DisplayColours& colours) {
    if (!has_picture(surface)) {
        return {false, "cannot write " + path + ": there is no picture to write"};
    }
    const std::size_t width = static_cast<std::size_t>(surface.width);
    const std::size_t height = static_cast<std::size_t>(surface.height);
    std::vector<png_byte> rgb(width * height * 3);
    for (std::size_t i = 0; i < width * height; ++i) {
        const DisplayColour& colour = colours[surface.pixels[i]];
        // The palette in encode_indexed_png is made by the same conversion, so both kinds of file
        // show the same colours.
        rgb[3 * i] = channel_from_level(colour.red);
        rgb[3 * i + 1] = channel_from_level(colour.green);
        rgb[3 * i + 2] = channel_from_level(colour.blue);
    }
    std::vector<png_bytep> rows(height);
    // At a width of 10, row 2 starts at byte 60.
    for (std::size_t y = 0; y < height; ++y) rows[y] = rgb.data() + y * width * 3;

    PngSink sink;
    if (!encode(sink, rows, PngHeader{surface.width, surface.height})) {
        return {false, "cannot write " + path + ": " + encoder_error(sink)};
    }
    return write_bytes(path, sink.bytes);
}

PngEncoding encode_indexed_png(const Surface& surface, const DisplayColours& colours,
                               const IndexedPngOptions& options) {
    if (!has_picture(surface)) return {false, "there is no picture to write", {}};
    if (options.scale < 1) return {false, "the scale must be a whole number of at least 1", {}};
    if (options.transparent && (*options.transparent < 0 || *options.transparent > 255)) {
        return {false, "the transparent index must lie in 0-255", {}};
    }
    // Widened so that the products cannot overflow; once both pass the limit check, the casts to
    // int below lose nothing.
    const long long scale = options.scale;
    if (surface.width * scale > MAX_PNG_SIDE || surface.height * scale > MAX_PNG_SIDE) {
        return {
            false,
            "the picture would be wider or taller than " + std::to_string(MAX_PNG_SIDE) + " pixels",
            {}};
    }
    std::array<png_color, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] =
            png_color{channel_from_level(colours[i].red), channel_from_level(colours[i].green),
                      channel_from_level(colours[i].blue)};
    }
    // tRNS lists alphas from index 0 up to the last one that is not opaque.
    std::array<png_byte, 256> alphas{};
    alphas.fill(255);
    PngHeader header{static_cast<int>(surface.width * scale),
                     static_cast<int>(surface.height * scale), PNG_COLOR_TYPE_PALETTE,
                     palette.data(), static_cast<int>(palette.size())};
    if (options.transparent) {
        // Index 5 needs six entries, five of 255 and a 0; the colours after them are opaque by
        // default.
        alphas[static_cast<std::size_t>(*options.transparent)] = 0;
        header.alphas = alphas.data();
        header.alpha_count = *options.transparent + 1;
    }

    // Unscaled rows are the surface's own; a scaled row is widened once and
    // listed `scale` times.
    const std::size_t width = static_cast<std::size_t>(surface.width);
    const std::size_t height = static_cast<std::size_t>(surface.height);
    const std::size_t factor = static_cast<std::size_t>(scale);
    std::vector<png_byte> widened;
    std::vector<png_bytep> rows(height * factor);
    if (factor == 1) {
        for (std::size_t y = 0; y < height; ++y) {
            rows[y] = const_cast<png_bytep>(surface.pixels.data() + y * width);
        }
    } else {
        widened.resize(width * factor * height);
        for (std::size_t y = 0; y < height; ++y) {
            png_bytep row = widened.data() + y * width * factor;
            for (std::size_t x = 0; x < width; ++x) {
                std::fill_n(row + x * factor, factor, surface.pixels[y * width + x]);
            }
            // With a width of 3 and a scale of 2 a row is 6 bytes, and rows[4] and rows[5] both
            // point at source row 2.
            for (std::size_t copy = 0; copy < factor; ++copy) rows[y * factor + copy] = row;
        }
    }

    PngSink sink;
    if (!encode(sink, rows, header)) return {false, encoder_error(sink), {}};
    return {true, "", std::move(sink.bytes)};
}

WriteResult write_indexed_png(const std::string& path, const Surface& surface,
                              const DisplayColours& colours, const IndexedPngOptions& options) {
    const PngEncoding encoded = encode_indexed_png(surface, colours, options);
    if (!encoded.ok) return {false, "cannot write " + path + ": " + encoded.error};
    return write_bytes(path, encoded.bytes);
}
