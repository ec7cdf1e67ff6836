/*
 * Checks what decode_picture makes of PNG, JPEG and BMP bytes, and how read_picture_file treats
 * names that are not regular files. The pictures are built in memory, by helpers or by the
 * encoders, so their exact indices and colours are known. Indexed pictures are compared by index
 * and the others by pixel, in both cases top row first. Refused input must give an error of one
 * line that begins with the file's name.
 */
#include "files/picture_read.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "files/png.h"
#include "support/picture_bytes.h"
#include "support/scratch_folder.h"

namespace {

constexpr uint32_t RED = 0xff0000, GREEN = 0x00ff00, BLUE = 0x0000ff, GREY = 0x808080;

// Takes 0xRRGGBB apart, the casts dropping the higher bits: 0x2080c0 gives 0x20, 0x80 and 0xc0.
Rgb8 rgb(uint32_t c) {
    return Rgb8{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                static_cast<uint8_t>(c)};
}

std::vector<Rgb8> rgbs(const std::vector<uint32_t>& colours) {
    std::vector<Rgb8> out;
    for (const uint32_t c : colours) out.push_back(rgb(c));
    return out;
}

// Makes a JPEG of a single colour, with three bytes to a pixel and the highest quality, so that
// little is lost.
std::string stb_jpeg(int width, int height, uint32_t colour) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {static_cast<unsigned char>(colour >> 16),
                                     static_cast<unsigned char>(colour >> 8),
                                     static_cast<unsigned char>(colour)});
    }
    std::string out;
    // The encoder hands over its output in pieces, so the callback appends each one to the string
    // passed as context.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 3, pixels.data(), 100);
    return out;
}

}  // namespace

TEST(PictureRead, IndexedPicturesKeepTheirIndicesTopRowFirst) {
    // A 3x2 picture, indices 1 2 3 over 4 5 6, stored in each layout.
    const std::vector<uint32_t> table(7, GREY);
    const std::vector<uint8_t> expected{1, 2, 3, 4, 5, 6};
    struct Case {
        const char* what;
        std::string bytes;
    };
    // BMP rows are padded to a multiple of four bytes, hence the 0 after each three indices. A
    // negative height means that the top row is stored first; the picture must still report a
    // height of 2.
    const Case cases[] = {
        {"8-bit bottom-up", bmp_bytes({3, 2, 8, 0, table, std::string("\4\5\6\0\1\2\3\0", 8)})},
        {"8-bit top-down", bmp_bytes({3, -2, 8, 0, table, std::string("\1\2\3\0\4\5\6\0", 8)})},
        // RLE8: an absolute stretch of 4 5 6 (padded to an even count), end of
        // row; three runs of one, then the end of the picture.
        {"RLE8",
         bmp_bytes({3, 2, 8, 1, table, std::string("\0\3\4\5\6\0\0\0\1\1\1\2\1\3\0\1", 16)})},
    };
    for (const Case& c : cases) {
        const PictureFile picture = decode_picture(c.bytes, "p.bmp");
        ASSERT_TRUE(picture.ok) << c.what << ": " << picture.error;
        EXPECT_TRUE(picture.indexed) << c.what;
        EXPECT_EQ(picture.width, 3) << c.what;
        EXPECT_EQ(picture.height, 2) << c.what;
        EXPECT_EQ(picture.indices, expected) << c.what;
    }
}

TEST(PictureRead, RleRunsPastTheEdgeAndMovesLeaveTheRestColourZero) {
    // 4x3: row 0 (bottom) a run of six 7s cut at 4; a move by (1, 1) to row 2,
    // column 1, where one 9 stands.
    const std::string data("\6\7\0\0\0\2\1\1\1\x09\0\1", 12);
    // The run fills row 0 and its last two 7s are dropped, not carried into row 1. The end of the
    // row leads to column 0 of row 1, from where the move reaches column 1 of row 2. Ten table
    // entries keep index 9 in range.
    const PictureFile picture =
        decode_picture(bmp_bytes({4, 3, 8, 1, std::vector<uint32_t>(10, GREY), data}), "r.bmp");
    ASSERT_TRUE(picture.ok) << picture.error;
    const std::vector<uint8_t> expected{0, 9, 0, 0,  // top row: file row 2
                                        0, 0, 0, 0,  // file row 1, skipped
                                        7, 7, 7, 7};
    EXPECT_EQ(picture.indices, expected);
}

TEST(PictureRead, AnIndexedPngKeepsItsIndicesAndItsOwnColours) {
    // Colours out of order and twice over: the indices must not be matched by colour.
    DisplayColours colours{};
    // The components here go up to 63, which must come back as 255: entry 2 is compared with
    // 0xff0000 below.
    colours[0] = {63, 0, 0};
    colours[1] = {0, 63, 0};
    colours[2] = {63, 0, 0};
    Surface surface = make_surface(3, 1);
    // The first pixel uses entry 2, whose red is also entry 0. A search by colour could give 0
    // instead.
    pixel_put(surface, 0, 0, 2);
    pixel_put(surface, 1, 0, 0);
    pixel_put(surface, 2, 0, 1);
    const PngEncoding png = encode_indexed_png(surface, colours, {});
    ASSERT_TRUE(png.ok);
    const PictureFile picture = decode_picture(png.bytes, "p.png");
    ASSERT_TRUE(picture.ok) << picture.error;
    EXPECT_TRUE(picture.indexed);
    EXPECT_EQ(picture.indices, (std::vector<uint8_t>{2, 0, 1}));
    // The whole table comes back, not just the three entries in use.
    ASSERT_EQ(picture.colour_table.size(), 256u);
    EXPECT_EQ(picture.colour_table[2], rgb(RED));
    EXPECT_EQ(picture.colour_table[1], rgb(GREEN));
}

