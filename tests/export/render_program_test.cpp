/*
 * Runs the render verb of the built program on fixtures and small made-up texture files, then
 * reads the PNG files back. Pictures are compared by palette index, size, palette and
 * transparency, and in places as RGB too. Just as much weight lies on what must not happen:
 * files_under lists a whole scratch folder, so a picture written to the wrong place shows up as an
 * extra name. The exit statuses follow one rule here: 0 for success, 2 for a wrong command line
 * and 1 for a run that failed on its files or tile names.
 */
#include <sys/stat.h>

#include <cmath>

#include "program_support.h"

// tilewright render, run as a user runs it.

namespace {

constexpr float LINE = 0, BOX = 1;

}  // namespace

TEST(RenderProgram, TheDoorIsAnElevenBySixPaletteImageOfItsLineInTheFilesColours) {
    ScratchFolder scratch;
    const VerbProgramRun run =
        run_tilewright("render " + shell_word(fixture("door.tex")) + " --tile door -o " +
                       shell_word(scratch.path / "out"));
    ASSERT_EQ(run.status, 0) << run.both();
    EXPECT_EQ(run.err, "");  // no terminal, no --progress: quiet
    EXPECT_NE(run.out.find("door.png 11x6"), std::string::npos) << run.out;
    // The output folder did not exist before, so the verb has to make it.
    EXPECT_EQ(files_under(scratch.path), (std::set<std::string>{"out/door.png"}));

    const std::optional<PalettePicture> picture = read_palette_png(scratch.path / "out/door.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->colour_type, PNG_COLOR_TYPE_PALETTE);
    EXPECT_NE(picture->simplified_format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    ASSERT_EQ(picture->width, 11);
    ASSERT_EQ(picture->height, 6);
    EXPECT_EQ(picture->palette, palette_channels(fixture("door.tex")));
    // Without --transparent the picture carries no alpha entries at all.
    EXPECT_TRUE(picture->alphas.empty());
    // Colour 15 exactly along the line from (0, 5) to (10, 0), one pixel a
    // column within half a pixel of it, and colour 0 elsewhere.
    for (int x = 0; x < 11; ++x) {
        int lit = 0;
        for (int y = 0; y < 6; ++y) {
            const int index = picture->at(x, y);
            if (index == 0) continue;
            EXPECT_EQ(index, 15) << x << ' ' << y;
            // In odd columns the line passes midway between two rows: at x = 3 it is at 3.5, so
            // row 3 and row 4 are both half a pixel off and both accepted. The count of lit pixels
            // then makes sure that only one of them is set.
            EXPECT_LE(std::abs(y - (5.0 - x / 2.0)), 0.5) << x << ' ' << y;
            ++lit;
        }
        EXPECT_EQ(lit, 1) << "column " << x;
    }
    // Read as RGB by the simple reader, the line is white on black.
    const std::optional<RgbPicture> rgb = read_png(scratch.path / "out/door.png");
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->at(0, 5), (std::array<unsigned char, 3>{255, 255, 255}));
    EXPECT_EQ(rgb->at(0, 0), (std::array<unsigned char, 3>{0, 0, 0}));
}

TEST(RenderProgram, TileNamesNeverWriteOutsideTheFolder) {
    ScratchFolder scratch;
    const std::filesystem::path folder = scratch.path / "deep" / "er";
    // Each slash in a name becomes an underscore, so ../../x turns into .._.._x and /abs into
    // _abs. The name a/b takes a_b first, so the tile really called a_b gets a_b-2, and a bare ..
    // becomes a single underscore.
    const std::filesystem::path tex =
        scratch.put("names.tex", texture_text({{"../../x", {{0, 0, 1, 1, 15, LINE}}},
                                               {"a/b", {{0, 0, 2, 0, 15, LINE}}},
                                               {"/abs", {{0, 0, 0, 3, 15, LINE}}},
                                               {"a_b", {{0, 0, 4, 4, 15, BOX}}},
                                               {"..", {{0, 0, 5, 0, 15, LINE}}}}));
    const VerbProgramRun run =
        run_tilewright("render " + shell_word(tex) + " --all -o " + shell_word(folder));
    ASSERT_EQ(run.status, 0) << run.both();
    // The listing starts two levels above the output folder, which is where ../../x would have
    // landed if the name had been used as a path.
    EXPECT_EQ(files_under(scratch.path),
              (std::set<std::string>{"names.tex", "deep/er/.._.._x.png", "deep/er/a_b.png",
                                     "deep/er/_abs.png", "deep/er/a_b-2.png", "deep/er/_.png"}));
    // A tile keeps its file name when it is rendered alone.
    const VerbProgramRun alone = run_tilewright("render " + shell_word(tex) + " --tile a_b -o " +
                                                shell_word(scratch.path / "one"));
    ASSERT_EQ(alone.status, 0) << alone.both();
    // The -2 stays although no other picture is made in this run: file names are settled over all
    // tiles of the file, not only the chosen ones.
    EXPECT_EQ(files_under(scratch.path / "one"), (std::set<std::string>{"a_b-2.png"}));
    const std::optional<PalettePicture> box = read_palette_png(scratch.path / "one/a_b-2.png");
    ASSERT_TRUE(box);
    // The width tells the two tiles apart: the box spans columns 0 to 4 and is 5 wide, while the
    // line of a/b spans 0 to 2 and would be 3 wide.
    EXPECT_EQ(box->width, 5);
}

TEST(RenderProgram, ATransparentIndexAndAScale) {
    ScratchFolder scratch;
    const VerbProgramRun run =
        run_tilewright("render " + shell_word(fixture("door.tex")) + " --all --transparent 0 " +
                       "--scale 3 -o " + shell_word(scratch.path));
    ASSERT_EQ(run.status, 0) << run.both();
    const std::optional<PalettePicture> picture = read_palette_png(scratch.path / "door.png");
    ASSERT_TRUE(picture);
    // The door's 11 by 6 pixels times 3 give 33 by 18.
    EXPECT_EQ(picture->width, 33);
    EXPECT_EQ(picture->height, 18);
    // One alpha entry is enough for index 0; a PNG treats palette entries past the end of that
    // list as opaque.
    EXPECT_EQ(picture->alphas, (std::vector<unsigned char>{0}));
    EXPECT_NE(picture->simplified_format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // At scale 3 the pixel (0, 5) covers columns 0 to 2 and rows 15 to 17, and the whole block
    // must have its colour.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->at(x, 15 + y), 15);  // the pixel (0, 5)
    }
}

TEST(RenderProgram, AWrongCommandLineOrTileNameWritesNothing) {
    ScratchFolder scratch;
    const std::string door = shell_word(fixture("door.tex"));
    const std::string out = " -o " + shell_word(scratch.path / "out");
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        const char* says;
    };
    // Messages that end in a line break are compared to their end, which also fixes the hint about
    // --help after them. In the case with door and window the first tile exists, yet it must not
    // be written either: the names are checked before any picture is made.
    const Case cases[] = {
        {"no tile chosen", "render " + door + out, 2, "--all"},
        {"both --tile and --all", "render " + door + " --tile door --all" + out, 2,
         "tilewright render: --tile excludes --all\nRun with --help for more information.\n"},
        {"a scale of 0", "render " + door + " --all --scale 0" + out, 2,
         "tilewright render: --scale: Value 0 not in range 1 to 64\n"},
        {"a transparent index past 255", "render " + door + " --all --transparent 256" + out, 2,
         "tilewright render: --transparent: Value 256 not in range 0 to 255\n"},
        {"no file", "render --all" + out, 2, "tilewright render: file is required\n"},
        {"a tile that is not there", "render " + door + " --tile door --tile window" + out, 1,
         "no tile is named \"window\""},
        {"a file that is not there",
         "render " + shell_word(scratch.path / "no.tex") + " --all" + out, 1,
         "no.tex: no such file"},
        {"the editor's options with a verb", "--scale 2 render " + door + " --all" + out, 2,
         "do not go with a verb"},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.both();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << "\n" << run.both();
    }
    // One check after all cases is enough, because they share the output folder and none of them
    // may even create it.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path));
}

