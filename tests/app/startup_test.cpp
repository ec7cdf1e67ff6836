/*
 * Judges start-up by its exit status, the text it prints and what the folder holds afterwards.
 * Tests that need no special rights run an Editor in this process and capture standard error;
 * those about permissions start the program as another user, since permission bits do not hold
 * back a superuser. quit_saving_as_user prepares a folder for such a run, takes the rights away
 * last and gives them back afterwards. Its screenshot goes to a second folder that stays writable,
 * and whether it exists tells if the editor outlived its attempt to save.
 */
#include <sys/stat.h>

#include "app/app_support.h"

// Start-up with names and files a user may meet: nothing is written before the
// screen is open, names that can never be texture files are refused with their
// reason, and files and settings the user may only read are read.

namespace {

namespace fs = std::filesystem;

// Takes the place of the display's open function; the text it returns is the reason for the
// failure and must turn up in the error message.
std::string no_screen(void*) {
    return "no screen here";
}

// A script that lets the editor start, shows it, and ends the run unsaved.
constexpr const char* LOOK_AND_LEAVE = "frames 3\nshot shot.png\n";

// Makes the folder one that the user without rights may write in.
void open_to_all(const fs::path& folder) {
    // Replaces the permissions instead of adding to them. The folder belongs to the user running
    // the tests, so the other user could otherwise be unable to create files in it.
    fs::permissions(folder, fs::perms::all);
}

// The editor run as a user on the texture file NAME, holding CONTENT, with the
// file's and the folder's permissions given (tile.ini names it): it is asked to
// quit with "yes", and then, should it still run, shoots the screen into SHOTS.
CommandRun quit_saving_as_user(ScratchFolder& scratch, const ScratchFolder& shots,
                               const std::string& name, const std::string& content, fs::perms file,
                               fs::perms folder) {
    open_to_all(shots.path);
    scratch.enter();
    open_to_all(scratch.path);
    // The program gets no file name on its command line below, so this entry is what makes it open
    // NAME.
    scratch.put("tile.ini", name + "\r\n");
    scratch.put(name, content);
    // Escape brings up the question and y answers it. After a successful save the editor ends
    // before it reaches the shot, so shot.png appears only if the editor is still running.
    scratch.put("save.script", "frames 3\nkey Escape\nframes 3\nkey y\nframes 3\nshot " +
                                   (shots.path / "shot.png").string() + "\n");
    fs::permissions(scratch.path / name, file);
    // The settings stay writable, so that a complaint in the output can only concern the texture
    // file.
    fs::permissions(scratch.path / "tile.ini", fs::perms::all);
    // Comes after all the files are in place, because a folder without write permission takes no
    // new ones.
    fs::permissions(scratch.path, folder);
    const CommandRun run = run_program_as_user("--headless --script save.script");
    // Opened again because files cannot be removed from a folder that may not be written.
    fs::permissions(scratch.path, fs::perms::all);
    return run;
}

}  // namespace

TEST(Startup, WithoutAScreenNothingIsWritten) {
    ScratchFolder scratch;
    scratch.enter();
    Editor editor;
    editor.kit.display.open = no_screen;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_editor(editor, std::string("foo.tex")), 1);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("no screen here"), std::string::npos) << message;
    EXPECT_EQ(scratch.listing(), "") << "tile.ini is written only once the screen is open";
}

