#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "app/app_support.h"

extern char** environ;

// With the freeform tool a held button repeats the command under it. The
// repeat acts in the first frame the button is held and in every frame from the
// third on, also when each act opens another tile and so abandons its pass.

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const std::string THREE_TILES =
    "0.2\nwall\n1,2,30,4,15,0\n0.1,1,2,30,4\n"
    "0.2\ndoor\n5,5,9,9,12,1\n0.1,5,5,9,9\n"
    "0.2\nfloor\n0,0,10,10,14,0\n0.1,0,0,10,10\n"
    "0.7\n0,0,0,0\n0.2\n";

// The freeform tool from the toolbar, then the pointer over a side-panel button.
std::string freeform_over(int panel_y) {
    return "frames 2\nmove 10 60\ndown\nframes 2\nup\nframes 2\nmove 100 60\nframes 2\n"
           "move 305 " +
           std::to_string(panel_y) + "\nframes 2\n";
}
constexpr int NEXT_Y = 35, PREVIOUS_Y = 60;
// A stroke on whichever tile is open, then the Save button.
const std::string DRAW_AND_SAVE =
    "move 100 100\nframes 2\ndown\nframes 3\nup\nframes 2\n"
    "move 305 85\nframes 2\ndown\nframes 2\nup\nframes 3\n";

// The tile of a written texture file that holds more than its one stored action.
std::string tile_drawn_on(const std::string& written) {
    std::string drawn;
    std::size_t at = 0;
    const std::string mark = " .2 \r\n";
    while ((at = written.find(mark, at)) != std::string::npos) {
        at += mark.size();
        const std::size_t name_end = written.find("\r\n", at);
        const std::size_t box = written.find(" .1 ", name_end);
        if (name_end == std::string::npos || box == std::string::npos) break;
        const std::string actions = written.substr(name_end + 2, box - name_end - 2);
        if (std::count(actions.begin(), actions.end(), '\n') > 1) {
            drawn += written.substr(at, name_end - at);
        }
    }
    return drawn;
}

}  // namespace

TEST(HeldButton, NHeldFramesOnNextOrPreviousStepNMinusOneTilesAndTheRunGoesOn) {
    struct Case {
        int button_y;
        int held_frames;
        const char* opened;
    };
    // From the untitled tile (after the three stored ones) Next opens tile 0 first.
    const Case cases[] = {
        {NEXT_Y, 2, "wall"},  {NEXT_Y, 3, "door"},     {NEXT_Y, 5, "wall"},
        {NEXT_Y, 7, "floor"}, {PREVIOUS_Y, 3, "door"}, {PREVIOUS_Y, 4, "wall"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        scratch.enter();
        scratch.put("tiles.tex", THREE_TILES);
        scratch.put("hold.script", freeform_over(c.button_y) + "down\nframes " +
                                       std::to_string(c.held_frames) + "\nup\nframes 3\n" +
                                       DRAW_AND_SAVE);
        const CommandRun run = run_command("timeout -s KILL 60 '" + std::string(TILEWRIGHT_EXE) +
                                           "' --headless --script hold.script tiles.tex");
        ASSERT_NE(run.status, 128 + SIGKILL) << "the held-button script did not end within 60 s";
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(tile_drawn_on(scratch.bytes("tiles.tex")), c.opened)
            << c.held_frames << " frames held at y " << c.button_y;
    }
}

TEST(HeldButton, SigtermDuringTheHoldKeepsTheWorkAndEndsWith143) {
    ScratchFolder scratch;
    scratch.enter();
    scratch.put("tiles.tex", THREE_TILES);
    // Next once with the line tool opens "wall"; a line there is unsaved work.
    const std::string script =
        "frames 2\nmove 305 35\nframes 2\ndown\nframes 2\nup\nframes 2\n"
        "move 60 60\nframes 2\ndown\nframes 2\nmove 90 70\nframes 2\nup\n"
        "frames 2\n" +
        freeform_over(NEXT_Y) + "down\nframes 50\nshot " + (scratch.path / "held.png").string() +
        "\nframes 1000000\n";
    scratch.put("hold.script", script);
    pid_t pid = -1;
    const char* argv[] = {TILEWRIGHT_EXE, "--headless", "--script",
                          "hold.script",  "tiles.tex",  nullptr};
    ASSERT_EQ(
        posix_spawn(&pid, TILEWRIGHT_EXE, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    bool held = false;
    for (int i = 0; i < 800 && !held; ++i) {
        held = fs::exists(scratch.path / "held.png");
        if (!held) std::this_thread::sleep_for(milliseconds(25));
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    int exit_status = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    if (exit_status == -1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(held) << "the held button's 50 frames were not presented within 20 s";
    ASSERT_NE(exit_status, -1) << "SIGTERM during the hold did not end the run within 10 s";
    EXPECT_EQ(exit_status, 128 + SIGTERM);
    EXPECT_EQ(scratch.bytes("tiles.tex"), THREE_TILES) << "the texture file is not touched";
    EXPECT_EQ(tile_drawn_on(scratch.bytes("tiles.tex.recovered")), "wall");
}
