#include <nlohmann/json.hpp>

#include "program_support.h"

// What the program says about its command line and what it quotes from files,
// run as a user runs it.

namespace {

constexpr float LINE = 0;

}  // namespace

TEST(CommandLineProgram, AMistypedVerbIsRefusedBeforeAnythingIsWritten) {
    ScratchFolder scratch;
    scratch.enter();
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"rendr x.tex", "unknown command 'rendr'; did you mean 'render'?"},
        {"rendr", "unknown command 'rendr'; did you mean 'render'?"},
        {"shet -o s.png x.tex", "unknown command 'shet'; did you mean 'sheet'?"},
        {"plaette x.tex", "unknown command 'plaette'; did you mean 'palette'?"},  // a swap
        {"Info x.tex --json", "unknown command 'Info'; did you mean 'info'?"},
        {"chek x.tex", "unknown command 'chek'; did you mean 'check'?"},
        {"--headless --script s.script rendre", "unknown command 'rendre'; did you mean 'render'?"},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.both();
        EXPECT_EQ(run.err.rfind(std::string("tilewright: ") + c.says + "\n", 0), 0u)
            << c.arguments << "\n"
            << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
    // No texture file and no settings file were made of them.
    EXPECT_EQ(scratch.listing(), "");
}

TEST(CommandLineProgram, ANameLikeAVerbIsStillAFileAsAPathAsATexNameOrWhenItIsThere) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("s.script", "frames 1\n");
    const std::string door = read_file(fixture("door.tex")).value();
    scratch.put("chek", door);
    struct Case {
        const char* argument;
        const char* file;  // the texture file the editor opened or made
    };
    const Case cases[] = {
        {"./rendr", "rendr"},
        {"rendr.tex", "rendr.tex"},
        {"chek", "chek"},    // a file of that name is there
        {"house", "house"},  // more than two edits from every verb
    };
    for (const Case& c : cases) {
        const VerbProgramRun run =
            run_tilewright(std::string("--headless --script s.script ") + c.argument);
        EXPECT_EQ(run.status, 0) << c.argument << "\n" << run.both();
        EXPECT_TRUE(std::filesystem::is_regular_file(scratch.path / c.file)) << c.argument;
        EXPECT_EQ(read_file(scratch.path / "tile.ini").value_or(""), std::string(c.file) + "\r\n")
            << c.argument;
    }
    EXPECT_EQ(scratch.bytes("chek"), door);
}

TEST(CommandLineProgram, AUsageErrorIsTheLineThatIsWrongAndAPointerToTheHelp) {
    const std::string door = shell_word(fixture("door.tex"));
    struct Case {
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {"render " + door + " --all --scale 0",
         "tilewright render: --scale: Value 0 not in range 1 to 64\n"},
        {"info", "tilewright info: file is required\n"},
        {"check " + door + " --bogus",
         "tilewright check: The following argument was not expected: --bogus\n"},
        // An argument quoted from the command line is in the safe form too.
        {"info " + door + " '\x1b[31mred'",
         "tilewright info: The following argument was not expected: \\x1b[31mred\n"},
        {"--scale 0 info " + door, "tilewright: --scale: Value 0 not in range 1 to 16\n"},
        {"--scale 2 info " + door,
         "tilewright info: the editor's options and texture file do not go with a verb\n"},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.both();
        EXPECT_EQ(run.err, c.err + "Run with --help for more information.\n") << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
    }
}

TEST(CommandLineProgram, NamesAndContentFromFilesArePrintedInTheSafeForm) {
    ScratchFolder scratch;
    // A picture's bytes named as a texture file: control bytes, bytes that are
    // no UTF-8 and a C1 control (CSI) in UTF-8's form.
    scratch.put("picture.bmp", std::string("BM\x1b[31m\0\x01\xff\xc2\x9b", 12));
    const VerbProgramRun picture =
        run_tilewright("check " + shell_word(scratch.path / "picture.bmp"));
    EXPECT_EQ(picture.status, 1) << picture.both();
    EXPECT_NE(picture.err.find("\\xff\\xc2\\x9b\""), std::string::npos) << picture.err;

    // Tile names that would drive the terminal, one that is no UTF-8, one that is.
    const std::filesystem::path tex =
        scratch.put("names.tex", texture_text({{"\x1b]0;title\x07", {{0, 0, 3, 3, 15, LINE}}},
                                               {"caf\xe9", {}},
                                               {"caf\xc3\xa9", {}}}));
    const VerbProgramRun info = run_tilewright("info " + shell_word(tex));
    ASSERT_EQ(info.status, 0) << info.both();
    EXPECT_EQ(info.out.rfind("0 \"\\x1b]0;title\\x07\": lines 1,", 0), 0u) << info.out;
    EXPECT_NE(info.out.find("\n1 \"caf\\xe9\": "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("\n2 \"caf\xc3\xa9\": "), std::string::npos) << info.out;
    // As JSON the names are JSON's escapes, and a name that is no UTF-8 does not stop it.
    const VerbProgramRun json = run_tilewright("info --json " + shell_word(tex));
    ASSERT_EQ(json.status, 0) << json.both();
    const nlohmann::json tiles = nlohmann::json::parse(json.out).at("tiles");
    EXPECT_EQ(tiles.at(0).at("name"), "\x1b]0;title\x07");
    EXPECT_EQ(tiles.at(1).at("name"), "caf\xef\xbf\xbd");
    EXPECT_EQ(tiles.at(2).at("name"), "caf\xc3\xa9");

    // Names from the command line, in results and in errors.
    const std::string odd = "odd\x1b[2J\n";
    const std::string shown = "odd\\x1b[2J\\x0a";
    struct Case {
        std::string arguments;
        std::string out;  // found in standard output
        std::string err;  // found in standard error
    };
    const Case cases[] = {
        {"check " + shell_word(scratch.path / (odd + ".tex")), "", shown + ".tex: no such file"},
        {"render " + shell_word(tex) + " --tile " + shell_word(odd), "",
         "no tile is named \"" + shown + "\""},
        {"render " + shell_word(tex) + " --tile caf\xc3\xa9 -o " + shell_word(scratch.path / odd),
         shown + "/caf_-2.png 1x1", ""},
        {"sheet " + shell_word(tex) + " -o " + shell_word(scratch.path / (odd + ".png")),
         shown + ".png ", ""},
        {"palette " + shell_word(tex) + " --gpl " + shell_word(scratch.path / (odd + ".gpl")),
         shown + ".gpl 256 colours", ""},
    };
    for (const Case& c : cases) {
        const VerbProgramRun run = run_tilewright(c.arguments);
        EXPECT_NE(run.out.find(c.out), std::string::npos) << c.arguments << "\n" << run.both();
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.both();
        EXPECT_EQ(run.both().find(odd), std::string::npos) << c.arguments << "\n" << run.both();
    }
}
