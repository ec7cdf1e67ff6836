/*
 * Checks that a texture file becomes a Document and display colours, and that the Document becomes
 * the same file again. Most tests put bytes into a ScratchFolder, read them with read_texture_file
 * and compare names, stream and palette; others use parse_texture_text and texture_file_text
 * without the disk. In the stream, marker numbers separate the tile records and each name is
 * replaced by its index into the list of names. Failed reads and writes must leave document,
 * colours and file as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/text_form.h"
#include "document/texture_file.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// A fixture that cannot be read gives a text that does not start with a number, so the test using
// it fails on a comparison or a parse and shows this text.
std::string fixture(const std::string& name) {
    return read_file(fs::path(TILEWRIGHT_FIXTURES) / name).value_or("<missing fixture>");
}

// Compares the raw bytes of the whole table, so DisplayColour must stay free of padding.
bool same_colours(const DisplayColours& a, const DisplayColours& b) {
    return std::memcmp(a.data(), b.data(), sizeof(DisplayColour) * a.size()) == 0;
}

// The door example's tile part, then the given palette lines and the end line.
std::string door_with_palette(const std::string& entries) {
    // The .2 line opens a tile and its name follows on a line of its own. Each action has six
    // numbers, .1 leads the four box numbers and .7 ends the tiles. The closing .2 line is six
    // bytes long, a length that the open-ended palette test relies on.
    return " .2 \r\ndoor\r\n 0  5  10  0  15  0 \r\n .1  12  30  22  35 \r\n .7 \r\n" + entries +
           " .2 \r\n";
}

// Entry i holds its index and three levels, with red second and blue last: entry 15 is " 15  15  1
// 48 ". All values are whole, so none can be taken for the .2 that ends the palette.
std::string entries(int count, int first_level = 0) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        for (float v : {float(i), float(first_level + i), float(i % 7), float(63 - i % 64)}) {
            append_number(lines, v);
        }
        lines += "\r\n";
    }
    return lines;
}

// Keeps everything one read fills in, so that a test can hold two reads side by side.
struct Read {
    TextureRead result;
    Document document;
    DisplayColours colours{};
};

Read read_text(const ScratchFolder& folder, const std::string& bytes) {
    // Every call uses the same file name, so a second read in one folder replaces the first file;
    // the earlier Read keeps its own results.
    const fs::path file = folder.put("castle.tex", bytes);
    Read read;
    read.result = read_texture_file(file, read.document, read.colours, TILEWRIGHT_DATA_DIR);
    return read;
}

// The index after each TILE_HEADER in the stream must match a place in names. The palette is a
// single entry closed by TILE_HEADER, written as " 0  0  5  46 " and then " .2 ". The stored tile
// count is left for the caller to set.
Document document_of(std::vector<std::string> names, ActionStream stream) {
    Document document;
    document.tiles.names = std::move(names);
    document.stream = std::move(stream);
    document.palette = {0, 0, 5, 46, TILE_HEADER};
    return document;
}

}  // namespace

TEST(TextureFile, TheDoorExampleReadsAndWritesBackByteForByte) {
    ScratchFolder folder;
    const std::string door = fixture("door.tex");
    const Read read = read_text(folder, door);
    ASSERT_TRUE(read.result.ok) << read.result.error;
    EXPECT_FALSE(read.result.upgraded);
    EXPECT_EQ(read.result.palette_entries, 256);
    EXPECT_EQ(read.document.tiles.names, std::vector<std::string>{"door"});
    // The 0 after TILE_HEADER is the index of "door". Six numbers of one action follow, then the
    // box, and END_MARKER stands for the .7 line.
    const ActionStream stream{TILE_HEADER, 0,          0,  5,  10, 0,  15,
                              0,           BOX_MARKER, 12, 30, 22, 35, END_MARKER};
    EXPECT_EQ(read.document.stream, stream);
    EXPECT_EQ(read.document.stored_tile_count, 1);
    EXPECT_FALSE(read.document.empty_document);
    // Four numbers for each entry, and one more for the marker that closes the palette: 1025 in
    // all.
    ASSERT_EQ(read.document.palette.size(), 4u * 256 + 1);
    EXPECT_EQ(read.document.palette.back(), TILE_HEADER);
    EXPECT_EQ(read.colours[14].red, 63);  // yellow, from the default palette
    EXPECT_EQ(read.colours[14].blue, 21);
    EXPECT_EQ(texture_file_text(read.document), door);

    ASSERT_TRUE(write_texture_file(folder.path / "copy.tex", read.document).ok);
    EXPECT_EQ(folder.bytes("copy.tex"), door);
}

TEST(TextureFile, LooseSeparatorsLineFeedsAndAnEndMarkReadTheSame) {
    ScratchFolder folder;
    const Read standard = read_text(folder, fixture("door.tex"));
    const Read loose = read_text(folder, fixture("door_loose.tex"));
    ASSERT_TRUE(loose.result.ok) << loose.result.error;
    EXPECT_EQ(loose.document.stream, standard.document.stream);
    EXPECT_EQ(loose.document.palette, standard.document.palette);
    EXPECT_EQ(loose.document.tiles.names, standard.document.tiles.names);
    EXPECT_TRUE(same_colours(loose.colours, standard.colours));
    // The spacing of the source is not remembered: the loose file is written in the standard form.
    EXPECT_EQ(texture_file_text(loose.document), fixture("door.tex"));
    // Anything after an end-of-file mark is not read.
    const Read marked = read_text(folder, fixture("door.tex") + "\x1a junk\r\n");
    ASSERT_TRUE(marked.result.ok) << marked.result.error;
    EXPECT_EQ(marked.document.stream, standard.document.stream);
}

TEST(TextureFile, NamesAreWrittenAsTheirTextAlone) {
    // Each name is awkward in its own way: ".7" looks like the end of the tiles, "0,5" holds a
    // separator, " lead" starts with a blank and the last is empty.
    const Document document =
        document_of({".7", "0,5", " lead", ""},
                    {TILE_HEADER, 0, BOX_MARKER, 0, 0, 0, 0, TILE_HEADER, 1, BOX_MARKER, 0, 0, 0, 0,
                     TILE_HEADER, 2, BOX_MARKER, 0, 0, 0, 0, TILE_HEADER, 3, BOX_MARKER, 0, 0, 0, 0,
                     END_MARKER});
    const std::string text = texture_file_text(document);
    // The 39 characters cover the whole first tile (28) and the second tile up to the end of its
    // name (6 + 5).
    EXPECT_EQ(text.substr(0, 39), " .2 \r\n.7\r\n .1  0  0  0  0 \r\n .2 \r\n0,5\r\n");
    EXPECT_NE(text.find(" .2 \r\n lead\r\n"), std::string::npos);
    EXPECT_NE(text.find(" .2 \r\n\r\n .1 "), std::string::npos);

    TextureContent content;
    ASSERT_TRUE(parse_texture_text(text, content).ok);
    // The leading blank of " lead" is written but dropped on reading, so this name does not
    // survive a round trip.
    EXPECT_EQ(content.names, (std::vector<std::string>{".7", "0,5", "lead", ""}));
    // The stream refers to names by index, so the lost blank does not touch it.
    EXPECT_EQ(content.stream, document.stream);
}

TEST(TextureFile, RecordsAreWrittenInTheirLineForms) {
    const float radius = std::sqrt(2.0f);
    // The first tile has no actions and is written as header, name and box alone. In the second,
    // each action gets its own line, and the radius is cut to seven digits, 1.414214.
    const Document document = document_of(
        {"empty", "shapes"},
        {TILE_HEADER, 0, BOX_MARKER, 0,      0, 0, 0, TILE_HEADER, 1,  -3,  4,  10, -20,       15,
         0,           5, 5,          radius, 0, 9, 2, BOX_MARKER,  -8, -20, 10, 40, END_MARKER});
    EXPECT_EQ(texture_file_text(document),
              " .2 \r\nempty\r\n .1  0  0  0  0 \r\n"
              " .2 \r\nshapes\r\n-3  4  10 -20  15  0 \r\n 5  5  1.414214  0  9  2 \r\n"
              " .1 -8 -20  10  40 \r\n .7 \r\n 0  0  5  46 \r\n .2 \r\n");
    // A document without tiles starts with its end of tiles.
    EXPECT_EQ(texture_file_text(document_of({}, {END_MARKER})),
              " .7 \r\n 0  0  5  46 \r\n .2 \r\n");
}

TEST(TextureFile, ReadingRoundsBoxValuesAndPaletteIndicesOnly) {
    TextureContent content;
    ASSERT_TRUE(parse_texture_text(" .2 \r\nt\r\n 1.5  2.5  3  4  5.5  2 \r\n .1  2.5  3.5  -2.5  "
                                   "40000.5 \r\n .7 \r\n 2.5  1.5  2.5  3.7 \r\n .2 \r\n",
                                   content)
                    .ok);
    // Halves go to the even neighbour: the box 2.5, 3.5, -2.5, 40000.5 becomes 2, 4, -2, 40000.
    // The action keeps its 1.5, 2.5 and 5.5.
    EXPECT_EQ(content.stream, (ActionStream{TILE_HEADER, 0, 1.5f, 2.5f, 3, 4, 5.5f, 2, BOX_MARKER,
                                            2, 4, -2, 40000, END_MARKER}));
    // Only the index is rounded, 2.5 to 2; the three levels keep their fractions.
    EXPECT_EQ(content.palette, (PaletteTable{2, 1.5f, 2.5f, 3.7f, TILE_HEADER}));
}

TEST(TextureFile, PaletteBlocksOfOtherSizesAreReadUnchanged) {
    ScratchFolder folder;
    for (int count : {0, 1, 13, 15, 256}) {
        const std::string bytes = door_with_palette(entries(count));
        const Read read = read_text(folder, bytes);
        ASSERT_TRUE(read.result.ok) << count << ": " << read.result.error;
        EXPECT_FALSE(read.result.upgraded) << count;
        EXPECT_EQ(read.result.palette_entries, count);
        // A palette of no entries still holds one number, the closing marker.
        EXPECT_EQ(read.document.palette.size(), 4u * count + 1);
        EXPECT_EQ(folder.bytes("castle.tex"), bytes) << count;
        EXPECT_EQ(texture_file_text(read.document), bytes) << count;
        // Reading leaves no second file next to the texture.
        EXPECT_EQ(folder.listing(), "castle.tex ");
    }
    // Without its end line the palette ends where the file ends.
    const std::string tiles = door_with_palette("");
    // Takes off the six bytes of the closing .2 line and puts three entries in its place, so the
    // text stops right behind the last entry.
    const Read open_end = read_text(folder, tiles.substr(0, tiles.size() - 6) + entries(3));
    ASSERT_TRUE(open_end.result.ok) << open_end.result.error;
    EXPECT_EQ(open_end.result.palette_entries, 3);
}

TEST(TextureFile, MoreThan256EntriesAreAllKeptAndOnlyTheFirst256SetColours) {
    ScratchFolder folder;
    const std::string bytes = door_with_palette(entries(300, 60));
    const Read read = read_text(folder, bytes);
    ASSERT_TRUE(read.result.ok) << read.result.error;
    EXPECT_EQ(read.result.palette_entries, 300);
    // The document keeps the levels as they were read, up to 359 for the last entry; the cut to 6
    // bits touches only the colours.
    EXPECT_EQ(texture_file_text(read.document), bytes);
    // Entry i has red level 60 + i; the converter keeps its low 6 bits.
    EXPECT_EQ(read.colours[0].red, 60);
    // 64 & 63 is 0, the first level that wraps.
    EXPECT_EQ(read.colours[4].red, (60 + 4) & 63);
    // 315 & 63 is 59.
    EXPECT_EQ(read.colours[255].red, (60 + 255) & 63);
    EXPECT_EQ(read.colours[255].blue, 63 - 255 % 64);
}

TEST(TextureFile, ADamagedFileIsReportedWithItsLineAndLeftAsItWas) {
    struct Damage {
        std::string bytes;
        const char* message;
    };
    const std::string door = fixture("door.tex");
    const std::string tiles = door.substr(0, door.find(" .7 \r\n") + 6);
    // When the file ends too early, the line told is that of the last text, even if a line end
    // follows it. The value .10000001 reads as a float just above .1, yet seven digits would write
    // it as .1, so it is refused like the marker itself.
    const Damage cases[] = {
        {" .2 \r\ndoor\r\n 0  5  10  0  15  0 \r\n",
         "line 3: the file ends before its end of tiles"},
        {" .2 \r\ndoor\r\n 0  5  10  0  15  0 \r\n .1  12  30  22  35 \r\n",
         "line 4: the file ends before its end of tiles"},
        {" .2 \r\ndoor\r\n 0  5  10", "line 3: the file ends inside a tile record"},
        {" .2 \r\ndoor\r\n 0  5  10  0  15  0 \r\n .1  12  30 \r\n",
         "line 4: the file ends inside a tile record"},
        {" .2 \r\n", "line 1: the file ends inside a tile record"},
        {" .2 \r\ndoor\r\n 0  5  ten  0  15  0 \r\n",
         "line 3: a number was expected, found \"ten\""},
        {" .2 \r\ndoor\r\n 0  5  10  0  15  0 \r\n .1 12 30 22 35 \r\n .7 \r\n 0  1  2 \r\n",
         "line 6: the file ends inside a palette entry"},
        {tiles + " 0  1  2  3 \r\n 1  x  2  3 \r\n .2 \r\n",
         "line 7: a number was expected, found \"x\""},
        {" .2 \r\ndoor\r\n 0  .2  10  0  15  0 \r\n .1 12 30 22 35 \r\n .7 \r\n .2 \r\n",
         "line 3: an action holds a marker number (.1, .2 or .7)"},
        {" .2 \r\ndoor\r\n 0  5  10  .10000001  15  0 \r\n .1 12 30 22 35 \r\n .7 \r\n .2 \r\n",
         "line 3: an action holds a marker number (.1, .2 or .7)"},
        {"", "line 1: the file ends before its end of tiles"},
        {"\x1a .7 \r\n", "line 1: the file ends before its end of tiles"},
    };
    ScratchFolder folder;
    for (const Damage& damage : cases) {
        const fs::path file = folder.put("castle.tex", damage.bytes);
        // Document and colours start with recognisable content, so a read that fills in part of
        // them before failing is noticed.
        Document document =
            document_of({"mine"}, {TILE_HEADER, 0, BOX_MARKER, 1, 2, 3, 4, END_MARKER});
        document.stored_tile_count = 1;
        DisplayColours colours{};
        colours[3] = DisplayColour{1, 2, 3};
        const Document before = document;
        const DisplayColours colours_before = colours;
        const TextureRead read = read_texture_file(file, document, colours, TILEWRIGHT_DATA_DIR);
        EXPECT_FALSE(read.ok) << damage.message;
        EXPECT_EQ(read.error, file.string() + ": " + damage.message);
        // The message has to fit on one line.
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
        EXPECT_EQ(folder.bytes("castle.tex"), damage.bytes);
        EXPECT_EQ(folder.listing(), "castle.tex ");
        EXPECT_EQ(document.stream, before.stream);
        EXPECT_EQ(document.tiles.names, before.tiles.names);
        EXPECT_EQ(document.palette, before.palette);
        EXPECT_EQ(document.stored_tile_count, 1);
        EXPECT_TRUE(same_colours(colours, colours_before));
    }
}

TEST(TextureFile, AMissingFileIsReported) {
    ScratchFolder folder;
    Document document;
    DisplayColours colours{};
    const TextureRead read =
        read_texture_file(folder.path / "gone.tex", document, colours, TILEWRIGHT_DATA_DIR);
    EXPECT_FALSE(read.ok);
    // The message names the file that could not be read.
    EXPECT_NE(read.error.find("gone.tex"), std::string::npos);
}

TEST(TextureFile, AFailedWriteLeavesTheOldFileIntact) {
    ScratchFolder folder;
    const std::string door = fixture("door.tex");
    const fs::path file = folder.put("castle.tex", door);
    Document document = read_text(folder, door).document;
    // The name differs from the one on disk, so old and new bytes cannot be confused.
    document.tiles.names[0] = "changed";
    // The third argument sets where the write breaks off: at once, after 10 bytes, or halfway
    // through.
    for (std::size_t after : {std::size_t{0}, std::size_t{10}, door.size() / 2}) {
        const WriteResult written = write_texture_file(file, document, after);
        EXPECT_FALSE(written.ok);
        EXPECT_NE(written.error.find("castle.tex"), std::string::npos);
        EXPECT_EQ(folder.bytes("castle.tex"), door);
        // Nothing half-written stays behind in the folder.
        EXPECT_EQ(folder.listing(), "castle.tex ");
    }
    // The same document goes through without that argument, so the document was not the cause of
    // the failures.
    ASSERT_TRUE(write_texture_file(file, document).ok);
    EXPECT_NE(folder.bytes("castle.tex").find("\r\nchanged\r\n"), std::string::npos);
}

TEST(TextureFile, ANameThatWouldCutTheFileIsWrittenSafely) {
    // Written as it is, the CR LF would split the name over two lines and \x1a would end the file
    // inside the first tile.
    const Document document =
        document_of({"two\r\nlines\x1a"}, {TILE_HEADER, 0, BOX_MARKER, 0, 0, 0, 0, END_MARKER});
    TextureContent content;
    ASSERT_TRUE(parse_texture_text(texture_file_text(document), content).ok);
    // CR, LF and \x1a become one question mark each, which gives two after "two".
    EXPECT_EQ(content.names, std::vector<std::string>{"two??lines?"});
    // The palette entry comes after the name, so reading it shows that the text was not cut short.
    EXPECT_EQ(content.palette_entries, 1);
}

// A file parsed a piece at a time holds what its whole text holds, wherever the
// pieces are cut: inside a number, between CR and LF, inside a name, at an
// end-of-file mark; and a damaged one is told as the whole text tells it.
TEST(TextureFile, AFileReadInPiecesParsesAsItsWholeText) {
    const std::string door = fixture("door.tex");
    // The second text mixes bare CR, LF and CR LF with commas and a name with leading blanks. The
    // third is cut at a fixed length, wherever that falls; the pieces only have to agree with the
    // whole text, whether it parses or not.
    const std::string texts[] = {
        door,
        " .2\rroof\r 1,2,3,4,5,1\r .1,0,0,4,3\n .2\n  lead with blanks  \r\n"
        " 10  -20  3.605551  0  200  2 \r\n .1 0 0 0 0\r\n .7\r\n" +
            entries(20) + " .2 \r\n",
        door_with_palette(entries(256)).substr(0, 200) + "\x1a garbage after the mark",
        door_with_palette(entries(3)) + "no final line end .2",
        " .2 \r\ndoor\r\n 0  5  ten  0  15  0 \r\n",  // damaged at line 3
        " .2 \r\ndoor\r\n 0  5  10",                  // ends inside a record
    };
    ScratchFolder folder;
    for (const std::string& text : texts) {
        const fs::path file = folder.put("pieces.tex", text);
        TextureContent whole;
        const TextureParse expected = parse_texture_text(text, whole);
        // With pieces of one byte, a cut falls at every place in the text. The largest size
        // exceeds each of these texts and takes it in one go.
        for (const std::size_t piece : {1u, 2u, 3u, 7u, 64u, 1u << 20}) {
            TextureContent pieces;
            const TextureFileParse parsed = parse_texture_file(file, pieces, piece);
            ASSERT_TRUE(parsed.readable) << piece;
            EXPECT_EQ(parsed.parse.ok, expected.ok) << piece << " " << text.substr(0, 30);
            EXPECT_EQ(parsed.parse.error, expected.error) << piece;
            // After a failure only the outcome and the message are compared, not the content.
            if (!expected.ok) continue;
            EXPECT_EQ(pieces.names, whole.names) << piece;
            EXPECT_EQ(pieces.stream, whole.stream) << piece;
            EXPECT_EQ(pieces.palette, whole.palette) << piece;
            EXPECT_EQ(pieces.palette_entries, whole.palette_entries) << piece;
        }
    }
    const fs::path empty = folder.put("empty.tex", "\x1a .7 \r\n");
    TextureContent none;
    // A mark at the very start leaves nothing to read, which is reported apart from a parse error.
    EXPECT_TRUE(parse_texture_file(empty, none, 4).holds_no_data);
    EXPECT_FALSE(parse_texture_file(folder.path / "missing.tex", none).readable);
}
