#include "files/bmp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "gfx/clip.h"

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

uint32_t get_u16(const std::string& bytes, std::size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

uint32_t get_u32(const std::string& bytes, std::size_t at) {
    return get_u16(bytes, at) | get_u16(bytes, at + 2) << 16;
}

// Where a file's palette and pixels lie, from its headers; or why the file is
// not a picture this reader takes.
struct Layout {
    std::string problem;      // empty when the file can be read
    bool header_cut = false;  // the file ends inside its headers
    std::size_t palette_offset = BMP_PALETTE_OFFSET;
    std::size_t palette_entries = 256;
    std::size_t pixel_offset = BMP_PIXEL_OFFSET;
    bool top_down = false;  // the first row in the file is the top row
};

constexpr std::size_t FILE_HEADER_BYTES = 14;
constexpr std::size_t INFO_HEADER_BYTES = 40;  // the Windows header; later ones extend it
constexpr std::size_t OS2_HEADER_BYTES = 12;

const char* compression_name(uint32_t compression) {
    switch (compression) {
        case 1:
            return "RLE8";
        case 2:
            return "RLE4";
        case 3:
        case 6:
            return "bit fields";
        case 4:
            return "JPEG";
        case 5:
            return "PNG";
        default:
            return "an unknown method";
    }
}

Layout read_layout(const std::string& header) {
    Layout layout;
    const std::string needed = "; a 256-colour BMP of 320x200 is needed";
    if (header.empty()) {
        layout.problem = "is empty" + needed;
        return layout;
    }
    if (header.size() < 2 || header.compare(0, 2, "BM") != 0) {
        layout.problem = "is not a BMP picture" + needed;
        return layout;
    }
    if (header.size() < FILE_HEADER_BYTES + 4) {
        layout.header_cut = true;
        return layout;
    }
    const uint32_t info_size = get_u32(header, FILE_HEADER_BYTES);
    if (info_size == OS2_HEADER_BYTES) {
        layout.problem = "is an OS/2 BMP; save it as a Windows BMP";
        return layout;
    }
    if (info_size < INFO_HEADER_BYTES || info_size > (1u << 16)) {
        layout.problem = "is not a BMP picture (its header is of no known kind)" + needed;
        return layout;
    }
    if (header.size() < FILE_HEADER_BYTES + INFO_HEADER_BYTES) {
        layout.header_cut = true;
        return layout;
    }
    const auto width = static_cast<int32_t>(get_u32(header, 18));
    const auto height = static_cast<int32_t>(get_u32(header, 22));
    const uint32_t bits = get_u16(header, 28);
    const uint32_t compression = get_u32(header, 30);
    const uint32_t colours_used = get_u32(header, 46);
    if (bits != 8) {
        layout.problem =
            "is a " + std::to_string(bits) + "-bit picture; a 256-colour BMP is needed";
        return layout;
    }
    if (compression != 0) {
        layout.problem = std::string("is compressed (") + compression_name(compression) +
                         "); save it uncompressed";
        return layout;
    }
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    if (width != BMP_WIDTH || rows != BMP_HEIGHT) {
        layout.problem = "is " + std::to_string(width) + "x" + std::to_string(rows) +
                         "; a 320x200 picture is needed";
        return layout;
    }
    if (colours_used > 256) {
        layout.problem = "has a palette of " + std::to_string(colours_used) +
                         " colours; a 256-colour BMP is needed";
        return layout;
    }
    layout.top_down = height < 0;
    // A palette of fewer colours is shorter, and the pixels follow it: where the
    // file header says, unless that is inside the headers or the palette.
    layout.palette_offset = FILE_HEADER_BYTES + info_size;
    layout.palette_entries = colours_used == 0 ? 256 : colours_used;
    const std::size_t palette_end = layout.palette_offset + 4 * layout.palette_entries;
    const uint32_t pixel_offset = get_u32(header, 10);
    layout.pixel_offset = pixel_offset >= palette_end ? pixel_offset : palette_end;
    return layout;
}

// The layout of the file, or the message of a file that is not read.
Layout file_layout(const fs::path& path, const Span& header) {
    Layout layout = read_layout(header.bytes);
    if (!layout.problem.empty()) layout.problem = path.string() + ": " + layout.problem;
    return layout;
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
    const Span header = read_span(path, 0, FILE_HEADER_BYTES + INFO_HEADER_BYTES);
    if (!header.opened) return not_found(path, header, BMP_PIXEL_BYTES);
    const Layout layout = file_layout(path, header);
    if (!layout.problem.empty()) return PictureRead{true, BMP_PIXEL_BYTES, layout.problem};
    const Span span =
        layout.header_cut ? header : read_span(path, layout.pixel_offset, BMP_PIXEL_BYTES);
    const std::size_t pixels = layout.header_cut ? 0 : span.bytes.size();
    for (std::size_t i = 0; i < pixels; ++i) {
        const int x = static_cast<int>(i % BMP_WIDTH);
        const int row = static_cast<int>(i / BMP_WIDTH);
        const int y = layout.top_down ? row : BMP_HEIGHT - 1 - row;
        pixel_put(layer, x, y, static_cast<uint8_t>(span.bytes[i]));
    }
    PictureRead read{true, BMP_PIXEL_BYTES - pixels, ""};
    if (read.bytes_short > 0) {
        read.message = path.string() + ": " +
                       shortfall(span, std::to_string(read.bytes_short) + " of its " +
                                           std::to_string(BMP_PIXEL_BYTES) +
                                           " pixels are missing and left as they were");
    }
    return read;
}

PictureRead read_bmp_palette(const fs::path& path, DisplayColours& colours) {
    const Span header = read_span(path, 0, FILE_HEADER_BYTES + INFO_HEADER_BYTES);
    if (!header.opened) return not_found(path, header, BMP_PALETTE_BYTES);
    const Layout layout = file_layout(path, header);
    if (!layout.problem.empty()) return PictureRead{true, BMP_PALETTE_BYTES, layout.problem};
    const std::size_t wanted = 4 * layout.palette_entries;
    const Span span = layout.header_cut ? header : read_span(path, layout.palette_offset, wanted);
    const std::size_t entries = layout.header_cut ? 0 : span.bytes.size() / 4;
    for (std::size_t i = 0; i < entries; ++i) {
        const auto byte = [&](std::size_t k) {
            return static_cast<uint8_t>(static_cast<uint8_t>(span.bytes[4 * i + k]) >> 2);
        };
        colours[i] = DisplayColour{byte(2), byte(1), byte(0)};
    }
    const std::size_t got = layout.header_cut ? 0 : span.bytes.size();
    PictureRead read{true, wanted - got, ""};
    if (read.bytes_short > 0) {
        read.message = path.string() + ": " +
                       shortfall(span, "only " + std::to_string(entries) + " of its " +
                                           std::to_string(layout.palette_entries) +
                                           " colours are read, the others "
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
