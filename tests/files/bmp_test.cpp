/*
 * Tests reading and writing of 256-colour BMP pictures against files assembled byte by byte, so
 * that reader and writer are first checked apart and then against each other in a round trip. The
 * read tests fill the layer and the colours with known values beforehand; whatever a short, odd or
 * refused file does not supply must still hold those values afterwards. Pixels and palette come
 * from separate calls on the same file, each with its own result and message. The write tests look
 * at the raw bytes on disk, including those of a file that a failed write must leave alone.
 */
#include "files/bmp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "support/scratch_folder.h"

namespace {

// Writes the low byte first, in place: 1078, which is 0x0436, becomes 36 04. The string must
// already reach past at + 1, since nothing is appended.
void put_u16(std::string& bytes, std::size_t at, uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}

void put_u32(std::string& bytes, std::size_t at, uint32_t value) {
    put_u16(bytes, at, value & 0xffff);
    put_u16(bytes, at + 2, value >> 16);
}

// The fields of the headers that say what a picture is.
struct Header {
    // The defaults describe a picture that can be read: 14 bytes of file header, 40 of info header
    // and 256 palette entries of 4 bytes put the pixels at 1078. One test fills the fields by
    // position, so their order matters.
    uint32_t info_size = 40;
    int32_t width = 320;
    int32_t height = 200;
    uint32_t bits = 8;
    uint32_t compression = 0;
    uint32_t colours_used = 0;
    uint32_t pixel_offset = 1078;
};

std::string header_bytes(const Header& h) {
    // The string starts as zeros, so fields not set below, such as the file size at 2, stay 0. A
    // longer info header gets zeros after its first 40 bytes.
    std::string bytes(14 + h.info_size, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put_u32(bytes, 10, h.pixel_offset);
    put_u32(bytes, 14, h.info_size);
    // A shorter info header has no room for the fields that follow: with 12 bytes the string ends
    // at 26, and a write at 46 would fall outside it.
    if (h.info_size < 40) return bytes;
    put_u32(bytes, 18, static_cast<uint32_t>(h.width));
    // A negative height, which means rows stored top-down, is kept as its two's complement bits.
    put_u32(bytes, 22, static_cast<uint32_t>(h.height));
    put_u16(bytes, 26, 1);
    put_u16(bytes, 28, h.bits);
    put_u32(bytes, 30, h.compression);
    put_u32(bytes, 46, h.colours_used);
    return bytes;
}

// A file in the usual layout, built by hand: palette entry i = (blue i,
// green 2i, red 255 - i, reserved 7), and the pixel of file row k, column j =
// (j + 3k) mod 256.
std::string hand_made_file() {
    std::string bytes = header_bytes(Header{});
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
        // The cast keeps the low byte, so green for entry 200 is 400 - 256 = 144.
        bytes.push_back(static_cast<char>(2 * i));
        bytes.push_back(static_cast<char>(255 - i));
        // The reserved byte is not 0, so a reader that took it for a colour channel would give
        // wrong levels.
        bytes.push_back('\7');
    }
    for (int k = 0; k < BMP_HEIGHT; ++k) {
        for (int j = 0; j < BMP_WIDTH; ++j) bytes.push_back(static_cast<char>((j + 3 * k) % 256));
    }
    return bytes;
}

// Repeats the formula of the hand-made file, so an expected pixel can be worked out from its
// column and its row in the file.
int file_pixel(int j, int k) {
    return (j + 3 * k) % 256;
}

Surface filled_layer(int colour) {
    Surface layer = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The box includes both corners, hence the - 1 on each side.
    box_draw(layer, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, colour);
    return layer;
}

DisplayColours filled_colours(DisplayColour colour) {
    DisplayColours colours;
    colours.fill(colour);
    return colours;
}

}  // namespace

