#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "app/app_support.h"

extern char** environ;

// A run ended by a signal from outside, as a logout or a shutdown ends it.

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The program started headless in the current directory on a script that draws
// (or not), writes ready.png and then waits a long time.
struct Running {
    pid_t pid = -1;

    explicit Running(const std::string& drawing) {
        const std::string script = "frames 3\n" + drawing + "shot " +
                                   (fs::current_path() / "ready.png").string() +
                                   "\nframes 1000000\n";
        std::FILE* f = std::fopen("wait.script", "wb");
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
        const char* argv[] = {TILEWRIGHT_EXE, "--headless", "--script",
                              "wait.script",  "wall.tex",   nullptr};
        posix_spawn(&pid, TILEWRIGHT_EXE, nullptr, nullptr, const_cast<char**>(argv), environ);
    }
    bool ready() {
        for (int i = 0; i < 400 && !fs::exists("ready.png"); ++i) {
            std::this_thread::sleep_for(milliseconds(25));
        }
        return fs::exists("ready.png");
    }
    // The exit status, or -1 when the program did not end within the time.
    int ended_within(milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return -1;
    }
    ~Running() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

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
    EXPECT_EQ(recovered.rfind(" .2 \r\nrecovered\r\n 0  0  30  10  15  0 \r\n", 0), 0u)
        << recovered.substr(0, 60);
}

TEST(Signals, TheRecoveryFileIsNeverWrittenThroughALinkAtItsName) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    scratch.put("victim.txt", "not yours\n");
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
        if (name.rfind("wall.tex.recovered", 0) == 0 && fs::is_regular_file(entry.symlink_status()))
            kept = read_file(entry.path()).value_or("").find("recovered\r\n") != std::string::npos;
    }
    EXPECT_TRUE(kept) << scratch.listing();
}

TEST(Signals, NothingUnsavedLeavesNoRecoveryFile) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    Running run("");
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGTERM);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGTERM);
    EXPECT_EQ(scratch.listing(), "ready.png tile.ini wait.script wall.tex ");
}

TEST(Signals, TheFirstSigintAsksToQuitAndTheSecondEndsTheRun) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("wall.tex", WALL);
    Running run(A_LINE);
    ASSERT_TRUE(run.ready());
    ::kill(run.pid, SIGINT);
    EXPECT_EQ(run.ended_within(milliseconds(300)), -1) << "the save prompt waits for an answer";
    ::kill(run.pid, SIGINT);
    EXPECT_EQ(run.ended_within(milliseconds(1000)), 128 + SIGINT);
    EXPECT_TRUE(fs::exists("wall.tex.recovered"));
    EXPECT_EQ(scratch.bytes("wall.tex"), WALL);
}