TEST(PictureRead, TruecolourPicturesGiveTheirColours) {
    const std::vector<uint32_t> top{RED, GREEN}, bottom{BLUE, GREY};
    struct Case {
        const char* what;
        std::string bytes;
    };
    // bgr_rows gets the rows in file order: bottom first for a positive height, top first for a
    // negative one. All four cases must end in the same pixels.
    const Case cases[] = {
        {"24-bit BMP", bmp_bytes({2, 2, 24, 0, {}, bgr_rows({bottom, top}, 3)})},
        {"32-bit BMP", bmp_bytes({2, 2, 32, 0, {}, bgr_rows({bottom, top}, 4)})},
        {"top-down 24-bit BMP", bmp_bytes({2, -2, 24, 0, {}, bgr_rows({top, bottom}, 3)})},
        {"RGB PNG", rgb_png_bytes(2, 2, {RED, GREEN, BLUE, GREY})},
    };
    for (const Case& c : cases) {
        const PictureFile picture = decode_picture(c.bytes, "p");
        ASSERT_TRUE(picture.ok) << c.what << ": " << picture.error;
        EXPECT_FALSE(picture.indexed) << c.what;
        EXPECT_EQ(picture.pixels, rgbs({RED, GREEN, BLUE, GREY})) << c.what;
    }
    const PictureFile jpeg = decode_picture(stb_jpeg(8, 8, 0x2080c0), "p.jpg");
    ASSERT_TRUE(jpeg.ok) << jpeg.error;
    EXPECT_EQ(jpeg.kind, "JPEG");
    // JPEG loses a little, so the colour only has to be nearer than black is to a grey of 10 in
    // each channel. Pixel 27 is row 3, column 3 of the 8x8 picture.
    EXPECT_LT(colour_distance(jpeg.pixels[27], rgb(0x2080c0)), colour_distance({}, rgb(0x0a0a0a)))
        << "a JPEG of one colour comes back near it";
}

TEST(PictureRead, DamagedLargeAndForeignFilesAreRefusedInOneLineNamingTheFile) {
    const std::string png = rgb_png_bytes(4, 4, std::vector<uint32_t>(16, RED));
    // Only the header claims 100000 by 100000 pixels and no pixel data follows. The size must be
    // refused before anything is reserved or read for it.
    std::string huge = bmp_bytes({100000, 100000, 24, 0, {}, ""});
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // The first 40 bytes of a PNG cover its signature (8) and header chunk (25), so the
    // overwritten one is still known as a PNG. The short BMP has 2 of the 8 bytes that its two
    // padded rows need.
    const Case cases[] = {
        {"a PNG cut short", png.substr(0, png.size() / 2), "damaged"},
        {"a PNG with its pixels overwritten", png.substr(0, 40) + std::string(60, 'x'), "damaged"},
        {"a BMP too large to decode", huge, "larger than"},
        {"an 8-bit BMP cut short", bmp_bytes({3, 2, 8, 0, {GREY}, "\1\2"}), "ends inside"},
        {"a GIF", "GIF89a....", "not a PNG, JPEG or BMP"},
        {"an empty file", "", "not a PNG, JPEG or BMP"},
    };
    for (const Case& c : cases) {
        // All cases go by the name wall.png, the BMPs and the GIF too: the format is told from the
        // bytes, and the name serves the message.
        const PictureFile picture = decode_picture(c.bytes, "wall.png");
        EXPECT_FALSE(picture.ok) << c.what;
        EXPECT_TRUE(picture.error.starts_with("wall.png: ")) << c.what << ": " << picture.error;
        EXPECT_NE(picture.error.find(c.says), std::string::npos) << c.what << ": " << picture.error;
        EXPECT_EQ(picture.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(PictureRead, OnlyARegularFileIsReadAndNothingIsCreated) {
    ScratchFolder folder;
    folder.enter();
    std::filesystem::create_directory("folder.png");
    // A relative name is used because the error must begin with the name just as it was given.
    const PictureFile folder_read = read_picture_file("folder.png");
    EXPECT_FALSE(folder_read.ok);
    EXPECT_TRUE(folder_read.error.starts_with("folder.png: cannot be read")) << folder_read.error;
    EXPECT_FALSE(read_picture_file("missing.png").ok);
    // A failed read must not leave an empty file behind, as opening with a creating mode would.
    EXPECT_FALSE(std::filesystem::exists("missing.png"));
}