TEST(BmpRead, PaletteAndPixelsLieAtTheFixedOffsetsWithTheBottomRowFirst) {
    ScratchFolder folder;
    const auto file = folder.put("fixed.bmp", hand_made_file());
    Surface layer = filled_layer(9);
    // File row k lands on layer row 199 - k, so file row 99 is layer row 100. Column 319 of the
    // first file row holds 319 mod 256 = 63.
    const PictureRead picture = read_bmp_picture(file, layer);
    EXPECT_TRUE(read_whole(picture)) << picture.message;
    EXPECT_EQ(picture.message, "");
    for (int j : {0, 1, 160, 319}) {
        EXPECT_EQ(pixel_get(layer, j, 199), file_pixel(j, 0)) << j;  // first file row
        EXPECT_EQ(pixel_get(layer, j, 198), file_pixel(j, 1)) << j;
        EXPECT_EQ(pixel_get(layer, j, 0), file_pixel(j, 199)) << j;  // last file row
        EXPECT_EQ(pixel_get(layer, j, 100), file_pixel(j, 99)) << j;
    }
    // The read is opaque: palette index 0 in the file is colour 0 in the layer.
    EXPECT_EQ(pixel_get(layer, 0, 199), 0);

    DisplayColours colours = filled_colours({5, 5, 5});
    EXPECT_TRUE(read_whole(read_bmp_palette(file, colours)));
    for (int i : {0, 1, 100, 255}) {
        // The 8-bit channels become 6-bit levels by dropping two bits. Entry 100 has red 155,
        // green 200 and blue 100, which give 38, 50 and 25.
        const DisplayColour expected{static_cast<uint8_t>((255 - i) >> 2),
                                     static_cast<uint8_t>(((2 * i) % 256) >> 2),
                                     static_cast<uint8_t>(i >> 2)};
        EXPECT_EQ(colours[i].red, expected.red) << i;
        EXPECT_EQ(colours[i].green, expected.green) << i;
        EXPECT_EQ(colours[i].blue, expected.blue) << i;
    }
}

TEST(BmpRead, PaletteBytesAreShiftedDownToLevels) {
    ScratchFolder folder;
    std::string bytes = hand_made_file();
    // Entry 17 is replaced in the file's order of blue, green, red, reserved. Blue 3 falls to
    // level 0, green 4 is the first byte value to give level 1, and red 255 gives 63. The length
    // is passed because the text ends in a zero byte.
    bytes.replace(BMP_PALETTE_OFFSET + 4 * 17, 4, std::string("\x03\x04\xff\x00", 4));
    const auto file = folder.put("levels.bmp", bytes);
    DisplayColours colours{};
    read_bmp_palette(file, colours);
    EXPECT_EQ(colours[17].red, 63);
    EXPECT_EQ(colours[17].green, 1);
    EXPECT_EQ(colours[17].blue, 0);
}

TEST(BmpRead, AFileCutShortLoadsWhatItHoldsAndSaysHowMuchIsMissing) {
    struct Case {
        std::size_t length;
        std::size_t pixels_read;
        std::size_t colours_read;
    };
    // The cuts fall before the headers are complete, inside a palette entry, exactly between
    // palette and pixels, inside a row, and one byte before the end. With 3 * 320 + 5 bytes of
    // pixels, layer rows 199 to 197 are filled, and then columns 0 to 4 of row 196.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 0},
        {BMP_PALETTE_OFFSET + 4 * 10 + 2, 0, 10},  // ends inside colour 10
        {BMP_PIXEL_OFFSET, 0, 256},
        {BMP_PIXEL_OFFSET + 3 * BMP_WIDTH + 5, 3 * BMP_WIDTH + 5, 256},
        {BMP_PIXEL_OFFSET + BMP_PIXEL_BYTES - 1, BMP_PIXEL_BYTES - 1, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ScratchFolder folder;
        const auto file = folder.put("short.bmp", hand_made_file().substr(0, c.length));

        Surface layer = filled_layer(9);
        const PictureRead picture = read_bmp_picture(file, layer);
        // Even a file of no bytes counts as found: it exists and could be opened, and only its
        // contents are missing.
        EXPECT_TRUE(picture.found);
        EXPECT_EQ(picture.bytes_short, BMP_PIXEL_BYTES - c.pixels_read);
        EXPECT_NE(picture.message.find(file.string()), std::string::npos) << picture.message;
        EXPECT_EQ(picture.message.find('\n'), std::string::npos);
        // Pixel i of the file is pixel (i mod 320, 199 - i div 320) of the layer.
        const auto layer_pixel = [&](std::size_t i) {
            return pixel_get(layer, static_cast<int>(i % BMP_WIDTH),
                             199 - static_cast<int>(i / BMP_WIDTH));
        };
        const auto expected = [&](std::size_t i) {
            return i < c.pixels_read ? file_pixel(static_cast<int>(i % BMP_WIDTH),
                                                  static_cast<int>(i / BMP_WIDTH))
                                     : 9;
        };
        // Steps of 53 sample the picture thinly but still reach many different columns, because 53
        // does not divide the width. The two pixels on either side of the cut are checked
        // separately below.
        for (std::size_t i = 0; i < BMP_PIXEL_BYTES; i += 53) {
            ASSERT_EQ(layer_pixel(i), expected(i)) << "pixel " << i;
        }
        // When no pixel was read, pixels_read - 1 wraps round to the largest size_t, and the bound
        // below skips it.
        for (std::size_t i : {c.pixels_read - 1, c.pixels_read}) {
            if (i < BMP_PIXEL_BYTES) {
                EXPECT_EQ(layer_pixel(i), expected(i)) << "pixel " << i;
            }
        }

        DisplayColours colours = filled_colours({5, 6, 7});
        const PictureRead palette = read_bmp_palette(file, colours);
        // The shortfall counts bytes, not whole colours: the file that ends inside colour 10 holds
        // 42 palette bytes and is 982 short. The comparison with the offset keeps the unsigned
        // subtraction from wrapping for files that end before the palette.
        EXPECT_EQ(palette.bytes_short,
                  BMP_PALETTE_BYTES -
                      std::min(BMP_PALETTE_BYTES,
                               c.length > BMP_PALETTE_OFFSET ? c.length - BMP_PALETTE_OFFSET : 0));
        EXPECT_EQ(palette.message.empty(), c.colours_read == 256) << palette.message;
        for (std::size_t i = 0; i < 256; ++i) {
            // Colour 10 has only its blue and green bytes in the cut file, so it is not taken over
            // in part: it keeps the old red of 5.
            const uint8_t expected_red = i < c.colours_read ? (255 - i) >> 2 : 5;
            ASSERT_EQ(colours[i].red, expected_red) << "colour " << i;
        }
    }
}