TEST(Startup, NamesThatCanNeverBeTextureFilesAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* argument;
        const char* reason;
    };
    // "sub\\" is an existing folder, while "castle\\" does not exist and is refused for its ending
    // alone. Unlike a name typed in the menu, "sub" is tested as it stands, not as sub.tex.
    const Case cases[] = {
        {"sub", "sub: is a folder"},
        {"sub\\", "sub\\: is a folder"},
        {"castle\\", "castle\\: is a folder name"},
        {"pipe.tex", "pipe.tex: is not a regular file"},
        {"/dev/null", "/dev/null: is not a regular file"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        fs::create_directory("sub");
        // Opening a pipe to read waits for a writer, so a program that opened it before checking
        // its kind would hang here.
        ASSERT_EQ(::mkfifo("pipe.tex", 0644), 0);
        Editor editor;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_script(editor, LOOK_AND_LEAVE, std::string(c.argument)), 1) << c.argument;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // One line break means one message: the refusal is not followed by further complaints.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // The script would have left shot.png had the editor started, so this also shows that no
        // session ran.
        EXPECT_EQ(scratch.listing(), "pipe.tex sub ") << c.argument << ": nothing written";
    }
}

TEST(Startup, AFileThatCannotBeReadSaysWhy) {
    ScratchFolder scratch;
    scratch.enter();
    // With the folder open to everyone, only the file's own permissions can cause the failure.
    open_to_all(scratch.path);
    scratch.put("secret.tex", " .7 \r\n .2 \r\n");
    fs::permissions(scratch.path / "secret.tex", fs::perms::none);
    scratch.put("none.script", "frames 1\n");
    const CommandRun run = run_program_as_user("--headless --script none.script secret.tex");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("secret.tex: cannot be read: Permission denied"), std::string::npos)
        << run.output;
    // The folder would have allowed a tile.ini, so its absence shows that an unreadable file's
    // name is not remembered.
    EXPECT_EQ(scratch.listing(), "none.script secret.tex ");
}

