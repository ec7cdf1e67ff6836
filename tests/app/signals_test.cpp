/*
 * Starts the real program as a child process, sends it signals and checks how it ends and where
 * unsaved work goes. A Running writes a script that draws, takes ready.png and then idles; a test
 * waits for that picture before it sends a signal, so the drawing is done by then. It then waits
 * for the exit status within a time limit and compares the texture file, the recovery file and the
 * messages. Folders are declared before the Running that uses them, so the child is gone before
 * they are removed.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app_support.h"

// POSIX leaves this declaration to the program; it is the environment that the child's copy is
// made from.
extern char** environ;

// A run ended by a signal from outside, as a logout or a shutdown ends it.

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// How the program is started: on which texture file, with which HOME, as
// which user, and where the script, ready.png and standard error go.
struct Launch {
    std::string texture = "wall.tex";
    std::string drawing;              // script lines before ready.png is written
    std::optional<std::string> home;  // HOME for the run; the test's own when unset
    bool as_user = false;             // as a user without special rights
    std::optional<fs::path> side;     // the current directory when unset
};

// The program started headless in the current directory on a script that draws
// (or not), writes ready.png and then waits a long time.
struct Running {
    // Above zero while there is a child to wait for. ended_within sets it back to -1 once the
    // child has been collected.
    pid_t pid = -1;
    fs::path side;

    // The short form for a run on wall.tex with everything in the current directory, including
    // ready.png and wait.script, which then show up in listings.
    explicit Running(const std::string& drawing)
        : Running(Launch{"wall.tex", drawing, std::nullopt, false, std::nullopt}) {}
    explicit Running(const Launch& launch) : side(launch.side.value_or(fs::current_path())) {
        // The long wait at the end is essential: a script that runs out ends the program by
        // itself, and the signal would come too late.
        const std::string script = "frames 3\n" + launch.drawing + "shot " +
                                   (side / "ready.png").string() + "\nframes 1000000\n";
        const std::string script_file = (side / "wait.script").string();
        std::FILE* f = std::fopen(script_file.c_str(), "wb");
        std::fwrite(script.data(), 1, script.size(), f);
        // Closing the file writes out what is still buffered, so the child finds the whole script.
        std::fclose(f);

        std::vector<std::string> words =
            launch.as_user ? program_as_user_words() : std::vector<std::string>{TILEWRIGHT_EXE};
        for (const char* word : {"--headless", "--script"}) words.emplace_back(word);
        words.push_back(script_file);
        words.push_back(launch.texture);
        // The pointers lead into the strings of words, so words must not change or grow from here
        // until the program is started. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);

        std::vector<std::string> variables;
        for (char** v = environ; *v != nullptr; ++v) {
            // The inherited HOME is left out only when another one is given, so the child does not
            // get two entries for the same variable.
            if (!launch.home || std::string_view(*v).substr(0, 5) != "HOME=") {
                variables.emplace_back(*v);
            }
        }
        if (launch.home) variables.push_back("HOME=" + *launch.home);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (side / "stderr.txt").string();
        // Without a side folder the child shares the test's standard error, and errors() has
        // nothing to read.
        if (launch.side) {
            posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        // A first word without a slash is looked up on PATH, and one with a slash is used as a
        // path.
        posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
    }
    bool ready() {
        const fs::path shot = side / "ready.png";
        // 400 waits of 25 ms make the limit of 10 s. The file is looked for once more at the end,
        // so a picture that came during the last wait still counts.
        for (int i = 0; i < 400 && !fs::exists(shot); ++i) {
            std::this_thread::sleep_for(milliseconds(25));
        }
        return fs::exists(shot);
    }
    // What the program said on standard error (with a side folder only).
    std::string errors() const { return read_file(side / "stderr.txt").value_or("<none>"); }
    // The exit status, or -1 when the program did not end within the time.
    int ended_within(milliseconds time) {
        // A steady clock keeps the limit right even if the system's time is changed meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // WNOHANG makes this a question instead of a wait. Once the child is collected its
            // number may be given to another process, so it is forgotten at once and the
            // destructor leaves it alone.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                // Death by the signal itself is kept apart from a proper exit: for SIGTERM, number
                // 15, the program's own ending gives 128 + 15 = 143, while being killed by it
                // gives 1015.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return -1;
    }
    // A failed ASSERT leaves the test while the child is still idling. It is killed here and then
    // waited for, so no process stays behind.
    ~Running() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// A texture file without tiles and with one palette line. Saving the drawn line into it would put
// a tile in front, so an unwanted save changes the bytes.
const std::string WALL = " .7 \r\n 0  0  0  0 \r\n .2 \r\n";
// A line drawn with the mouse on the untitled tile.
const std::string A_LINE =
    "move 60 60\nframes 1\ndown\nframes 2\nmove 90 70\nframes 2\nup\nframes 2\n";

}  // namespace

TEST(Signals, SigtermEndsTheRunAtOnceAndKeepsUnsavedWorkBesideTheFile) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    Running run(A_LINE);
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM);
    EXPECT_EQ(scratch.bytes("wall.tex"), WALL) << "the texture file is not touched";
    const std::string recovered = scratch.bytes("wall.tex.recovered");
    // The untitled tile is stored under the name recovered, as nobody can be asked for one. The
    // line from 60, 60 to 90, 70 gives the extent 30 and 10.
    EXPECT_EQ(recovered.rfind(" .2 \r\nrecovered\r\n 0  0  30  10  15  0 \r\n", 0), 0u)
        << recovered.substr(0, 60);
}

TEST(Signals, TheRecoveryFileIsNeverWrittenThroughALinkAtItsName) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    scratch.put("victim.txt", "not yours\n");
    // Opening the recovery name for writing in the ordinary way would follow this link and replace
    // the text of victim.txt.
    fs::create_symlink("victim.txt", "wall.tex.recovered");
    Running run(A_LINE);
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM);
    EXPECT_EQ(scratch.bytes("victim.txt"), "not yours\n");
    EXPECT_EQ(scratch.bytes("wall.tex"), WALL);
    // The work is in a regular file of the recovery name (or the next free one).
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // symlink_status looks at the entry itself, so the link does not pass as the regular file
        // it points to.
        if (name.rfind("wall.tex.recovered", 0) == 0 && fs::is_regular_file(entry.symlink_status()))
            kept = read_file(entry.path()).value_or("").find("recovered\r\n") != std::string::npos;
    }
    EXPECT_TRUE(kept) << scratch.listing();
}

TEST(Signals, NothingUnsavedLeavesNoRecoveryFile) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    // An empty drawing leaves the document without changes.
    Running run("");
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM);
    // The exact listing has no recovery file of any name; ready.png and wait.script are the test's
    // own.
    EXPECT_EQ(scratch.listing(), "ready.png tile.ini wait.script wall.tex ");
}

TEST(Signals, TheFirstSigintAsksToQuitAndTheSecondEndsTheRun) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    Running run(A_LINE);
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGINT);
    // A result of -1 means still running, and it leaves pid set, so the second signal reaches the
    // same process.
    EXPECT_EQ(run.ended_within(milliseconds(300)), -1) << "the save prompt waits for an answer";
    ::kill(run.pid, SIGINT);
    // SIGINT is number 2, so the status is 130. The prompt was never answered, yet the work must
    // be kept as with SIGTERM.
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGINT);
    EXPECT_TRUE(fs::exists("wall.tex.recovered"));
    EXPECT_EQ(scratch.bytes("wall.tex"), WALL);
}

namespace {

// The recovery file of a run that drew A_LINE on the untitled tile starts so.
const std::string RECOVERED_LINE = " .2 \r\nrecovered\r\n 0  0  30  10  15  0 \r\n";

// A search from position 0 backwards can match only at the start, so the tile must come first in
// the file.
bool holds_the_line(const std::string& bytes) {
    return bytes.rfind(RECOVERED_LINE, 0) == 0;
}

// A folder that the user without special rights may write in, with the
// program's standard error and script.
struct SideFolder {
    ScratchFolder folder;
    // Scratch folders may be closed to other users; full permissions let a child started as
    // another user create its files here.
    SideFolder() { fs::permissions(folder.path, fs::perms::all); }
};

}  // namespace

TEST(Signals, SighupKeepsUnsavedWorkAsSigtermDoes) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    Running run(A_LINE);
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGHUP);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGHUP);
    EXPECT_EQ(scratch.bytes("wall.tex"), WALL);
    EXPECT_TRUE(holds_the_line(scratch.bytes("wall.tex.recovered")));
}

TEST(Signals, AnEarlierRecoveryFileIsKeptAndTheNewOneTakesTheNextFreeName) {
    // A set of names already in use and the name that the new recovery file must then take.
    struct Case {
        const char* what;
        std::vector<std::string> earlier;  // recovery files already there
        const char* link_to;               // made a link to this name instead, when set
        std::string taken;                 // the name the new one takes
    };
    // Numbering starts at 2 and takes the lowest free number: with .recovered and .recovered-3
    // present the answer is .recovered-2. A link makes its name taken even when its target does
    // not exist, which a test that follows links would miss.
    const Case cases[] = {
        {"one earlier file", {".recovered"}, nullptr, ".recovered-2"},
        {"two earlier files", {".recovered", ".recovered-2"}, nullptr, ".recovered-3"},
        {"a gap", {".recovered", ".recovered-3"}, nullptr, ".recovered-2"},
        {"a link to a file", {".recovered"}, "target.txt", ".recovered-2"},
        {"a dangling link", {".recovered"}, "nowhere.txt", ".recovered-2"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        scratch.put("wall.tex", WALL);
        // Present in every case, so the link to it leads to a real file; nowhere.txt is never made
        // here.
        scratch.put("target.txt", "not the editor's\n");
        for (const std::string& earlier : c.earlier) {
            if (c.link_to != nullptr) {
                fs::create_symlink(c.link_to, scratch.path / ("wall.tex" + earlier));
            } else {
                scratch.put("wall.tex" + earlier, "earlier work " + earlier);
            }
        }
        // Keeps the script, the picture and standard error out of the texture file's folder, and
        // makes the messages readable for the check below.
        SideFolder side;
        Running run(Launch{"wall.tex", A_LINE, std::nullopt, false, side.folder.path});
        ASSERT_TRUE(run.ready()) << c.what << ": the program did not get ready in 10 s";
        ::kill(run.pid, SIGTERM);
        EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM) << c.what;
        for (const std::string& earlier : c.earlier) {
            if (c.link_to != nullptr) {
                EXPECT_TRUE(fs::is_symlink(scratch.path / ("wall.tex" + earlier))) << c.what;
            } else {
                EXPECT_EQ(scratch.bytes("wall.tex" + earlier), "earlier work " + earlier) << c.what;
            }
        }
        EXPECT_EQ(scratch.bytes("target.txt"), "not the editor's\n") << c.what;
        // Creating a file through the dangling link would have made this one.
        EXPECT_FALSE(fs::exists(scratch.path / "nowhere.txt")) << c.what;
        EXPECT_TRUE(holds_the_line(scratch.bytes("wall.tex" + c.taken))) << c.what;
        // The user has to be told the full path, since the name may carry a number.
        EXPECT_NE(run.errors().find((scratch.path / ("wall.tex" + c.taken)).string()),
                  std::string::npos)
            << c.what << ": " << run.errors();
        EXPECT_EQ(scratch.bytes("wall.tex"), WALL) << c.what;
    }
}

TEST(Signals, ANameTooLongForItsRecoveryFileIsRecoveredInTheHomeFolderShortened) {
    ScratchFolder scratch;
    scratch.enter();
    // 251 bytes: with ".recovered" too long for the file system; a character of
    // two bytes lies where the name is cut.
    const std::string start(239, 'a');
    // The length is 239 + 2 + 6 + 4 = 251 bytes. The literal is split because b is a hexadecimal
    // digit and would otherwise be read as part of the escape before it.
    const std::string name = start + "\xc3\xa9" + "bbbbbb.tex";
    scratch.put(name, WALL);
    SideFolder side;
    ScratchFolder home;
    // With 255 bytes allowed, .tex.recovered and the ~ leave 240. That would cut the two-byte
    // character in half, so it is dropped whole and 239 remain. The ending -2 takes two bytes
    // more, which leaves 238 and fills all 255.
    const std::string expected[] = {start + "~.tex.recovered",
                                    start.substr(0, 238) + "~.tex.recovered-2"};
    // The file from the first round stays in the home folder, and that is what forces the second
    // round to the numbered name.
    for (const std::string& taken : expected) {
        Running run(Launch{name, A_LINE, home.path.string(), false, side.folder.path});
        ASSERT_TRUE(run.ready()) << "the program did not get ready in 10 s";
        ::kill(run.pid, SIGTERM);
        EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM) << run.errors();
        EXPECT_TRUE(holds_the_line(home.bytes(taken))) << home.listing();
        EXPECT_NE(run.errors().find((home.path / taken).string()), std::string::npos)
            << run.errors();
        // Otherwise ready() would find the old picture at once in the next round, and the signal
        // would be sent before the line is drawn.
        fs::remove(side.folder.path / "ready.png");
    }
    EXPECT_EQ(scratch.bytes(name), WALL);
    EXPECT_EQ(scratch.listing(), name + " tile.ini ") << "nothing beside the file";
}

TEST(Signals, AReadOnlyFolderSendsTheRecoveryFileHomeAndWorkKeptNowhereEndsWithStatus1) {
    // Where the work may go and the exit status that must follow: 128 plus the signal when it was
    // kept, 1 when it was lost.
    struct Case {
        const char* what;
        std::string texture;
        bool home_writable;
        int status;
        std::string taken;  // in the home folder; empty when nothing is written
    };
    // 250 bytes are allowed as a name, but .recovered makes 260, so this case fails on length
    // beside the file and on permissions at home.
    const std::string too_long = std::string(246, 'n') + ".tex";
    const Case cases[] = {
        {"a read-only folder", "wall.tex", true, 128 + SIGTERM, "wall.tex.recovered"},
        {"a read-only folder and home", "wall.tex", false, 1, ""},
        {"a long name and a read-only home", too_long, false, 1, ""},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        scratch.put(c.texture, WALL);
        // The settings must exist beforehand, as the program cannot create them in a folder it may
        // not write in.
        scratch.put("tile.ini", c.texture + "\r\n");
        SideFolder side;
        ScratchFolder home;
        // Reading and entering stay allowed, so the texture can be loaded, but no new name can be
        // created in the folder.
        const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(scratch.path, read_only);
        fs::permissions(home.path, c.home_writable ? fs::perms::all : read_only);
        // The run is made as a user without special rights because permission bits do not hold
        // back the superuser.
        Running run(Launch{c.texture, A_LINE, home.path.string(), true, side.folder.path});
        // The results are only stored for now. A failed ASSERT leaves the test at once, so the
        // permissions are given back first, or the folders could not be emptied afterwards.
        const bool ready = run.ready();
        if (ready) ::kill(run.pid, SIGTERM);
        const int status = run.ended_within(milliseconds(1000));
        fs::permissions(scratch.path, fs::perms::all);
        fs::permissions(home.path, fs::perms::all);
        ASSERT_TRUE(ready) << c.what << ": the program did not get ready in 10 s\n" << run.errors();
        EXPECT_EQ(status, c.status) << c.what << "\n" << run.errors();
        EXPECT_EQ(scratch.bytes(c.texture), WALL) << c.what;
        EXPECT_EQ(scratch.listing(),
                  c.texture < "tile.ini" ? c.texture + " tile.ini " : "tile.ini " + c.texture + " ")
            << c.what << ": nothing beside the file";
        if (c.taken.empty()) {
            EXPECT_EQ(home.listing(), "") << c.what;
            EXPECT_NE(run.errors().find("the unsaved changes are lost"), std::string::npos)
                << c.what << "\n"
                << run.errors();
        } else {
            EXPECT_TRUE(holds_the_line(home.bytes(c.taken))) << c.what << ": " << home.listing();
            EXPECT_NE(run.errors().find((home.path / c.taken).string()), std::string::npos)
                << c.what << "\n"
                << run.errors();
        }
    }
}

TEST(Signals, AFullDiskSendsTheRecoveryFileHome) {
    // A tiny file system of its own, filled up; only where this process may mount one.
    struct TinyDisk {
        // Members are destroyed after the destructor's body has run, so the disk is unmounted
        // before its folder is removed.
        ScratchFolder folder;
        bool mounted = false;
        TinyDisk() {
            // Mounting needs the superuser; for others mounted stays false and the test is
            // skipped.
            if (::geteuid() != 0) return;
            const std::string mount =
                "mount -t tmpfs -o size=64k tmpfs '" + folder.path.string() + "' 2>/dev/null";
            mounted = std::system(mount.c_str()) == 0;
        }
        ~TinyDisk() {
            if (!mounted) return;
            std::error_code error;
            // A file system that is some process's current directory cannot be unmounted, so the
            // test steps out first. The form with an error code does not throw, which matters in a
            // destructor.
            fs::current_path(fs::temp_directory_path(), error);
            const std::string unmount = "umount '" + folder.path.string() + "'";
            if (std::system(unmount.c_str()) != 0) std::fprintf(stderr, "umount failed\n");
        }
    };
    // Declared before the child, so it is destroyed after it; a child still working in this folder
    // would keep the disk busy.
    TinyDisk disk;
    if (!disk.mounted) GTEST_SKIP() << "no tmpfs can be mounted here";
    ScratchFolder& scratch = disk.folder;
    scratch.enter();
    // Both files are written while there is room, since nothing can be added once the filler is in
    // place.
    scratch.put("wall.tex", WALL);
    scratch.put("tile.ini", "wall.tex\r\n");
    {
        std::FILE* filler = std::fopen("filler", "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(1024, 'f');
        // Flushing after each block of 1024 bytes sends it to the disk at once, so the loop stops
        // at the block that no longer fits instead of collecting data in memory.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    // The script, ready.png and standard error need space too, so they go outside the full disk.
    SideFolder side;
    ScratchFolder home;
    Running run(Launch{"wall.tex", A_LINE, home.path.string(), false, side.folder.path});
    ASSERT_TRUE(run.ready()) << "the program did not get ready in 10 s\n" << run.errors();
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM) << run.errors();
    EXPECT_TRUE(holds_the_line(home.bytes("wall.tex.recovered"))) << home.listing();
    EXPECT_NE(run.errors().find("No space left on device"), std::string::npos) << run.errors();
    EXPECT_NE(run.errors().find((home.path / "wall.tex.recovered").string()), std::string::npos)
        << run.errors();
    // Creating a name may succeed even where its contents find no room, so a failed attempt has to
    // be removed again.
    EXPECT_EQ(scratch.listing(), "filler tile.ini wall.tex ") << "nothing left on the full disk";
    EXPECT_EQ(scratch.bytes("wall.tex"), WALL);
}