TEST(BmpRead, AMissingOrOddFileChangesNothingCreatesNothingAndDoesNotWait) {
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo((folder.path / "pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path / "folder.bmp");
    // Taken before the reads and compared at the end, this shows that not even the missing folder
    // pics was created.
    const std::string before = folder.listing();
    for (const char* name : {"gone.bmp", "pics/gone.bmp", "pipe.bmp", "folder.bmp"}) {
        SCOPED_TRACE(name);
        const auto path = folder.path / name;
        Surface layer = filled_layer(9);
        DisplayColours colours = filled_colours({5, 6, 7});
        const auto start = std::chrono::steady_clock::now();
        const PictureRead picture = read_bmp_picture(path, layer);
        const PictureRead palette = read_bmp_palette(path, colours);
        // Opening a FIFO for reading would wait for a writer forever.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_FALSE(picture.found);
        EXPECT_FALSE(palette.found);
        EXPECT_EQ(picture.bytes_short, BMP_PIXEL_BYTES);
        EXPECT_EQ(palette.bytes_short, BMP_PALETTE_BYTES);
        // Finding the text at position 0 means that the message starts with it. The system's
        // reason follows and is not pinned down.
        EXPECT_EQ(picture.message.rfind(path.string() + ": cannot be read: ", 0), 0u)
            << picture.message;
        EXPECT_EQ(layer.pixels, filled_layer(9).pixels);
        EXPECT_EQ(colours[200].green, 6);
    }
    EXPECT_EQ(folder.listing(), before);
}

TEST(BmpRead, AFileOfAnotherKindIsToldWhatItIsAndLeavesEverythingAsItWas) {
    // The filler gives pixels of 5 and levels of 1, neither of which occurs in the layer of 9 or
    // the colours of 5, 6, 7. Anything copied from a refused file would therefore show.
    const auto with = [](auto change) {
        Header header;
        change(header);
        // A whole file's worth of bytes after the headers, so that only the
        // headers tell it apart from a picture that can be read.
        return header_bytes(header) + std::string(BMP_PALETTE_BYTES + BMP_PIXEL_BYTES, '\x05');
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "is empty; a 256-colour BMP of 320x200 is needed"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(70000, '\0'),
         "is not a BMP picture; a 256-colour BMP of 320x200 is needed"},
        {"24 bits", with([](Header& h) { h.bits = 24; }),
         "is a 24-bit picture; a 256-colour BMP is needed"},
        {"4 bits", with([](Header& h) { h.bits = 4; }),
         "is a 4-bit picture; a 256-colour BMP is needed"},
        {"RLE8", with([](Header& h) { h.compression = 1; }),
         "is compressed (RLE8); save it uncompressed"},
        {"PNG inside", with([](Header& h) { h.compression = 5; }),
         "is compressed (PNG); save it uncompressed"},
        {"64x64", with([](Header& h) { h.width = h.height = 64; }),
         "is 64x64; a 320x200 picture is needed"},
        {"200x320", with([](Header& h) {
             h.width = 200;
             h.height = -320;
         }),
         "is 200x320; a 320x200 picture is needed"},
        {"OS/2", with([](Header& h) { h.info_size = 12; }),
         "is an OS/2 BMP; save it as a Windows BMP"},
        {"a header of no known kind", with([](Header& h) { h.info_size = 20; }),
         "is not a BMP picture (its header is of no known kind); a 256-colour BMP of 320x200 is "
         "needed"},
        {"too many colours", with([](Header& h) { h.colours_used = 300; }),
         "has a palette of 300 colours; a 256-colour BMP is needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const auto file = folder.put("castle.bmp", c.bytes);
        Surface layer = filled_layer(9);
        DisplayColours colours = filled_colours({5, 6, 7});
        const PictureRead picture = read_bmp_picture(file, layer);
        const PictureRead palette = read_bmp_palette(file, colours);
        EXPECT_FALSE(read_whole(picture));
        EXPECT_FALSE(read_whole(palette));
        // The picture's message must match in full, while the palette's has only to begin with the
        // same text.
        EXPECT_EQ(picture.message, file.string() + ": " + c.says);
        EXPECT_EQ(palette.message.rfind(file.string() + ": " + c.says, 0), 0u) << palette.message;
        EXPECT_EQ(layer.pixels, filled_layer(9).pixels);
        EXPECT_EQ(colours[0].green, 6);
        EXPECT_EQ(colours[255].green, 6);
    }
}

TEST(BmpRead, TheHeadersPlaceThePaletteAndPixelsOfOtherLayouts) {
    // A later header version, a palette of 16 colours with the pixels after it,
    // and rows stored top-down (a negative height).
    std::string palette;
    // Shifted down by two bits, entry i gives blue i, green 2 and red 63.
    for (int i = 0; i < 16; ++i) palette += std::string{char(4 * i), char(8), char(252), char(0)};
    std::string pixels;
    for (int k = 0; k < BMP_HEIGHT; ++k) {
        for (int j = 0; j < BMP_WIDTH; ++j) pixels.push_back(static_cast<char>((j + k) % 16));
    }
    // In field order: a header of 124 bytes, 320 wide, 200 rows top-down, 8 bits, uncompressed, 16
    // colours. The pixels start at 14 + 124 + 16 * 4 = 202, far before the usual 1078, so a reader
    // with fixed offsets would fail here.
    const Header v5{124, 320, -200, 8, 0, 16, 14 + 124 + 64};
    ScratchFolder folder;
    const auto file = folder.put("v5.bmp", header_bytes(v5) + palette + pixels);
    Surface layer = filled_layer(99);
    DisplayColours colours = filled_colours({5, 6, 7});
    const PictureRead picture = read_bmp_picture(file, layer);
    const PictureRead read_colours = read_bmp_palette(file, colours);
    EXPECT_TRUE(read_whole(picture)) << picture.message;
    EXPECT_TRUE(read_whole(read_colours)) << read_colours.message;
    for (int y : {0, 1, 199}) {
        // Rows stored top-down are not flipped: file row y is layer row y.
        for (int x : {0, 7, 319}) EXPECT_EQ(pixel_get(layer, x, y), (x + y) % 16) << x << "," << y;
    }
    EXPECT_EQ(colours[15].blue, 15);
    EXPECT_EQ(colours[15].green, 2);
    EXPECT_EQ(colours[15].red, 63);
    EXPECT_EQ(colours[16].green, 6) << "a colour the palette does not hold is left as it was";

    // A cut file whose headers are sound keeps saying how much is missing.
    const auto cut = folder.put("cut.bmp", (header_bytes(v5) + palette + pixels).substr(0, 5000));
    const PictureRead short_read = read_bmp_picture(cut, layer);
    EXPECT_NE(short_read.message.find("the file ends early; "), std::string::npos)
        << short_read.message;
}

TEST(BmpWrite, TheHeadersDescribeA256Colour320x200Picture) {
    ScratchFolder folder;
    const auto file = folder.path / "made.bmp";
    ASSERT_TRUE(write_bmp(file, filled_layer(3), DisplayColours{}).ok);
    const std::string bytes = folder.bytes("made.bmp");
    ASSERT_EQ(bytes.size(), BMP_PIXEL_OFFSET + BMP_PIXEL_BYTES);
    const auto u32 = [&](std::size_t at) {
        uint32_t value = 0;
        // Goes from the highest byte down to put a little-endian value together. The cast to
        // uint8_t comes first because char may be signed, and a byte such as 0xff would otherwise
        // set all the higher bits.
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        return value;
    };
    const auto u16 = [&](std::size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) |
                                     (static_cast<uint8_t>(bytes[at + 1]) << 8));
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), bytes.size());
    EXPECT_EQ(u32(10), BMP_PIXEL_OFFSET);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 320u);
    EXPECT_EQ(u32(22), 200u);  // positive: bottom-up rows
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 8u);
    EXPECT_EQ(u32(30), 0u);
    EXPECT_EQ(u32(34), BMP_PIXEL_BYTES);
    EXPECT_EQ(u32(46), 256u);
}

