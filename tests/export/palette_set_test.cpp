/*
 * Checks that a new palette can be set in a texture file, with or without a remap of the tiles'
 * colour indices, and that render and sheet can draw in other colours without changing the file.
 * The PaletteSet tests call the verbs' functions in this process through set_palette and read the
 * result back with the palette, check and load functions. The PaletteSwapProgram tests run the
 * built program and look at its pictures, messages and exit status. Texture files that are to be
 * changed are first copied to a scratch folder, so the fixtures stay as they are.
 */
#include "export/palette_set.h"

#include "document/palette_source.h"
#include "export/check.h"
#include "files/png.h"
#include "program_support.h"
#include "support/picture_bytes.h"

// tilewright palette --set, and the palette swaps of render and sheet.

namespace {

constexpr float LINE = 0, BOX = 1, CIRCLE = 2, FILL = 3;

// One colour a line as six hex digits with leading zeros, so 0x000055 becomes 000055.
std::string hex_list(const std::vector<uint32_t>& colours) {
    std::string text;
    for (const uint32_t c : colours) {
        char line[16];
        std::snprintf(line, sizeof line, "%06x\n", c);
        text += line;
    }
    return text;
}

// The tile part of a texture file: everything up to and including the end-of-tiles line.
std::string tile_part(const std::string& text) {
    // The marker is six characters long, which is why end + 6 takes in its line end. Without a
    // marker the whole text is returned, so a comparison then covers everything.
    const std::size_t end = text.find(" .7 \r\n");
    return end == std::string::npos ? text : text.substr(0, end + 6);
}

// The channels of the first `count` lines of a GIMP palette file.
std::vector<std::array<int, 3>> gpl_channels(const std::string& text) {
    // Only lines that start with three whole numbers count. The header lines drop out that way,
    // and a name after the numbers is ignored.
    std::vector<std::array<int, 3>> channels;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::array<int, 3> c{};
        if (std::sscanf(line.c_str(), "%d %d %d", &c[0], &c[1], &c[2]) == 3) channels.push_back(c);
    }
    return channels;
}

// Returns the verb's exit status; what it prints is kept in run for the caller to search.
int set_palette(const std::filesystem::path& tex, const std::filesystem::path& source, bool remap,
                VerbRun& run) {
    PaletteOptions options;
    options.file = tex;
    options.set = source;
    options.remap = remap;
    return run_palette_set(options, run.context());
}

}  // namespace

