/*
 * Checks loading pal256.pal into a palette table, setting one display colour, and reading and
 * writing tile.ini. The file tests work in a ScratchFolder made the current directory, because
 * load_default_palette looks there before its data folder and the settings functions take no path.
 * A test puts bytes in place and calls the function, and the settings tests also look at the bytes
 * afterwards, to see that reading left them alone or that writing replaced them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include <cstring>
#include <string>

#include "document/palette_file.h"
#include "document/text_form.h"
#include "document/texture_file.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Each line is an index followed by the levels 1, 2, 3, which tells a table loaded from these
// lines from the shipped one.
std::string palette_lines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        for (float v : {float(i), 1.0f, 2.0f, 3.0f}) append_number(lines, v);
        lines += "\r\n";
    }
    return lines;
}

}  // namespace

TEST(DefaultPalette, TheShippedPaletteIsTheVgaDefault) {
    ScratchFolder empty;
    // With nothing in the current directory, the load has to go on to the data folder.
    empty.enter();
    const PaletteLoad load = load_default_palette(TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(load.ok) << load.error;
    const PaletteTable& p = load.palette;
    // Four numbers for each of 256 entries, the index first, and then TILE_HEADER to end the
    // table. Entry 14, for example, starts at number 56.
    ASSERT_EQ(p.size(), 4u * 256 + 1);
    EXPECT_EQ(p.back(), TILE_HEADER);
    struct Entry {
        int index, red, green, blue;
    };
    // The interface colours, a grey, the first hue of the wheel and the last black.
    for (const Entry& e :
         {Entry{0, 0, 0, 0}, Entry{3, 0, 42, 42}, Entry{4, 42, 0, 0}, Entry{6, 42, 21, 0},
          Entry{8, 21, 21, 21}, Entry{9, 21, 21, 63}, Entry{10, 21, 63, 21}, Entry{14, 63, 63, 21},
          Entry{15, 63, 63, 63}, Entry{24, 28, 28, 28}, Entry{32, 0, 0, 63}, Entry{34, 31, 0, 63},
          Entry{245, 11, 15, 16}, Entry{255, 0, 0, 0}}) {
        const std::size_t at = 4 * static_cast<std::size_t>(e.index);
        EXPECT_EQ(p[at], e.index);
        EXPECT_EQ(p[at + 1], e.red) << e.index;
        EXPECT_EQ(p[at + 2], e.green) << e.index;
        EXPECT_EQ(p[at + 3], e.blue) << e.index;
    }
    const std::string bytes = read_file(fs::path(TILEWRIGHT_DATA_DIR) / "pal256.pal").value();
    EXPECT_EQ(bytes.substr(0, 20), " 0  0  0  0 \r\n 1  0 ");
}

TEST(DefaultPalette, TheCurrentDirectoryComesFirstAndOnly1024NumbersAreRead) {
    ScratchFolder work;
    // The 256 lines already give 1024 numbers. The word after them would be an error if it were
    // read.
    work.put("pal256.pal", palette_lines(256) + " 999  9  9  9 \r\n junk\r\n");
    work.enter();
    const PaletteLoad load = load_default_palette(TILEWRIGHT_DATA_DIR);
    ASSERT_TRUE(load.ok) << load.error;
    // Red of entry 14 is 1 here and 63 in the shipped palette, so this shows which file was used.
    EXPECT_EQ(load.palette[4 * 14 + 1], 1.0f);
    EXPECT_EQ(load.palette.size(), 4u * 256 + 1);
}

TEST(DefaultPalette, AMissingOrShortPaletteIsNamedInTheMessage) {
    ScratchFolder work;
    ScratchFolder data;
    work.enter();
    PaletteLoad load = load_default_palette(data.path);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error,
              "pal256.pal: not found in the current directory nor in " + data.path.string());

    work.put("pal256.pal", palette_lines(100) + " 100  1 \r\n");
    load = load_default_palette(data.path);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error, "pal256.pal: line 101: the file ends after 100 of its 256 entries");

    work.put("pal256.pal", palette_lines(10) + " 10  red  2  3 \r\n");
    load = load_default_palette(data.path);
    EXPECT_EQ(load.error, "pal256.pal: line 11: a number was expected, found \"red\"");
    EXPECT_TRUE(load.palette.empty());
}

TEST(SetDisplayColour, RoundsLevelsAndKeepsTheirLowSixBits) {
    DisplayColours colours{};
    set_display_colour(colours, 7, 0, 5, 46);
    EXPECT_EQ(colours[7].red, 0);
    EXPECT_EQ(colours[7].green, 5);
    EXPECT_EQ(colours[7].blue, 46);
    set_display_colour(colours, 2.5f, 2.5f, 3.5f, 64);  // index 2; levels 2, 4, 0
    EXPECT_EQ(colours[2].red, 2);
    EXPECT_EQ(colours[2].green, 4);
    EXPECT_EQ(colours[2].blue, 0);
    // The low six bits of 127 and of -1 are 63. 100000 is first held to 32767, which gives 63 as
    // well; without that step it would give 32.
    set_display_colour(colours, 255, 127, -1, 100000);
    EXPECT_EQ(colours[255].red, 63);
    EXPECT_EQ(colours[255].green, 63);
    EXPECT_EQ(colours[255].blue, 32767 & 63);
    const DisplayColours before = colours;
    // Indexes outside 0-255 must write nothing, so the whole table is compared.
    set_display_colour(colours, 256, 1, 1, 1);
    set_display_colour(colours, -1, 1, 1, 1);
    EXPECT_EQ(std::memcmp(before.data(), colours.data(), sizeof colours), 0);
}

TEST(Settings, AMissingFileIsCreatedEmptyAndMeansNoChoice) {
    ScratchFolder work;
    work.enter();
    EXPECT_EQ(read_settings(), std::nullopt);
    EXPECT_EQ(work.bytes("tile.ini"), "");
    // The first literal is split because the c of castle would otherwise be read as another hex
    // digit of \x1a. That byte ends the text, so no name comes before it.
    for (const char* empty : {"\x1a"
                              "castle.tex\r\n",
                              "\r\n", "   \r\nsecond.tex\r\n", ","}) {
        work.put("tile.ini", empty);
        EXPECT_EQ(read_settings(), std::nullopt) << empty;
        EXPECT_EQ(work.bytes("tile.ini"), empty);
    }
}

TEST(Settings, OnlyARegularFileIsReadAndOnlyItsFirstLine) {
    ScratchFolder work;
    work.enter();
    // A FIFO would block the open for ever; the read is on a thread so that the
    // test can give up and release it.
    ASSERT_EQ(::mkfifo("tile.ini", 0600), 0);
    std::promise<std::optional<std::string>> promise;
    std::future<std::optional<std::string>> result = promise.get_future();
    std::thread reader([&] { promise.set_value(read_settings()); });
    const bool in_time = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!in_time) {
        // Opening the write end lets a reader stuck in its own open go on, and closing it gives
        // that reader the end of the file. With O_NONBLOCK this open fails at once if no reader is
        // there, so the test cannot hang here itself.
        const int release = ::open("tile.ini", O_WRONLY | O_NONBLOCK);
        if (release >= 0) ::close(release);
    }
    // Joined before the ASSERT, because leaving the test with a joinable thread would end the
    // whole program.
    reader.join();
    ASSERT_TRUE(in_time) << "timed out waiting for read_settings on a FIFO named tile.ini";
    EXPECT_EQ(result.get(), std::nullopt);
    fs::remove("tile.ini");

    // A link to an endless device is not read at all.
    fs::create_symlink("/dev/zero", "tile.ini");
    EXPECT_EQ(read_settings(), std::nullopt);
    fs::remove("tile.ini");

    // The first line of a long file is read; one longer than any name is no name.
    work.put("tile.ini", "castle.tex\r\n" + std::string(1 << 20, 'x'));
    EXPECT_EQ(read_settings(), "castle.tex");
    work.put("tile.ini", std::string(1 << 20, 'x'));
    EXPECT_EQ(read_settings(), std::nullopt);
}

TEST(Settings, TheFirstLineUpToACommaIsTheName) {
    ScratchFolder work;
    work.enter();
    struct Case {
        const char* bytes;
        const char* name;
    };
    // Leading blanks go and trailing ones stay. A comma, a line end or the byte 0x1a ends the
    // name, but quotes keep a comma in it and are then taken off.
    for (const Case& c :
         {Case{"castle.tex\r\n", "castle.tex"}, Case{"  Castle.TEX", "Castle.TEX"},
          Case{"a.tex,b.tex\r\n", "a.tex"}, Case{"art/a b.tex  \nx", "art/a b.tex  "},
          Case{"door.tex\x1a", "door.tex"}, Case{"\"a,b.tex\"\r\n", "a,b.tex"}}) {
        work.put("tile.ini", c.bytes);
        EXPECT_EQ(read_settings(), c.name) << c.bytes;
        EXPECT_EQ(work.bytes("tile.ini"), c.bytes);  // left byte for byte as it was
    }
}

TEST(Settings, WritingReplacesTheFileWithOneLineThatReadsBack) {
    ScratchFolder work;
    work.enter();
    work.put("tile.ini", "old.tex\r\nmore\r\n");
    ASSERT_TRUE(write_settings("castle.tex").ok);
    EXPECT_EQ(work.bytes("tile.ini"), "castle.tex\r\n");
    // Written bare, the first name would be cut at its comma and the second would lose its leading
    // blank; both must still read back whole.
    for (const char* name : {"a,b.tex", " lead.tex", "plain name.tex"}) {
        ASSERT_TRUE(write_settings(name).ok) << name;
        EXPECT_EQ(read_settings(), name);
    }
    EXPECT_EQ(work.bytes("tile.ini"), "plain name.tex\r\n");
    // Refused are a name with a line end, one with both a comma and a quote, and one that starts
    // with a quote. The file keeps its last content, and the listing shows that no other file is
    // left behind.
    EXPECT_FALSE(write_settings("two\nlines.tex").ok);
    EXPECT_FALSE(write_settings("a,\"b.tex").ok);
    EXPECT_FALSE(write_settings("\"quoted.tex").ok);
    EXPECT_EQ(work.bytes("tile.ini"), "plain name.tex\r\n");
    EXPECT_EQ(work.listing(), "tile.ini ");
}