TEST(BmpWrite, RowsOfAnOddWidthArePaddedToWholeWords) {
    ScratchFolder folder;
    Surface small = make_surface(3, 2);
    small.pixels = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(write_bmp(folder.path / "small.bmp", small, DisplayColours{}).ok);
    const std::string bytes = folder.bytes("small.bmp");
    // Each row of three gets one zero byte to reach a multiple of four, and the bottom row 4 5 6
    // comes first. The length is given because the expected bytes contain zeros.
    EXPECT_EQ(bytes.substr(BMP_PIXEL_OFFSET), std::string("\4\5\6\0\1\2\3\0", 8));
}

TEST(BmpWrite, WhatIsWrittenReadsBackTheSame) {
    ScratchFolder folder;
    Surface picture = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // A row of 320 steps of 7 moves the pattern by 192 mod 256, which alone would repeat after
        // four rows. With i / 320 added the shift is 193, so no two of the 200 rows are alike and
        // a swapped row shows.
        picture.pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    }
    DisplayColours colours;
    for (int i = 0; i < 256; ++i) {
        // The levels stay within 0 to 63, the range that survives the way to 8 bits and back. The
        // three channels run differently, so that exchanged channels would be noticed.
        colours[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(63 - i % 64),
                      static_cast<uint8_t>(i / 4)};
    }
    const auto file = folder.path / "round.bmp";
    ASSERT_TRUE(write_bmp(file, picture, colours).ok);

    Surface layer = filled_layer(9);
    DisplayColours read_colours{};
    EXPECT_TRUE(read_whole(read_bmp_picture(file, layer)));
    EXPECT_TRUE(read_whole(read_bmp_palette(file, read_colours)));
    EXPECT_EQ(layer.pixels, picture.pixels);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(read_colours[i].red, colours[i].red) << i;
        EXPECT_EQ(read_colours[i].green, colours[i].green) << i;
        EXPECT_EQ(read_colours[i].blue, colours[i].blue) << i;
    }
    // Other programs see 8-bit channels: level 63 is 255, level 1 is 4.
    const std::string bytes = folder.bytes("round.bmp");
    // Byte 2 of an entry is red. Level 63 must become full 255, where a plain shift by two would
    // give 252; the reader's shift down turns 255 and 4 back into 63 and 1.
    EXPECT_EQ(static_cast<uint8_t>(bytes[BMP_PALETTE_OFFSET + 4 * 63 + 2]), 255);
    EXPECT_EQ(static_cast<uint8_t>(bytes[BMP_PALETTE_OFFSET + 4 * 1 + 2]), 4);
}

TEST(BmpWrite, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    ScratchFolder folder;
    const auto file = folder.put("kept.bmp", "old");
    // A surface without pixels is refused before the existing file is lost, and the error names
    // the file.
    const WriteResult empty = write_bmp(file, Surface{}, DisplayColours{});
    EXPECT_FALSE(empty.ok);
    EXPECT_NE(empty.error.find(file.string()), std::string::npos) << empty.error;
    const auto nowhere = folder.path / "no" / "such" / "folder.bmp";
    const WriteResult failed = write_bmp(nowhere, filled_layer(1), DisplayColours{});
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find(nowhere.string()), std::string::npos) << failed.error;
    EXPECT_EQ(folder.bytes("kept.bmp"), "old");
    // The listing shows that neither a temporary file nor the missing folder no was left behind.
    EXPECT_EQ(folder.listing(), "kept.bmp ");
}
