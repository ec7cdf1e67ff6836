/*
 * The tests cover when --record is refused and which files a recording may be replayed on.
 * recording_of writes a recording's text directly, a header describing the texture file followed
 * by one frame, so no window is needed to make one. The replay test takes such recordings while
 * the folder is in a known state, then runs the program on the same or other files and compares
 * status and message. A refused run must leave the existing files as they were.
 */
#include "app/app_support.h"
#include "machine/recording_header.h"

// --record's command line, and a recording's replay on the files it is given.

namespace {

// A recording of one frame on the file as it is now.
std::string recording_of(const std::optional<std::filesystem::path>& texture) {
    RecordingHeader header;
    const std::string version(TILEWRIGHT_VERSION);
    header.version = version;
    header.scale = "2";
    // Describes the file as it is at this call, so a test must put the file in place, or leave it
    // absent, before asking for the recording.
    header.texture = starting_texture(texture);
    return recording_header_text(header) + "frames 1\n";
}

}  // namespace

TEST(Recording, IsRefusedWithAScriptHeadlessOrOverAnExistingFile) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("ok.script", "frames 1\n");
    scratch.put("old.script", "kept\n");
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        std::string says;
    };
    // Options that exclude each other are a wrong command line, status 2; a recording file that
    // already exists is found by a well-formed command and gives 1.
    const Case cases[] = {
        {"with a script", "--record r.script --script ok.script new.tex", 2,
         "--script excludes --record"},
        {"headless", "--headless --record r.script new.tex", 2,
         "--record: records a session in a window, not a headless run"},
        {"over a file", "--record old.script new.tex", 1,
         "cannot record into old.script: it exists already"},
    };
    for (const Case& c : cases) {
        const CommandRun run = run_program(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
    }
    // Neither r.script nor new.tex: each refusal comes before a file is made.
    EXPECT_EQ(scratch.listing(), "ok.script old.script ");
    EXPECT_EQ(read_file(scratch.path / "old.script"), "kept\n");
}

TEST(Recording, IsPlayedOnlyOnTheFileItStartedOn) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("house.tex",
                read_file(std::filesystem::path(TILEWRIGHT_DATA_DIR) / "demo.tex").value());
    // Three starting states: house.tex with its content, new.tex while it does not exist yet, and
    // no file named at all.
    scratch.put("on-house.script", recording_of(scratch.path / "house.tex"));
    scratch.put("on-new.script", recording_of(scratch.path / "new.tex"));
    scratch.put("on-none.script", recording_of(std::nullopt));
    scratch.put("other.tex", "TILES\r\n");
    struct Case {
        const char* what;
        std::string arguments;
        int status;
        std::string says;
    };
    // The content decides, not the name: house2.tex holds the same bytes as house.tex, so it plays
    // with only a remark about the name, while other.tex is refused.
    const Case cases[] = {
        {"the same file", "on-house.script house.tex", 0, ""},
        {"a copy of it by another name", "on-house.script copy/house2.tex", 0,
         "its name may show differently"},
        {"another file", "on-house.script other.tex", 2,
         "the recording started on house.tex (fnv1a64 "},
        {"a file that was made", "on-new.script house.tex", 2,
         "the recording started on new.tex not yet there, this run on house.tex"},
        {"none named, one given", "on-none.script house.tex", 2,
         "the recording started on no texture file named"},
    };
    // Copied before the first run, so the copy has the very bytes the recording was made on.
    std::filesystem::create_directory(scratch.path / "copy");
    std::filesystem::copy_file(scratch.path / "house.tex", scratch.path / "copy/house2.tex");
    for (const Case& c : cases) {
        std::string arguments = "--headless --script ";
        arguments += c.arguments;
        const CommandRun run = run_program(arguments);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output;
        // Only a refused replay has to tell the user how to go on.
        if (c.status == 2) {
            EXPECT_NE(run.output.find("play it on a copy of the files it started on"),
                      std::string::npos)
                << run.output;
        }
    }
    // The refused run must not have written to the file it was given.
    EXPECT_EQ(read_file(scratch.path / "other.tex"), "TILES\r\n");
}
