/*
 * Checks that a palette is recognised by its bytes and turned into display levels of 0-63.
 * parse_palette_source works on bytes in memory and gives either a kind and colours or an error
 * without colours. read_palette_source starts from a path, and apply_palette_source sets the first
 * entries of a display table. The good samples hold the same three colours in five formats, so one
 * expected list serves them all.
 */
#include "document/palette_source.h"

#include <gtest/gtest.h>

#include "files/png.h"
#include "support/picture_bytes.h"
#include "support/scratch_folder.h"

namespace {

// Red, a dark green, a blue of 8-bit channels off the levels' own.
const std::vector<DisplayColour> EXPECTED{{63, 0, 0}, {0, 32, 0}, {2, 3, 62}};

}  // namespace

TEST(PaletteSource, EveryKindIsToldFromItsContentAndGivesItsColours) {
    DisplayColours three{};
    three[0] = {63, 0, 0};
    three[1] = {0, 32, 0};
    // The 8-bit samples below write this colour as 9, 13, 250, or 090DFA in hex. The 130 of the
    // colour before it, 82 in hex, becomes level 32.
    three[2] = {2, 3, 62};
    Surface one = make_surface(1, 1);
    // The PNG is expected to give a full table of 256 colours, though just the first three are set
    // here.
    const PngEncoding png = encode_indexed_png(one, three, {});
    ASSERT_TRUE(png.ok);
    struct Case {
        const char* kind;
        std::string bytes;
        std::size_t colours;
    };
    const Case cases[] = {
        {"GIMP palette",
         "GIMP Palette\r\nName: game\r\nColumns: 3\r\n#\r\n255   0   0\tred\r\n  0 130   0\r\n"
         "  9  13 250 a blue\r\n",
         3},
        {"hex list", "ff0000\n008200\n#090DFA\n\n", 3},
        {"palette file", " 0  63  0  0 \r\n 1  0  32  0 \r\n 2  2  3  62 \r\n", 3},
        {"PNG colour table", png.bytes, 256},
        {"BMP colour table", bmp_bytes({1, 1, 8, 0, {0xff0000, 0x008200, 0x090dfa}, "\0\0\0\0"}),
         3},
    };
    for (const Case& c : cases) {
        // The name gives no hint of the format, so the kind has to come from the bytes.
        const PaletteSource source = parse_palette_source(c.bytes, "any.name");
        ASSERT_TRUE(source.ok) << c.kind << ": " << source.error;
        EXPECT_EQ(source.kind, c.kind);
        ASSERT_EQ(source.colours.size(), c.colours) << c.kind;
        EXPECT_EQ(std::vector<DisplayColour>(source.colours.begin(), source.colours.begin() + 3),
                  EXPECTED)
            << c.kind;
    }
}

TEST(PaletteSource, ADamagedSourceIsToldWithItsLineAndGivesNoColours) {
    std::string many;
    for (int i = 0; i < 257; ++i) many += "102030\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"a GIMP line of two numbers", "GIMP Palette\nName: x\n1 2 3\n4 5\n", "line 4: \"4 5\""},
        {"a GIMP channel over 255", "GIMP Palette\n1 2 300 x\n", "line 2: "},
        {"a hex line of five digits", "ff0000\n\nabcde\n", "line 3: \"abcde\" is not a colour"},
        {"257 hex lines", many, "line 257: more than 256 colours"},
        {"a palette entry cut short", " 0  1  2  3 \r\n 1  4  5 \r\n", "line 2"},
        {"a palette level over 63", " 0  1  2  3 \r\n 1  4  64  5 \r\n", "line 2: the level 64"},
        {"a palette index out of order", " 0  1  2  3 \r\n 5  4  5  6 \r\n", "line 2: the entry"},
        {"a palette word", " 0  1  x  3 \r\n", "line 1"},
        {"a truecolour PNG", rgb_png_bytes(1, 1, {0}), "truecolour"},
        {"a 24-bit BMP", bmp_bytes({1, 1, 24, 0, {}, std::string(4, '\0')}), "truecolour"},
        {"a JPEG", "\xff\xd8\xff\xe0rest", "truecolour"},
        {"nothing", "\n\n", "holds no colours"},
    };
    for (const Case& c : cases) {
        const PaletteSource source = parse_palette_source(c.bytes, "game.src");
        EXPECT_FALSE(source.ok) << c.what;
        EXPECT_TRUE(source.colours.empty()) << c.what;
        // The message opens with the name the caller gave, here game.src; the expected words may
        // stand anywhere after it.
        EXPECT_TRUE(source.error.starts_with("game.src: ")) << c.what << ": " << source.error;
        EXPECT_NE(source.error.find(c.says), std::string::npos) << c.what << ": " << source.error;
    }
}

TEST(PaletteSource, FewerColoursSetTheFirstEntriesAndOnlyRegularFilesAreRead) {
    ScratchFolder folder;
    folder.enter();
    folder.put("two.hex", "000000\nffffff\n");
    const PaletteSource source = read_palette_source("two.hex");
    ASSERT_TRUE(source.ok) << source.error;
    DisplayColours colours{};
    // Level 7 is put in beforehand, so that the third entry can show that a source of two colours
    // left it alone.
    for (DisplayColour& c : colours) c = {7, 7, 7};
    apply_palette_source(source, colours);
    EXPECT_EQ(colours[0], (DisplayColour{0, 0, 0}));
    EXPECT_EQ(colours[1], (DisplayColour{63, 63, 63}));
    EXPECT_EQ(colours[2], (DisplayColour{7, 7, 7}));
    std::filesystem::create_directory("dir.gpl");
    EXPECT_FALSE(read_palette_source("dir.gpl").ok);
    EXPECT_FALSE(read_palette_source("missing.gpl").ok);
}