TEST(PaletteSet, EverySourceKindComesBackThroughGplAndTheTilesStayByteForByte) {
    // Three colours off the levels' own channels: --gpl gives each back within 2.
    const std::vector<uint32_t> colours{0x0d8e21, 0xfe0102, 0x7b7c7d};
    // The .pal and .png sources are built from levels, the others from the 8-bit channels. Levels
    // are coarser, hence the allowance of 2 below: by the formula in the verb's help, v << 2 | v
    // >> 4, level 3 gives 12 and level 4 gives 16, so 13 cannot come back exactly.
    DisplayColours as_levels{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        as_levels[i] = display_colour_of(Rgb8{static_cast<uint8_t>(colours[i] >> 16),
                                              static_cast<uint8_t>(colours[i] >> 8),
                                              static_cast<uint8_t>(colours[i])});
    }
    // Each line holds the index and then the red, green and blue levels, with the same space and
    // CR LF at its end as the file's own marker line has.
    std::string pal;
    for (int i = 0; i < 3; ++i) {
        // Appended in steps: GCC 12 misreads a literal added to a temporary string.
        pal.append(" ").append(std::to_string(i)).append("  ");
        pal.append(std::to_string(as_levels[i].red)).append("  ");
        pal.append(std::to_string(as_levels[i].green)).append("  ");
        pal.append(std::to_string(as_levels[i].blue)).append(" \r\n");
    }
    // The picture needs only one pixel, since its colour table is what counts. That table is
    // written in full, so this source sets all 256 entries: the three colours, then zeros.
    Surface one = make_surface(1, 1);
    DisplayColours table{};
    std::copy(as_levels.begin(), as_levels.begin() + 3, table.begin());
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t count;  // colours the source sets
    };
    // Every source carries the same three colours. The GIMP text has them in decimal: 0x0d8e21 is
    // 13 142 33, 0xfe0102 is 254 1 2 and 0x7b7c7d is 123 124 125.
    const Case cases[] = {
        {"game.gpl", "GIMP Palette\nName: game\n#\n 13 142  33 a\n254 1 2\n123 124 125\n", 3},
        {"game.hex", hex_list(colours), 3},
        {"game.pal", pal, 3},
        {"game.png", encode_indexed_png(one, table, {}).bytes, 256},
        {"game.bmp", bmp_bytes({1, 1, 8, 0, colours, std::string(4, '\0')}), 3},
        {"named-wrongly.txt", hex_list(colours), 3},  // the kind is the content's
    };
    const std::string door = read_file(fixture("door.tex")).value();
    // The untouched door's palette, read by the same --gpl route as the results below, so that
    // entries the source does not set can be compared exactly.
    const std::vector<std::array<int, 3>> door_channels = [&] {
        VerbRun run;
        ScratchFolder folder;
        EXPECT_EQ(run_palette({fixture("door.tex"), folder.path / "door.gpl"}, run.context()), 0);
        return gpl_channels(read_file(folder.path / "door.gpl").value_or(""));
    }();
    ASSERT_EQ(door_channels.size(), 256u);
    for (const Case& c : cases) {
        // A new folder for each source, so every swap starts from the original door and not from
        // the colours of the case before.
        ScratchFolder folder;
        const std::filesystem::path tex = folder.put("door.tex", door);
        const std::filesystem::path source = folder.put(c.name, c.bytes);
        VerbRun run;
        ASSERT_EQ(set_palette(tex, source, false, run), 0) << c.name << run.err.str();
        EXPECT_NE(run.out.str().find(std::to_string(c.count) + " colours from"), std::string::npos)
            << run.out.str();
        const std::string after = read_file(tex).value();
        EXPECT_EQ(tile_part(after), tile_part(door)) << c.name << ": a palette swap only";
        VerbRun check;
        EXPECT_EQ(run_check({{tex}}, check.context()), 0) << c.name << check.err.str();
        VerbRun gpl;
        ASSERT_EQ(run_palette({tex, folder.path / "out.gpl"}, gpl.context()), 0);
        const auto channels = gpl_channels(read_file(folder.path / "out.gpl").value_or(""));
        ASSERT_EQ(channels.size(), 256u) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) {
                // The shift picks the channel: k = 0 shifts by 16 for red, 1 by 8 for green and 2
                // by 0 for blue. For 0x0d8e21 that gives 13, 142 and 33.
                const int wanted = static_cast<int>(colours[i] >> (16 - 8 * k)) & 0xff;
                EXPECT_LE(std::abs(channels[i][static_cast<std::size_t>(k)] - wanted), 2)
                    << c.name << " entry " << i;
            }
        }
        // A source with three colours must leave entries 3 to 255 alone. For the PNG the count is
        // 256 and the loop has nothing to compare.
        for (std::size_t i = c.count; i < 256; ++i) {
            EXPECT_EQ(channels[i], door_channels[i]) << c.name << ": entry " << i << " kept";
        }
    }
}