TEST(RenderProgram, NeitherALinkInTheFolderNorTheTextureFileItselfIsWrittenThrough) {
    ScratchFolder scratch;
    const std::filesystem::path outside = scratch.put("outside/keep.txt", "kept");
    std::filesystem::create_directories(scratch.path / "out");
    // The link has the very name the tile door will get, so writing to that name without a check
    // would overwrite keep.txt.
    std::filesystem::create_symlink(outside, scratch.path / "out" / "door.png");
    const std::filesystem::path tex = scratch.put(
        "two.tex",
        texture_text({{"door", {{0, 0, 3, 3, 15, LINE}}}, {"two", {{0, 0, 3, 0, 4, LINE}}}}));
    const VerbProgramRun run = run_tilewright("render " + shell_word(tex) + " --all -o " +
                                              shell_word(scratch.path / "out"));
    // Render refuses the link, unlike sheet and palette, which replace one. The failure sets the
    // status but does not stop the run: two.png is still made.
    EXPECT_EQ(run.status, 1) << run.both();
    EXPECT_NE(run.err.find("symbolic link"), std::string::npos) << run.err;
    EXPECT_EQ(scratch.bytes("outside/keep.txt"), "kept");
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.path / "out" / "two.png"));

    // A texture file that a tile's picture would be written over stays as it was.
    const std::string text = texture_text({{"self", {{0, 0, 3, 3, 15, LINE}}}});
    // The texture file is deliberately named self.png and lies in the output folder, so the
    // picture of its tile self would have the same path.
    const std::filesystem::path self = scratch.put("self.png", text);
    const VerbProgramRun over =
        run_tilewright("render " + shell_word(self) + " --all -o " + shell_word(scratch.path));
    EXPECT_EQ(over.status, 1) << over.both();
    EXPECT_EQ(scratch.bytes("self.png"), text);
}

