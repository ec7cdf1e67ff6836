#include "platform/bmp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/kit_clip.h"

namespace fs = std::filesystem;

namespace {

struct Span {
    bool opened = false;
    std::string bytes;  // what the file holds of the span, possibly less than asked
    std::string error;  // why the file could not be opened or read to the end
};

// Up to `count` bytes from `offset`. The file is opened read-only and without
// waiting, so that neither a missing name nor a FIFO or device named as a picture
// creates anything or hangs; only a regular file is read.
Span read_span(const fs::path& path, std::size_t offset, std::size_t count) {
    Span span;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        span.error = std::strerror(errno);
        return span;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        span.error = "not a regular file";
        return span;
    }
    span.opened = true;
    span.bytes.resize(count);
    std::size_t used = 0;
    while (used < count) {
        const ssize_t n =
            ::pread(fd, span.bytes.data() + used, count - used, static_cast<off_t>(offset + used));
        if (n < 0) {
            if (errno == EINTR) continue;
            span.error = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    span.bytes.resize(used);
    return span;
}

PictureRead not_found(const fs::path& path, const Span& span, std::size_t wanted) {
    return PictureRead{false, wanted, path.string() + ": cannot be read: " + span.error};
}

// The end of the message for a span read only in part.
std::string shortfall(const Span& span, const std::string& what) {
    if (!span.error.empty()) return "reading stopped (" + span.error + "); " + what;
    return "the file ends early; " + what;
}

void put_u16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put_u32(std::string& out, uint32_t value) {
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

}  // namespace

PictureRead read_bmp_picture(const fs::path& path, Surface& layer) {
    const Span span = read_span(path, BMP_PIXEL_OFFSET, BMP_PIXEL_BYTES);
    if (!span.opened) return not_found(path, span, BMP_PIXEL_BYTES);
    for (std::size_t i = 0; i < span.bytes.size(); ++i) {
        const int x = static_cast<int>(i % BMP_WIDTH);
        const int y = BMP_HEIGHT - 1 - static_cast<int>(i / BMP_WIDTH);
        pixel_put(layer, x, y, static_cast<uint8_t>(span.bytes[i]));
    }
    PictureRead read{true, BMP_PIXEL_BYTES - span.bytes.size(), ""};
    if (read.bytes_short > 0) {
        read.message = path.string() + ": " +
                       shortfall(span, std::to_string(read.bytes_short) + " of its " +
                                           std::to_string(BMP_PIXEL_BYTES) +
                                           " pixels are missing and left as they were");
    }
    return read;
}

PictureRead read_bmp_palette(const fs::path& path, DisplayColours& colours) {
    const Span span = read_span(path, BMP_PALETTE_OFFSET, BMP_PALETTE_BYTES);
    if (!span.opened) return not_found(path, span, BMP_PALETTE_BYTES);
    const std::size_t entries = span.bytes.size() / 4;
    for (std::size_t i = 0; i < entries; ++i) {
        const auto byte = [&](std::size_t k) {
            return static_cast<uint8_t>(static_cast<uint8_t>(span.bytes[4 * i + k]) >> 2);
        };
        colours[i] = DisplayColour{byte(2), byte(1), byte(0)};
    }
    PictureRead read{true, BMP_PALETTE_BYTES - span.bytes.size(), ""};
    if (read.bytes_short > 0) {
        read.message = path.string() + ": " +
                       shortfall(span, "only " + std::to_string(entries) +
                                           " of its 256 colours are read, the others "
                                           "are left as they were");
    }
    return read;
}

WriteResult write_bmp(const fs::path& path, const Surface& picture, const DisplayColours& colours) {
    if (!surface_usable(picture)) {
        return WriteResult{false, path.string() + ": there is no picture to write"};
    }
    const auto width = static_cast<uint32_t>(picture.width);
    const auto height = static_cast<uint32_t>(picture.height);
    const uint32_t stride = (width + 3) / 4 * 4;  // rows are padded to whole 32-bit words
    const uint32_t pixel_bytes = stride * height;
    const auto pixel_offset = static_cast<uint32_t>(BMP_PIXEL_OFFSET);

    std::string out;
    out.reserve(pixel_offset + pixel_bytes);
    out.append("BM");
    put_u32(out, pixel_offset + pixel_bytes);
    put_u32(out, 0);  // two reserved words
    put_u32(out, pixel_offset);
    put_u32(out, 40);  // size of the information header
    put_u32(out, width);
    put_u32(out, height);  // positive: the rows are stored bottom-up
    put_u16(out, 1);       // planes
    put_u16(out, 8);       // bits per pixel
    put_u32(out, 0);       // no compression
    put_u32(out, pixel_bytes);
    put_u32(out, 2835);  // 72 dots per inch, both ways
    put_u32(out, 2835);
    put_u32(out, 256);  // colours in the palette
    put_u32(out, 0);    // all of them matter
    for (const DisplayColour& colour : colours) {
        out.push_back(static_cast<char>(channel_from_level(colour.blue)));
        out.push_back(static_cast<char>(channel_from_level(colour.green)));
        out.push_back(static_cast<char>(channel_from_level(colour.red)));
        out.push_back('\0');
    }
    for (uint32_t row = height; row-- > 0;) {
        const auto* first = picture.pixels.data() + static_cast<std::size_t>(row) * width;
        out.append(reinterpret_cast<const char*>(first), width);
        out.append(stride - width, '\0');
    }
    return write_file_atomic(path, out);
}
