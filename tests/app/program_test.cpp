/*
 * The tests run the program through run_program with command lines a user might type and check its
 * exit status and its output. Most first enter a scratch folder and put their input files there,
 * because the arguments name files relative to it. Status 2 is expected for a wrong command line
 * or script line, 1 for a folder that cannot be opened and 0 for a run that ended by itself. Where
 * the folder's listing is compared, it shows which files a run made.
 */
#include <algorithm>

#include "app/app_support.h"

// The program's command line, run as a user runs it.

TEST(Program, BadCommandLinesSayTheLineThatIsWrongAndExitWith2) {
    ScratchFolder scratch;
    scratch.enter();
    // A valid script, and the only file the folder may hold at the end.
    scratch.put("ok.script", "frames 1\n");
    struct Case {
        const char* what;
        std::string arguments;
        std::string says;
    };
    const std::vector<Case> cases{
        {"an unknown option", "--bogus new.tex",
         "The following argument was not expected: --bogus"},
        {"a missing value", "--scale", "--scale: 1 required"},
        {"headless without a script", "--headless new.tex",
         "--headless: needs --script: a headless run could never end"},
        {"a scale of no number", "--scale x new.tex", "--scale: Value x not in range 1 to 16"},
    };
    // The search for the error text may match only at position 0, so nothing may be printed before
    // it.
    for (const Case& c : cases) {
        const CommandRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, 2) << c.what << "\n" << run.output;
        // The one line that is wrong and where the help is; not the whole help.
        EXPECT_EQ(run.output.rfind("tilewright: " + c.says, 0), 0u) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find("\nRun with --help for more information.\n"), std::string::npos)
            << c.what << "\n"
            << run.output;
        EXPECT_EQ(run.output.find("Usage"), std::string::npos) << c.what << "\n" << run.output;
        // One newline ends the error and one ends the hint about --help, so a third line of any
        // kind fails.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << c.what << "\n"
                                                                             << run.output;
    }
    // All four runs share the folder: none may leave new.tex or tile.ini behind.
    EXPECT_EQ(scratch.listing(), "ok.script ");
}

TEST(Program, HelpAndVersion) {
    const CommandRun help = run_program("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script"), std::string::npos);
    const CommandRun version = run_program("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("tilewright"), std::string::npos);
}

TEST(Program, ABadScriptLineIsReportedWithItsLineNumber) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("bad.script", "# a comment\nframes 2\nmove 10\n");
    const CommandRun run = run_program("--headless --script bad.script new.tex");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(":3"), std::string::npos) << run.output;
    // No new.tex: a bad script stops the run before the texture file is made.
    EXPECT_EQ(scratch.listing(), "bad.script ");
}

TEST(Program, AHeadlessRunPlaysItsScriptAndEnds) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("s.script", "key Escape\nframes 5\nkey n\nframes 5\n");
    const CommandRun run = run_program("--headless --script s.script new.tex");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(scratch.listing(), "new.tex s.script tile.ini ");
}

TEST(Program, TheEditorsMessagesQuoteNamesAndContentInTheSafeForm) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("s.script", "frames 2\n");
    // Printed raw, ESC [2J would clear the user's terminal.
    scratch.put("bad.script", "frames 1\njump\x1b[2J\n");
    // Bytes that are no UTF-8 where a number should be.
    scratch.put("binary.tex", "\xff\xfe\x9b\n");
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        std::string says;
    };
    // The doubled backslashes expect the escape spelled out as visible characters. The unreadable
    // texture file still gives status 0: it is reported, and the run plays on to its end.
    const Case cases[] = {
        {"a folder that is not there", "--headless --script s.script 'no\x1b[2Jdir/x.tex'", 1,
         "tilewright: cannot open the folder no\\x1b[2Jdir/: "},
        {"a bad script line", "--headless --script bad.script new.tex", 2, "jump\\x1b[2J"},
        {"a texture file that cannot be read", "--headless --script s.script binary.tex", 0,
         "found \"\\xff\\xfe\\x9b\""},
    };
    for (const Case& c : cases) {
        const CommandRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
        // None of these bytes may reach the output raw, wherever it quotes the input.
        for (const char raw : {'\x1b', '\xff', '\x9b'}) {
            EXPECT_EQ(run.output.find(raw), std::string::npos) << c.what << "\n" << run.output;
        }
    }
}