TEST(PaletteSet, ARemapMovesEachUsedColourToItsNearestFreeIndexAndNoneOnto0) {
    // The default palette's 1 (0,0,170), 2 (0,170,0), 4 (170,0,0), 15 white and
    // 9 (85,85,255), whose nearest new colour is that of 1 too.
    const std::string text = texture_text({{"t",
                                            {{0, 0, 5, 5, 1, LINE},
                                             {0, 0, 5, 5, 2, BOX},
                                             {3, 3, 2, 0, 4, CIRCLE},
                                             {1, 1, 0, 0, 15, FILL},
                                             {0, 5, 5, 0, 9, LINE},
                                             {0, 1, 2, 3, 0, LINE},
                                             {0, 1, 2, 3, 1, 7}}}});  // an unknown kind
    // Index 0 is black, 1 white, 2 dark red, 3 green and 4 blue. Each of the first four colours
    // used has one clearly nearest entry here: old 1 goes to 4, 2 to 3, 4 to 2 and 15 to 1.
    std::vector<uint32_t> colours{0x000000, 0xffffff, 0xc00000, 0x00ff00, 0x0000ff};
    // Entries 5 to 255 are all the same magenta. Old colour 9 finds its nearest entry, 4, already
    // taken by colour 1, and gets 5, the lowest of these equals.
    colours.resize(256, 0xff00ff);
    ScratchFolder folder;
    const std::filesystem::path tex = folder.put("t.tex", text);
    const std::filesystem::path source = folder.put("new.hex", hex_list(colours));
    VerbRun run;
    ASSERT_EQ(set_palette(tex, source, true, run), 0) << run.err.str();
    // Seven actions give five changes: the one in colour 0 stays at 0 and the one of unknown kind
    // is left alone. The six colours in use are 0, 1, 2, 4, 9 and 15.
    EXPECT_NE(run.out.str().find("redmean distance: 5 actions changed colour, 6 colours in use"),
              std::string::npos)
        << run.out.str();
    EXPECT_NE(run.out.str().find("colour 9 became 5, not its nearest 4 (taken by colour 1)"),
              std::string::npos)
        << run.out.str();
    // The file is loaded afresh, so the indices and colours compared below are those that were
    // written to disk.
    TextureSource after;
    ASSERT_TRUE(
        load_texture_source(tex, TILEWRIGHT_DATA_DIR, EarlierVersionColours::AS_READ, after).ok);
    const std::vector<StoredTile> tiles = stored_tiles(after);
    ASSERT_EQ(tiles.size(), 1u);
    std::vector<float> indices;
    // Steps over whole actions of six numbers and takes the fifth, the colour index.
    for (std::size_t a = 0; a < tiles[0].actions.size(); a += 6) {
        indices.push_back(tiles[0].actions[a + 4]);
    }
    // In the order of the actions above. The last 1 belongs to the unknown kind: it keeps its old
    // index although colour 1 moved to 4 in the first action.
    EXPECT_EQ(indices, (std::vector<float>{4, 3, 2, 1, 5, 0, 1}));
    // The palette itself is swapped too: entry 4 is now the source's 0000ff, whose blue is level
    // 63, the highest.
    EXPECT_EQ(after.colours[4], (DisplayColour{0, 0, 63}));
    VerbRun check;
    EXPECT_EQ(run_check({{tex}}, check.context()), 0) << check.err.str();
}

TEST(PaletteSet, ADamagedOrWrongSourceChangesNothingAndSaysWhere) {
    const std::string door = read_file(fixture("door.tex")).value();
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"bad.gpl", "GIMP Palette\nName: x\n1 2 3\n4 5 six\n", "bad.gpl: line 4: "},
        {"bad.hex", "ff00ff\nnothex\n", "bad.hex: line 2: "},
        {"photo.png", rgb_png_bytes(2, 2, {1, 2, 3, 4}), "photo.png: is a truecolour picture"},
    };
    for (const Case& c : cases) {
        // The refusal must be the same with and without a remap, since either way the source has
        // to be read in full before the texture file is touched.
        for (const bool remap : {false, true}) {
            ScratchFolder folder;
            const std::filesystem::path tex = folder.put("door.tex", door);
            VerbRun run;
            EXPECT_EQ(set_palette(tex, folder.put(c.name, c.bytes), remap, run), VERB_FAILED);
            EXPECT_NE(run.err.str().find(c.says), std::string::npos) << run.err.str();
            EXPECT_NE(run.err.str().find("is left as it was"), std::string::npos) << run.err.str();
            EXPECT_EQ(read_file(tex).value(), door) << c.name;
            // The folder holds just the two files put there, so a failed run leaves no
            // half-written or temporary file behind.
            EXPECT_EQ(files_under(folder.path), (std::set<std::string>{"door.tex", c.name}));
        }
    }
}

