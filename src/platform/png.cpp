/*
 * Turns a surface into a PNG held in memory and then hands the bytes to write_file_atomic, so a
 * failed encoding never touches the file. write_png looks up the colours and lays out the rows,
 * and encode runs libpng, whose callbacks put output and error text into one PngSink.
 */
#include "platform/png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace {

struct PngSink {
    std::string bytes;
    // Zeroed at the start and filled with at most 199 characters, so the text always has its
    // terminator.
    char message[200] = {};
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes.append(reinterpret_cast<const char*>(data), length);
}

// libpng needs a flush function of ours here, as its default one would treat the sink as a FILE.
void flush_nothing(png_structp) {}

// libpng does not allow an error handler to return. The text is saved first, then the jump goes to
// the setjmp in encode.
void keep_error(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::strncpy(sink->message, message, sizeof sink->message - 1);
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// Kept free of objects with destructors, as libpng leaves through longjmp.
bool encode(PngSink& sink, const std::vector<png_bytep>& rows, int width, int height) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keep_error, ignore_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must come before the writing calls, because an error in any of them jumps back here. png and
    // info are not changed after this point, so both still hold what has to be freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, append_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string write_png(const std::string& path, const Surface& surface,
                      const DisplayColours& colours) {
    // A negative size becomes 0 before it can turn into a huge unsigned number.
    const std::size_t width = surface.width > 0 ? static_cast<std::size_t>(surface.width) : 0;
    const std::size_t height = surface.height > 0 ? static_cast<std::size_t>(surface.height) : 0;
    if (width == 0 || height == 0 || surface.pixels.size() < width * height) {
        return "cannot write " + path + ": there is no picture to write";
    }
    std::vector<png_byte> rgb(width * height * 3);
    // Three bytes per pixel, row after row: in a picture 2 wide, pixel (1, 1) is number 3 and
    // fills bytes 9-11, in the row that starts at byte 6.
    for (std::size_t i = 0; i < width * height; ++i) {
        const DisplayColour& colour = colours[surface.pixels[i]];
        rgb[3 * i] = channel_from_level(colour.red);
        rgb[3 * i + 1] = channel_from_level(colour.green);
        rgb[3 * i + 2] = channel_from_level(colour.blue);
    }
    std::vector<png_bytep> rows(height);
    // The rows point into rgb, which must neither be resized nor go away before encode is done.
    for (std::size_t y = 0; y < height; ++y) rows[y] = rgb.data() + y * width * 3;

    PngSink sink;
    if (!encode(sink, rows, surface.width, surface.height)) {
        // The message is empty when encode gave up without keep_error being called.
        return "cannot write " + path + ": " +
               (sink.message[0] != '\0' ? sink.message : "the PNG encoder could not start");
    }
    const WriteResult written = write_file_atomic(path, sink.bytes);
    if (!written.ok) {
        return written.error.empty() ? "cannot write " + path : written.error;
    }
    return {};
}
