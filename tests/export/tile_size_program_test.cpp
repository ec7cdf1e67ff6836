/*
 * Runs the program on tiny textures in a scratch folder and checks the pictures it writes pixel by
 * pixel, along with exit statuses and messages. The tiles are small enough that an expected
 * picture can be spelled out as rows of characters. Plain renders go through one helper that
 * writes out/bar.png and reads it back at once, so a test can hold several results although they
 * share a file name. Sheets and refused arguments are run directly, since they need another output
 * file or another status.
 */
#include <nlohmann/json.hpp>

#include "program_support.h"

// tilewright render and sheet with --size, --wrap and --repeat, run as a user
// runs them.

namespace {

constexpr float LINE = 0, BOX = 1;

// The picture's rows, '.' for index 0 and the index's last digit otherwise.
std::string rows_of(const PalettePicture& picture) {
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Index 10 prints as '0' and index 12 as '2', so '.' alone marks index 0. The colours
            // used below are under 10 and print as themselves.
            const int index = picture.at(x, y);
            rows += index == 0 ? '.' : static_cast<char>('0' + index % 10);
        }
        rows += '\n';
    }
    return rows;
}

// A bar of colour 5 six pixels wide from (0, 0) and a line of colour 3 down
// from (1, 1) to (1, 3): a 6x4 picture.
std::string bar_tile() {
    // The line starts in row 1, so it meets the bar only when wrapping moves it there.
    return texture_text({{"bar", {{0, 0, 5, 0, 5, BOX}, {1, 1, 1, 3, 3, LINE}}}});
}

// A call replaces the out/bar.png of the call before. A nonzero status is reported without
// stopping, so the caller must test the optional before using the picture. When said is given, it
// receives standard output.
std::optional<PalettePicture> rendered(const ScratchFolder& scratch, const std::string& options,
                                       std::string* said = nullptr) {
    const VerbProgramRun run =
        run_tilewright("render " + shell_word(scratch.path / "bar.tex") + " --all -o " +
                       shell_word(scratch.path / "out") + " " + options);
    EXPECT_EQ(run.status, 0) << options << "\n" << run.both();
    if (said != nullptr) *said = run.out;
    return read_palette_png(scratch.path / "out/bar.png");
}

}  // namespace

TEST(TileSizeProgram, ASizeCutsOrPadsThePictureFromItsTopLeft) {
    ScratchFolder scratch;
    scratch.put("bar.tex", bar_tile());
    struct Case {
        const char* options;
        const char* rows;
    };
    // At 4x2 the bar keeps columns 0 to 3 and the line keeps only its pixel at (1, 1). 3x6 cuts
    // the width and adds two rows at once.
    const Case cases[] = {
        {"", "555555\n.3....\n.3....\n.3....\n"},
        {"--size 4x2", "5555\n.3..\n"},
        {"--size 8x5", "555555..\n.3......\n.3......\n.3......\n........\n"},
        // Padding takes the transparent index, so that it stays see-through.
        {"--size 7x2 --transparent 7", "5555557\n.3....7\n"},
        {"--size 3x6", "555\n.3.\n.3.\n.3.\n...\n...\n"},
    };
    for (const Case& c : cases) {
        const std::optional<PalettePicture> picture = rendered(scratch, c.options);
        ASSERT_TRUE(picture) << c.options;
        EXPECT_EQ(rows_of(*picture), c.rows) << c.options;
    }
    std::string said;
    // The size counts pixels before scaling: 8x5 at scale 2 becomes 16x10.
    rendered(scratch, "--size 8x5 --scale 2", &said);
    EXPECT_NE(said.find("bar.png 16x10"), std::string::npos) << said;
}

TEST(TileSizeProgram, WrappedWhatCrossesAnEdgeComesBackAtTheOppositeOne) {
    ScratchFolder scratch;
    scratch.put("bar.tex", bar_tile());
    // At 4x3 the bar's last two pixels come back on the left of row 0, and the
    // line's last pixel (row 3) at the top.
    std::optional<PalettePicture> picture = rendered(scratch, "--size 4x3 --wrap");
    ASSERT_TRUE(picture);
    // The line's pixel (1, 3) lands on (1, 0), where the bar already is. The 3 in 5355 shows that
    // the later shape is drawn over the earlier one.
    EXPECT_EQ(rows_of(*picture), "5355\n.3..\n.3..\n");
    // A tile that fits is the same wrapped or not.
    const std::optional<PalettePicture> fits = rendered(scratch, "--size 6x4 --wrap");
    const std::optional<PalettePicture> cut = rendered(scratch, "--size 6x4");
    ASSERT_TRUE(fits && cut);
    EXPECT_EQ(fits->indices, cut->indices);
}