TEST(RenderProgram, AnOldFileIsDrawnInItsUpgradedColoursAndLeftAsItIs) {
    ScratchFolder scratch;
    const std::string old = read_file(fixture("old14.tex")).value();
    const std::filesystem::path tex = scratch.put("old.tex", old);
    const VerbProgramRun run = run_tilewright("render " + shell_word(tex) + " --all -o " +
                                              shell_word(scratch.path / "out"));
    ASSERT_EQ(run.status, 0) << run.both();
    EXPECT_NE(run.err.find("earlier version"), std::string::npos) << run.err;
    // The upgrade takes place in memory only; the file on disk keeps its old bytes.
    EXPECT_EQ(scratch.bytes("old.tex"), old);
    EXPECT_EQ(files_under(scratch.path),
              (std::set<std::string>{"old.tex", "out/brick_wall.png", "out/empty.png"}));
    const std::optional<PalettePicture> wall =
        read_palette_png(scratch.path / "out/brick_wall.png");
    ASSERT_TRUE(wall);
    // The expected colours come from a second fixture that holds the upgraded form of the same
    // file.
    EXPECT_EQ(wall->palette, palette_channels(fixture("old14_upgraded.tex")));
    EXPECT_EQ(wall->width, 32);
    EXPECT_EQ(wall->height, 6);  // the circle of radius 2 round (3, 3) reaches row 5
    EXPECT_EQ(wall->at(0, 0), 4);
    // A tile without actions is one pixel of colour 0.
    const std::optional<PalettePicture> empty = read_palette_png(scratch.path / "out/empty.png");
    ASSERT_TRUE(empty);
    // A picture cannot have a width or height of 0, so an empty tile needs this smallest size.
    EXPECT_EQ(empty->width, 1);
    EXPECT_EQ(empty->height, 1);
    EXPECT_EQ(empty->at(0, 0), 0);
}

TEST(RenderProgram, EveryVerbHasItsHelp) {
    // The loop holds each verb to a usage line with its own name and an example, so a new verb
    // should be added to this list.
    for (const char* verb : {"render", "sheet", "palette", "info", "check"}) {
        const VerbProgramRun run = run_tilewright(std::string(verb) + " --help");
        EXPECT_EQ(run.status, 0) << verb;
        EXPECT_NE(run.out.find(std::string("Usage: tilewright ") + verb), std::string::npos)
            << run.both();
        EXPECT_NE(run.out.find("Example:"), std::string::npos) << run.both();
    }
    // Without a verb, --help describes the whole program, so it must name a verb as well as an
    // option of the editor.
    const VerbProgramRun editor = run_tilewright("--help");
    EXPECT_NE(editor.out.find("render"), std::string::npos) << editor.out;
    EXPECT_NE(editor.out.find("--script"), std::string::npos) << editor.out;
}
