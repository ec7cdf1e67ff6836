/*
 * Writes surfaces as PNG files and reads them back to compare colours, size and format. A surface
 * holds colour indices, and write_png looks each up in the display colours, whose levels run from
 * 0 to 63 and are stretched to 0 to 255 in the file. An empty string means success; otherwise the
 * text tells what failed. The fixture gives each test a fresh folder, which lets the tests check
 * that no other file is left.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/kit.h"
#include "platform/png.h"
#include "support/png_read.h"
#include "support/scratch_folder.h"

namespace {

class PngTest : public ::testing::Test {
  protected:
    ScratchFolder scratch;
    // Members are initialised in the order declared, so scratch must stay above this line.
    const std::filesystem::path folder = scratch.path;
};

}  // namespace

TEST_F(PngTest, PixelsAreTheDisplayColoursOfTheirIndices) {
    DisplayColours colours{};
    // Level 63 becomes 255, 0 stays 0 and 32 becomes 130, as the first row expected below shows.
    colours[1] = {63, 0, 32};
    colours[2] = {1, 16, 62};
    // 69 keeps its low six bits, 5, which gives 20; 255 keeps 63 and gives 255; 128 keeps 0.
    colours[200] = {64 + 5, 255, 128};  // only the low six bits of a level count
    Surface surface = make_surface(3, 2);
    surface.pixels = {0, 1, 2, 200, 1, 0};
    const auto path = folder / "small.png";
    ASSERT_EQ(write_png(path.string(), surface, colours), "");
    const std::optional<RgbPicture> read = read_png(path);
    ASSERT_TRUE(read);
    const RgbPicture& picture = *read;
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_ALPHA, 0u);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    const std::vector<uint8_t> expected = {
        0,  0,   0, 255, 0, 130, 4, 65, 251,  // row 0: colours 0, 1, 2
        20, 255, 0, 255, 0, 130, 0, 0,  0,    // row 1: colours 200, 1, 0
    };
    EXPECT_EQ(picture.rgb, expected);
}

TEST_F(PngTest, AScreenIsWrittenWholeOverAnOlderFile) {
    DisplayColours colours{};
    for (int i = 0; i < 256; ++i) {
        // No two indices share a pair of red and green, so a pixel drawn with the wrong index
        // would show a wrong colour.
        colours[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>(i / 4), 7};
    }
    Surface screen = make_surface(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        // As 7 is odd, the low byte of i * 7 runs through all 256 indices before it repeats.
        screen.pixels[i] = static_cast<uint8_t>(i * 7);
    }
    const auto path = folder / "screen.png";
    // The stream is a temporary, closed at the end of this statement, so the old bytes are on disk
    // before write_png runs.
    std::ofstream(path) << "old content";
    ASSERT_EQ(write_png(path.string(), screen, colours), "");
    const std::optional<RgbPicture> read = read_png(path);
    ASSERT_TRUE(read);
    const RgbPicture& picture = *read;
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(picture.file_format & PNG_FORMAT_FLAG_ALPHA, 0u);
    ASSERT_EQ(picture.width, SCREEN_WIDTH);
    ASSERT_EQ(picture.height, SCREEN_HEIGHT);
    // A step of 997 checks 65 of the 64000 pixels, at changing columns.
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
    const std::string missing = (folder / "gone" / "shot.png").string();
    const std::string error = write_png(missing, screen, colours);
    EXPECT_NE(error, "");
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A surface without size or pixels is refused.
    EXPECT_NE(write_png((folder / "empty.png").string(), Surface{}, colours), "");
    Surface short_pixels = make_surface(4, 4);
    // A 4 by 4 surface needs 16 pixels; with only 3, writing it would read past the end of the
    // vector.
    short_pixels.pixels.resize(3);
    EXPECT_NE(write_png((folder / "short.png").string(), short_pixels, colours), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}