TEST(TileSizeProgram, ARepeatedWrappedPictureEqualsItselfShiftedByThePeriod) {
    ScratchFolder scratch;
    scratch.put("bar.tex", bar_tile());
    std::string said;
    // 5x3 is smaller than the 6x4 tile both ways, so the single period already holds wrapped
    // pixels from both directions.
    const std::optional<PalettePicture> one = rendered(scratch, "--size 5x3 --wrap");
    const std::optional<PalettePicture> many =
        rendered(scratch, "--size 5x3 --wrap --repeat 3x2", &said);
    ASSERT_TRUE(one && many);
    EXPECT_NE(said.find("bar.png 15x6"), std::string::npos) << said;
    // A wrong size stops the test here, before the loop could read outside the picture. In the
    // loop, pixel (7, 4) must equal (2, 1) of the single period.
    ASSERT_EQ(many->width, 15);
    ASSERT_EQ(many->height, 6);
    for (int y = 0; y < many->height; ++y) {
        for (int x = 0; x < many->width; ++x) {
            ASSERT_EQ(many->at(x, y), one->at(x % 5, y % 3)) << x << ' ' << y;
        }
    }
}

TEST(TileSizeProgram, ASizeThatIsNoSizeIsAUsageError) {
    ScratchFolder scratch;
    const std::string bar = shell_word(scratch.put("bar.tex", bar_tile()));
    const std::string out = " -o " + shell_word(scratch.path / "out");
    struct Case {
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"render " + bar + " --all --size 0x4" + out, "--size: expected two whole numbers"},
        {"render " + bar + " --all --size 64" + out, "--size: expected two whole numbers"},
        {"render " + bar + " --all --repeat 2x-1" + out, "--repeat: expected two whole numbers"},
        {"render " + bar + " --all --wrap" + out, "--wrap requires --size"},
        {"sheet " + bar + " --wrap -o " + shell_word(scratch.path / "s.png"),
         "--wrap requires --size"},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.both();
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.both();
    }
    // Too large a repeat is told as the picture's size, and nothing is written.
    const VerbProgramRun huge =
        run_tilewright("render " + bar + " --all --size 64x64 --repeat " + "1000x1000" + out);
    // 64 pixels repeated 1000 times make 64000 a side. The arguments are well formed, so the
    // status is 1 and not the 2 of a usage error.
    EXPECT_EQ(huge.status, 1) << huge.both();
    EXPECT_NE(huge.err.find("more than the 32768 pixels a side"), std::string::npos) << huge.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "out/bar.png"));
}

TEST(TileSizeProgram, ASheetOfSizedTilesHasEveryFrameAtThatSize) {
    ScratchFolder scratch;
    const std::filesystem::path tex = scratch.put(
        "two.tex",
        texture_text({{"bar", {{0, 0, 5, 0, 5, BOX}}}, {"dot", {{0, 0, 0, 0, 2, LINE}}}}));
    const VerbProgramRun run =
        run_tilewright("sheet " + shell_word(tex) + " -o " + shell_word(scratch.path / "s.png") +
                       " --columns 2 --size 4x2 --wrap");
    ASSERT_EQ(run.status, 0) << run.both();
    const std::optional<PalettePicture> sheet = read_palette_png(scratch.path / "s.png");
    ASSERT_TRUE(sheet);
    // The 6x1 bar wraps its last two pixels onto its own first two, and the 1x1 dot is padded.
    // Both get an empty second row.
    EXPECT_EQ(rows_of(*sheet), "55552...\n........\n");
    // The atlas lies beside s.png under the same stem. If it is absent, parsing the empty text
    // throws and the test fails.
    const nlohmann::json atlas =
        nlohmann::json::parse(read_file(scratch.path / "s.json").value_or(""));
    for (const char* name : {"bar", "dot"}) {
        EXPECT_EQ(atlas.at("frames").at(name).at("frame").at("w"), 4) << name;
        EXPECT_EQ(atlas.at("frames").at(name).at("frame").at("h"), 2) << name;
    }
}