TEST(PaletteSwapProgram, RenderAndSheetDrawInTheSwappedColoursAndLeaveTheFile) {
    ScratchFolder scratch;
    const std::filesystem::path tex =
        scratch.put("door.tex", read_file(fixture("door.tex")).value());
    // The door's line is colour 15: red in the swap, the ground 0 a dark blue.
    std::vector<uint32_t> swap(16, 0x555555);
    // The swap uses only the channels 0x00, 0x55 and 0xff, which survive the way through levels
    // exactly: level 21 gives 84 | 1 = 85 and level 63 gives 252 | 3 = 255. So the pictures can be
    // compared without an allowance.
    swap[0] = 0x000055;
    swap[15] = 0xff0000;
    const std::filesystem::path hex = scratch.put("red.hex", hex_list(swap));
    const std::string before = read_file(tex).value();
    const VerbProgramRun render =
        run_tilewright("render " + shell_word(tex) + " --all --palette " + shell_word(hex) +
                       " -o " + shell_word(scratch.path / "out"));
    ASSERT_EQ(render.status, 0) << render.both();
    const VerbProgramRun sheet =
        run_tilewright("sheet " + shell_word(tex) + " --palette " + shell_word(hex) + " -o " +
                       shell_word(scratch.path / "sheet.png"));
    ASSERT_EQ(sheet.status, 0) << sheet.both();
    EXPECT_EQ(read_file(tex).value(), before);
    // Starts from the file's own palette and replaces the first 16 entries, because a source of 16
    // colours leaves the other 240 as they were.
    std::vector<std::array<unsigned char, 3>> expected = palette_channels(tex.string());
    for (std::size_t i = 0; i < swap.size(); ++i) {
        expected[i] = {static_cast<unsigned char>(swap[i] >> 16),
                       static_cast<unsigned char>(swap[i] >> 8),
                       static_cast<unsigned char>(swap[i])};
    }
    for (const char* png : {"out/door.png", "sheet.png"}) {
        const std::optional<PalettePicture> picture = read_palette_png(scratch.path / png);
        ASSERT_TRUE(picture) << png;
        EXPECT_EQ(picture->palette, expected) << png;
        const std::optional<RgbPicture> rgb = read_png(scratch.path / png);
        ASSERT_TRUE(rgb) << png;
        // The same two pixels are read from both pictures, so the sheet must have its single tile
        // at the top left corner.
        EXPECT_EQ(rgb->at(0, 5), (std::array<unsigned char, 3>{255, 0, 0})) << png;
        EXPECT_EQ(rgb->at(0, 0), (std::array<unsigned char, 3>{0, 0, 0x55})) << png;
    }
    // The one line has five digits where a colour needs six. The source must be refused before the
    // output folder is made, which is what the last check looks for.
    const VerbProgramRun broken = run_tilewright("render " + shell_word(tex) + " --all --palette " +
                                                 shell_word(scratch.put("bad.hex", "12345\n")) +
                                                 " -o " + shell_word(scratch.path / "none"));
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("bad.hex: line 1: "), std::string::npos) << broken.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "none"));
}

TEST(PaletteSwapProgram, TheHelpNamesTheDistanceAndACommandLineWithoutAnActionIsRefused) {
    const VerbProgramRun help = run_tilewright("palette --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("redmean"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("v << 2 | v >> 4"), std::string::npos) << help.out;
    const VerbProgramRun neither = run_tilewright("palette " + shell_word(fixture("door.tex")));
    // Status 2 stands for a wrong command line. The verb wants one of --gpl and --set, not both,
    // and --remap has no meaning without --set.
    EXPECT_EQ(neither.status, 2) << neither.both();
    const VerbProgramRun both =
        run_tilewright("palette " + shell_word(fixture("door.tex")) + " --gpl x.gpl --set y.hex");
    EXPECT_EQ(both.status, 2) << both.both();
    const VerbProgramRun remap_alone =
        run_tilewright("palette " + shell_word(fixture("door.tex")) + " --gpl x.gpl --remap");
    EXPECT_EQ(remap_alone.status, 2) << remap_alone.both();
}
