/*
 * Writes surfaces to PNG files with write_png and write_indexed_png, reads them back with read_png
 * and read_palette_png, and compares the result with the surface and its DisplayColours. The first
 * writer is checked for RGB pixels without alpha, the second for an 8-bit palette picture that
 * keeps the indices and may be enlarged or have one transparent index. channel_from_level links
 * the six-bit levels to the bytes in the files. Failing writes must leave the scratch folder
 * empty, so the tests look at the folder itself as well as at the result.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "files/png.h"
#include "machine/kit.h"
#include "support/png_palette_read.h"
#include "support/png_read.h"
#include "support/scratch_folder.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each has its own ScratchFolder. The
// tests that count directory entries rely on that folder starting empty.
class PngTest : public ::testing::Test {
  protected:
    // Must stay declared before folder: members are initialised in declaration order, and folder
    // reads scratch.path.
    ScratchFolder scratch;
    const std::filesystem::path folder = scratch.path;
};

}  // namespace

TEST_F(PngTest, PixelsAreTheDisplayColoursOfTheirIndices) {
    DisplayColours colours{};
    colours[1] = {63, 0, 32};
    colours[2] = {1, 16, 62};
    colours[200] = {64 + 5, 255, 128};  // only the low six bits of a level count
    Surface surface = make_surface(3, 2);
    surface.pixels = {0, 1, 2, 200, 1, 0};
    const auto path = folder / "small.png";
    ASSERT_TRUE(write_png(path.string(), surface, colours).ok);
    const std::optional<RgbPicture> read = read_png(path);
    ASSERT_TRUE(read);
    const RgbPicture& picture = *read;
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_ALPHA, 0u);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    // Three bytes per pixel, row by row. In colour 200 the level 69 keeps 5 and shows as 20, 255
    // keeps 63 and shows as 255, and 128 keeps 0.
    const std::vector<uint8_t> expected = {
        0,  0,   0, 255, 0, 130, 4, 65, 251,  // row 0: colours 0, 1, 2
        20, 255, 0, 255, 0, 130, 0, 0,  0,    // row 1: colours 200, 1, 0
    };
    EXPECT_EQ(picture.rgb, expected);
}

TEST_F(PngTest, AScreenIsWrittenWholeOverAnOlderFile) {
    DisplayColours colours{};
    for (int i = 0; i < 256; ++i) {
        // Red and green together differ for each index, so a wrong index shows up as a wrong
        // colour. Index 200 gets red 200 % 64 = 8 and green 200 / 4 = 50.
        colours[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4), 7};
    }
    Surface screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        // 7 is odd, so the byte runs through all 256 indices in each run of 256 pixels.
        screen.pixels[i] = static_cast<uint8_t>(i * 7);
    }
    const auto path = folder / "screen.png";
    // The temporary stream is destroyed at the end of the statement, which closes the old file
    // before write_png opens the same path.
    std::ofstream(path) << "old content";
    ASSERT_TRUE(write_png(path.string(), screen, colours).ok);
    const std::optional<RgbPicture> read = read_png(path);
    ASSERT_TRUE(read);
    const RgbPicture& picture = *read;
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_ALPHA, 0u);
    ASSERT_EQ(picture.width, SCREEN_WIDTH);
    ASSERT_EQ(picture.height, SCREEN_HEIGHT);
    // A sample of the pixels is enough: 997 is three rows and 37 columns, so the samples move
    // across the columns instead of staying in one.
    for (std::size_t i = 0; i < screen.pixels.size(); i += 997) {
        const DisplayColour& c = colours[screen.pixels[i]];
        EXPECT_EQ(picture.rgb[3 * i], channel_from_level(c.red)) << i;
        EXPECT_EQ(picture.rgb[3 * i + 1], channel_from_level(c.green)) << i;
        EXPECT_EQ(picture.rgb[3 * i + 2], channel_from_level(c.blue)) << i;
    }
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PngTest, FailuresSayWhyAndLeaveNothingBehind) {
    const DisplayColours colours{};
    const Surface screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The folder "gone" is never created, so the file cannot be opened; the error has to name the
    // path.
    const std::string missing = (folder / "gone" / "shot.png").string();
    const WriteResult written = write_png(missing, screen, colours);
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find(missing), std::string::npos) << written.error;
    EXPECT_FALSE(std::filesystem::exists(missing));

    EXPECT_FALSE(write_png((folder / "empty.png").string(), Surface{}, colours).ok);
    // A 4 by 4 surface needs 16 pixels and this one holds 3. Trusting width and height alone would
    // read past the end of the vector.
    Surface short_pixels = make_surface(4, 4);
    short_pixels.pixels.resize(3);
    EXPECT_FALSE(write_png((folder / "short.png").string(), short_pixels, colours).ok);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

namespace {

// Gives each index its own colour with levels in 0 to 63, so that none depends on the six-bit cut.
// Index 200 becomes 8, 55, 50.
DisplayColours ramp_colours() {
    DisplayColours colours{};
    for (int i = 0; i < 256; ++i) {
        colours[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(63 - i % 64),
                      static_cast<uint8_t>(i / 4)};
    }
    return colours;
}

}  // namespace

TEST_F(PngTest, AnIndexedPictureKeepsItsIndicesWithTheDisplayColoursAsPalette) {
    const DisplayColours colours = ramp_colours();
    Surface surface = make_surface(3, 2);
    surface.pixels = {0, 15, 255, 200, 1, 0};
    const auto path = folder / "indexed.png";
    ASSERT_TRUE(write_indexed_png(path.string(), surface, colours, {}).ok);
    const std::optional<PalettePicture> read = read_palette_png(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->colour_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(read->bit_depth, 8);
    EXPECT_NE(read->simplified_format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    EXPECT_EQ(read->simplified_format & PNG_FORMAT_FLAG_ALPHA, 0u);
    EXPECT_TRUE(read->alphas.empty());
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->indices, surface.pixels);
    // Asserted, not expected, because the loop below indexes 256 entries.
    ASSERT_EQ(read->palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const std::array<unsigned char, 3> expected{channel_from_level(colours[i].red),
                                                    channel_from_level(colours[i].green),
                                                    channel_from_level(colours[i].blue)};
        EXPECT_EQ(read->palette[i], expected) << i;
    }
    // Read as RGB by the simple reader, the pixels are those colours.
    const std::optional<RgbPicture> rgb = read_png(path);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->at(1, 0), read->palette[15]);
    EXPECT_EQ(rgb->at(0, 1), read->palette[200]);
}

TEST_F(PngTest, ATransparentIndexAndAScaleGoIntoTheIndexedPicture) {
    Surface surface = make_surface(2, 2);
    surface.pixels = {7, 0, 3, 7};
    struct Case {
        std::optional<int> transparent;
        int scale;
        // A PNG may list alphas for the first palette entries only, the rest being opaque. The
        // list therefore ends at the transparent index: index 7 needs 8 entries, index 255 needs
        // 256, and no transparent index needs none.
        std::size_t alpha_count;
    };
    for (const Case& c : {Case{7, 1, 8}, Case{0, 3, 1}, Case{255, 2, 256}, Case{{}, 4, 0}}) {
        const auto path = folder / "t.png";
        ASSERT_TRUE(
            write_indexed_png(path.string(), surface, ramp_colours(), {c.transparent, c.scale}).ok);
        const std::optional<PalettePicture> read = read_palette_png(path);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->alphas.size(), c.alpha_count) << c.scale;
        for (std::size_t i = 0; i < read->alphas.size(); ++i) {
            EXPECT_EQ(read->alphas[i], static_cast<int>(i) == c.transparent ? 0 : 255) << i;
        }
        EXPECT_EQ(read->simplified_format & PNG_FORMAT_FLAG_ALPHA,
                  c.transparent ? PNG_FORMAT_FLAG_ALPHA : 0u);
        ASSERT_EQ(read->width, 2 * c.scale);
        ASSERT_EQ(read->height, 2 * c.scale);
        for (int y = 0; y < read->height; ++y) {
            for (int x = 0; x < read->width; ++x) {
                // Each surface pixel becomes a square of scale by scale. At scale 3, picture pixel
                // (4, 1) comes from column 4 / 3 = 1 of row 1 / 3 = 0, which is surface.pixels[1].
                EXPECT_EQ(read->at(x, y), surface.pixels[(y / c.scale) * 2 + x / c.scale])
                    << x << ' ' << y << " scale " << c.scale;
            }
        }
    }
}

TEST_F(PngTest, AnIndexedPictureThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    const DisplayColours colours{};
    const Surface surface = make_surface(4, 4);
    const std::string missing = (folder / "gone" / "tile.png").string();
    const WriteResult written = write_indexed_png(missing, surface, colours, {});
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find(missing), std::string::npos) << written.error;
    struct Case {
        Surface surface;
        IndexedPngOptions options;
    };
    // An empty surface, a scale below 1, and indices on either side of 0 to 255. The last one is
    // 1000 * 1001 = 1001000 pixels wide, just over libpng's default limit of a million.
    const Case refused[] = {
        {Surface{}, {}},
        {surface, {std::nullopt, 0}},
        {surface, {256, 1}},
        {surface, {-1, 1}},
        {make_surface(1000, 1), {std::nullopt, 1001}},  // wider than readers take
    };
    for (const Case& c : refused) {
        const WriteResult refusal =
            write_indexed_png((folder / "refused.png").string(), c.surface, colours, c.options);
        EXPECT_FALSE(refusal.ok);
        EXPECT_FALSE(refusal.error.empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
