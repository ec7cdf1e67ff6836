/*
 * Runs the verbs that make files in scratch folders and looks at what they leave there. The first
 * test plants symbolic links where the outputs go, and the second gives names with backslashes and
 * expects folders. Each test works through a table of cases in one folder, so a later case finds
 * the files of the earlier ones.
 */
#include <sys/stat.h>

#include "program_support.h"

// The files the verbs make, run as a user runs them: never written through a
// link planted at their names.

namespace fs = std::filesystem;

namespace {

constexpr float LINE = 0;

// Six numbers make an action, the fifth being its colour and the sixth its kind: door is a line
// from (0, 5) to (10, 0) in colour 15.
const std::string TWO_TILES =
    texture_text({{"door", {{0, 5, 10, 0, 15, LINE}}}, {"post", {{0, 0, 0, 9, 4, LINE}}}});

}  // namespace

TEST(OutputFilesProgram, ALinkAtAnOutputsNameIsReplacedAndItsTargetLeftAlone) {
    ScratchFolder scratch;
    const fs::path tex = scratch.put("two.tex", TWO_TILES);
    const fs::path victim = scratch.put("victim.txt", "not yours\n");
    struct Case {
        const char* what;
        std::vector<std::string> links;  // names planted as links to the victim
        std::string arguments;
    };
    const Case cases[] = {
        {"sheet's picture and atlas",
         {"sheet.png", "sheet.json"},
         "sheet " + shell_word(tex) + " -o " + shell_word(scratch.path / "sheet.png")},
        {"palette",
         {"two.gpl"},
         "palette " + shell_word(tex) + " --gpl " + shell_word(scratch.path / "two.gpl")},
    };
    for (const Case& c : cases) {
        // The sheet verb is given sheet.png alone and puts sheet.json beside it, so both names
        // need a link.
        for (const std::string& name : c.links) fs::create_symlink(victim, scratch.path / name);
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.both();
        EXPECT_EQ(scratch.bytes("victim.txt"), "not yours\n") << c.what;
        for (const std::string& name : c.links) {
            // symlink_status does not follow links. A link still in place would show as a link
            // here, where plain status would report the regular file it points to.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(scratch.path / name)))
                << c.what << ": " << name;
            EXPECT_GT(fs::file_size(scratch.path / name), 0u) << c.what << ": " << name;
        }
    }
    EXPECT_EQ(scratch.bytes("two.gpl").rfind("GIMP Palette\n", 0), 0u);
    EXPECT_NE(scratch.bytes("sheet.json").find("\"door\""), std::string::npos);
}

TEST(OutputFilesProgram, EveryFileNameReadsABackslashAsAFolderSeparator) {
    ScratchFolder scratch;
    scratch.put("art/two.tex", TWO_TILES);
    const std::string in_folder = "cd " + shell_word(scratch.path) + " && ";
    struct Case {
        const char* what;
        std::string arguments;
        std::vector<std::string> made;
    };
    // The single quotes keep the shell from taking the backslash, so the program itself receives
    // art\two.tex.
    const Case cases[] = {
        {"render",
         R"(render 'art\two.tex' --all -o 'out\tiles')",
         {"out/tiles/door.png", "out/tiles/post.png"}},
        {"sheet", R"(sheet 'art\two.tex' -o 'out\sheet.png')", {"out/sheet.png", "out/sheet.json"}},
        {"palette", R"(palette 'art\two.tex' --gpl 'art\two.gpl')", {"art/two.gpl"}},
        {"info", R"(info 'art\two.tex')", {}},
        {"check", R"(check 'art\two.tex' 'art\two.tex')", {}},
    };
    for (const Case& c : cases) {
        // The shell is needed for the cd, so the run is given its time limit here.
        const CommandRun run = run_command(in_folder + "timeout -k 5 120 '" + TILEWRIGHT_EXE +
                                           "' " + c.arguments + " </dev/null");
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.output;
        if (run.status == 124) ADD_FAILURE() << "timed out waiting for: " << c.arguments;
        for (const std::string& name : c.made) {
            EXPECT_TRUE(fs::is_regular_file(scratch.path / name)) << c.what << ": " << name;
        }
    }
    // The names are relative to this folder, so a backslash kept as part of a name would leave an
    // entry such as out\sheet.png at this top level.
    for (const auto& entry : fs::directory_iterator(scratch.path)) {
        EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos)
            << "a name with a backslash was made: " << entry.path();
    }
}
