#include <map>
#include <random>

#include "program_support.h"

// render --all and sheet share their tiles out among threads: what they write
// and print is the same, byte for byte, for one job and for many.

namespace {

// Many tiles of every kind of action, a few names that make the same file name
// (so that the suffixes must come out in file order), drawn from a seed.
std::vector<TestTile> many_tiles(unsigned seed, int count) {
    std::mt19937 random(seed);
    const auto coordinate = [&random] { return static_cast<float>(random() % 90) - 10; };
    std::vector<TestTile> tiles;
    for (int t = 0; t < count; ++t) {
        TestTile tile;
        tile.name = t % 7 == 3 ? "same" : (t % 7 == 5 ? "Same" : "tile " + std::to_string(t));
        const int actions = 1 + static_cast<int>(random() % 12);
        for (int a = 0; a < actions; ++a) {
            const auto kind = static_cast<float>(random() % 4);
            const float colour = static_cast<float>(random() % 256);
            tile.actions.push_back({coordinate(), coordinate(), kind == 2 ? 9 : coordinate(),
                                    kind == 2 ? 0 : coordinate(), colour, kind});
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> contents_under(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : files_under(folder)) {
        contents[name] = read_file(folder / name).value_or("<unreadable>");
    }
    return contents;
}

}  // namespace

TEST(JobsProgram, RenderAndSheetWriteTheSameBytesForOneJobAndForMany) {
    constexpr unsigned SEED = 16;
    SCOPED_TRACE("seed " + std::to_string(SEED));
    ScratchFolder scratch;
    std::vector<TestTile> tiles = many_tiles(SEED, 400);
    const std::filesystem::path sheet_file = scratch.put("sheet.tex", texture_text(tiles));
    // One tile too large to be written: its problem is told in its place.
    tiles.insert(tiles.begin() + 200, TestTile{"huge", {{-20000, 0, 20000, 1, 3, 0}}});
    const std::filesystem::path render_file = scratch.put("many.tex", texture_text(tiles));

    std::vector<VerbProgramRun> renders;
    std::vector<std::map<std::string, std::string>> rendered;
    std::vector<std::map<std::string, std::string>> sheets;
    for (const int jobs : {1, 8}) {
        const std::string suffix = std::to_string(jobs);
        renders.push_back(run_tilewright("render " + shell_word(render_file) + " --all --jobs " +
                                         suffix + " -o " +
                                         shell_word(scratch.path / ("tiles-" + suffix))));
        rendered.push_back(contents_under(scratch.path / ("tiles-" + suffix)));
        const VerbProgramRun sheet =
            run_tilewright("sheet " + shell_word(sheet_file) + " --padding 1 --jobs " + suffix +
                           " -o " + shell_word(scratch.path / ("sheet-" + suffix) / "atlas.png"));
        ASSERT_EQ(sheet.status, 0) << sheet.both();
        sheets.push_back(contents_under(scratch.path / ("sheet-" + suffix)));
    }
    EXPECT_EQ(renders[0].status, 1);
    EXPECT_NE(renders[0].err.find("tile \"huge\" is not written"), std::string::npos)
        << renders[0].err;
    EXPECT_EQ(renders[1].status, renders[0].status);
    // The lines name each run's own folder.
    const auto as_first = [](std::string text) {
        for (std::size_t at = text.find("tiles-8"); at != std::string::npos;
             at = text.find("tiles-8", at)) {
            text.replace(at, 7, "tiles-1");
        }
        return text;
    };
    EXPECT_EQ(as_first(renders[1].out), renders[0].out);
    EXPECT_EQ(as_first(renders[1].err), renders[0].err);
    ASSERT_EQ(rendered[0].size(), 400u);
    EXPECT_EQ(rendered[0].count("Same-2.png"), 1u);
    EXPECT_TRUE(rendered[1] == rendered[0]) << "the files written differ between 1 and 8 jobs";
    ASSERT_EQ(sheets[0].size(), 2u);
    EXPECT_TRUE(sheets[1] == sheets[0]) << "the sheet or its atlas differs between 1 and 8 jobs";
}

TEST(JobsProgram, AStaleTemporaryInTheFolderIsRemovedAndNoneIsLeft) {
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.put("many.tex", texture_text(many_tiles(3, 40)));
    // What a killed writer leaves: one of our named temporaries, locked by no one.
    scratch.put("tiles/.tilewright-0123456789abcdef.tmp", "half a picture");
    const VerbProgramRun run = run_tilewright("render " + shell_word(file) + " --all -o " +
                                              shell_word(scratch.path / "tiles"));
    ASSERT_EQ(run.status, 0) << run.both();
    const std::set<std::string> names = files_under(scratch.path / "tiles");
    EXPECT_EQ(names.size(), 40u);
    for (const std::string& name : names) EXPECT_TRUE(name.ends_with(".png")) << name;
}

TEST(JobsProgram, JobsMustBeAWholeNumberOfAtLeastOne) {
    ScratchFolder scratch;
    for (const char* jobs : {"0", "-2", "many"}) {
        const VerbProgramRun run =
            run_tilewright("render " + shell_word(fixture("door.tex")) + " --all --jobs " + jobs +
                           " -o " + shell_word(scratch.path / "out"));
        EXPECT_EQ(run.status, 2) << jobs << ": " << run.both();
        EXPECT_NE(run.err.find("--jobs"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(scratch.path / "out")) << jobs;
    }
}