TEST(Startup, ReadOnlySettingsAreReadAndAFailedUpdateIsOnlyReported) {
    ScratchFolder scratch;
    scratch.enter();
    open_to_all(scratch.path);
    scratch.put("look.script", LOOK_AND_LEAVE);
    scratch.put("wall.tex", " .7 \r\n 0  0  0  0 \r\n .2 \r\n");
    scratch.put("tile.ini", "wall.tex\r\n");
    fs::permissions(scratch.path / "tile.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // No name is given, so wall.tex has to come from the settings. The name to remember is the one
    // already there, and settings that are merely read-only must cause no message.
    const CommandRun remembered = run_program_as_user("--headless --script look.script");
    EXPECT_EQ(remembered.status, 0) << remembered.output;
    EXPECT_EQ(remembered.output, "") << "the remembered file opens";
    EXPECT_TRUE(fs::exists("shot.png"));

    // Another name would have to be stored, which the permissions forbid. The run must mention
    // tile.ini, yet still end with status 0.
    const CommandRun named = run_program_as_user("--headless --script look.script other.tex");
    EXPECT_EQ(named.status, 0) << named.output;
    EXPECT_NE(named.output.find("tile.ini"), std::string::npos) << named.output;
    EXPECT_EQ(scratch.bytes("tile.ini"), "wall.tex\r\n");
    EXPECT_TRUE(fs::exists("other.tex")) << "the editor went on with the file named";
}

TEST(Startup, AFileThatCannotBeWrittenOpensForViewingAndItsSaveIsReported) {
    struct Case {
        const char* what;
        fs::perms file;
        fs::perms folder;
    };
    const fs::perms read_only =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // In the first case the folder would allow the file to be replaced, so the file's own
    // permissions must be respected. In the second the file may be written but nothing can be
    // created beside it. That folder keeps its execute bits, without which the names in it could
    // not be reached.
    const Case cases[] = {
        {"a read-only file", read_only, fs::perms::all},
        {"a read-only folder", fs::perms::all,
         read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec},
    };
    const std::string content =
        " .7 \r\n" + read_file(fs::path(TILEWRIGHT_DATA_DIR) / "pal256.pal").value_or("") +
        " .2 \r\n";
    for (const Case& c : cases) {
        ScratchFolder shots;  // where the user may write the screenshot
        ScratchFolder scratch;
        const CommandRun run =
            quit_saving_as_user(scratch, shots, "view.tex", content, c.file, c.folder);
        // A failed save is reported, but does not change the exit status.
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find("view.tex"), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(scratch.bytes("view.tex"), content) << c.what;
        const auto shot = read_png(shots.path / "shot.png");
        ASSERT_TRUE(shot) << c.what << ": the editor stayed open after the failed save";
        bool message = false;  // colour 8 of the default palette on the notice's rows
        // One pixel is enough, so both loops stop at the first hit; only the red channel is
        // compared.
        for (int y = 40; y < 56 && !message; ++y) {
            for (int x = 32; x < 296 && !message; ++x) message = shot->at(x, y)[0] == 0x55;
        }
        EXPECT_TRUE(message) << c.what << ": the failure is shown on the screen";
    }
}

TEST(Startup, AnOldFileThatCannotBeUpgradedOnDiskOpensUpgradedForViewingAndIsNotSaved) {
    struct Case {
        const char* what;
        fs::perms file;
        fs::perms folder;
        bool upgraded_on_disk;
    };
    const fs::perms read_only =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms passable =
        read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The last case is the counterpart: the same old file with nothing in the way is upgraded and
    // saved without a word.
    const Case cases[] = {
        {"a read-only file", read_only, fs::perms::all, false},
        {"a read-only folder", fs::perms::all, passable, false},
        {"a file that may be written", fs::perms::all, fs::perms::all, true},
    };
    const fs::path fixtures(TILEWRIGHT_FIXTURES);
    // The substitute text makes a missing fixture recognisable in the failed comparisons, where an
    // empty string would say little.
    const std::string old = read_file(fixtures / "old14.tex").value_or("<missing fixture>");
    const std::string upgraded =
        read_file(fixtures / "old14_upgraded.tex").value_or("<missing fixture>");
    for (const Case& c : cases) {
        ScratchFolder shots;  // where the user may write the screenshot
        ScratchFolder scratch;
        // The save is tried, and fails where the upgrade did.
        const CommandRun run =
            quit_saving_as_user(scratch, shots, "old.tex", old, c.file, c.folder);
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.output;
        // The same three names in every case: neither the upgrade nor the save may leave a helper
        // file behind, whether it succeeds or fails.
        EXPECT_EQ(scratch.listing(), "old.tex save.script tile.ini ") << c.what;
        if (c.upgraded_on_disk) {
            EXPECT_EQ(scratch.bytes("old.tex"), upgraded) << c.what;
            EXPECT_EQ(run.output, "") << c.what;
            EXPECT_FALSE(fs::exists(shots.path / "shot.png")) << c.what << ": saved and ended";
            continue;
        }
        EXPECT_EQ(scratch.bytes("old.tex"), old) << c.what << ": the file is left as it was";
        const std::string opened =
            "tilewright: old.tex: an old file that cannot be upgraded on disk (";
        // The reason in the brackets is not compared; the fixed text before it is checked here and
        // the text after it below.
        const std::size_t said = run.output.find(opened);
        ASSERT_EQ(said, 0u) << c.what << ": said first, at the opening\n" << run.output;
        const std::string first_line = run.output.substr(0, run.output.find('\n'));
        EXPECT_TRUE(first_line.ends_with("): opened read-only; saving it is refused"))
            << c.what << "\n"
            << first_line;
        // The 1 skips the line break, so the rest begins with the second message.
        const std::string rest = run.output.substr(first_line.size() + 1);
        // With 0 as the last position to try, rfind can match only at the very start.
        EXPECT_EQ(rest.rfind("tilewright: old.tex: ", 0), 0u)
            << c.what << ": the save is refused as any failed save\n"
            << run.output;
        // Two lines in all, the notice at the opening and the refused save, so nothing else was
        // reported.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
        EXPECT_TRUE(fs::exists(shots.path / "shot.png"))
            << c.what << ": the editor opened the file and stayed open after the refused save";
    }
}
