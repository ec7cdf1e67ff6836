#pragma once

// The seeded random sessions of the soak, as input scripts: the soak runs them
// in the program, and the replay's equivalence test in this process.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace random_session {

inline const char* const TEXTURE =
    "0.2\nwall\n1,2,30,4,15,0\n0.1,1,2,30,4\n"
    "0.2\ndoor\n5,5,9,9,12,1\n0.1,5,5,9,9\n"
    "0.7\n0,0,0,0\n0.2\n";

// Scripts take a progress shot this often, so that a run that hangs can say
// how far it came.
constexpr int CHECKPOINT_FRAMES = 500;

inline const std::vector<std::string> KEYS = {
    "Enter", "Escape", "Backspace", "Tab", "Space", "Up", "Down", "Left", "Right", "F1", "F2", "F3",
    "F4",    "F5",     "F6",        "F7",  "F8",    "F9", "F10",  "u",    "z",     "l",  "p",  "r",
    "L",     "P",      "U",         "Z",   "y",     "n",  "Y",    "N",    "a",     "1",  "x"};
// Side-panel buttons and toolbar buttons by their middle row.
inline const std::vector<int> PANEL_ROWS = {12, 37, 62, 86, 111};
inline const std::vector<int> TOOLBAR_ROWS = {12, 36, 60, 84, 108, 132, 156, 180};

struct Script {
    std::string text;
    int frames = 0;
};

// One seed's script: a mix weighted towards drawing, with now and then a key
// that opens a screen (the prompt, a name field, the start menu) and what a
// user might do there.
inline Script make_script(std::mt19937& random, int run_frames,
                          const std::filesystem::path& folder) {
    Script script;
    int next_checkpoint = CHECKPOINT_FRAMES;
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto wait = [&](int frames) {
        script.text += "frames " + std::to_string(frames) + "\n";
        script.frames += frames;
        if (script.frames >= next_checkpoint) {
            script.text +=
                "shot " +
                (folder / ("reached-" + std::to_string(script.frames) + ".png")).string() + "\n";
            next_checkpoint += CHECKPOINT_FRAMES;
        }
    };
    const auto move = [&](int x, int y) {
        script.text += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    while (script.frames < run_frames) {
        const int kind = pick(100);
        if (kind < 30) {
            move(pick(340) - 10, pick(220) - 10);
        } else if (kind < 45) {
            script.text += pick(4) == 0 ? "rdown\n" : "down\n";
        } else if (kind < 58) {
            script.text += pick(4) == 0 ? "rup\n" : "up\n";
        } else if (kind < 72) {
            script.text +=
                "key " + KEYS[static_cast<std::size_t>(pick(static_cast<int>(KEYS.size())))] + "\n";
        } else if (kind < 77) {
            std::string text;
            const int length = 1 + pick(15);
            for (int i = 0; i < length; ++i) text.push_back("abcxyz019 _-"[pick(12)]);
            script.text += "type " + text + "\n";
        } else if (kind < 87) {
            // A side-panel click, held for a while: with the freeform tool it repeats.
            move(305,
                 PANEL_ROWS[static_cast<std::size_t>(pick(static_cast<int>(PANEL_ROWS.size())))]);
            wait(1 + pick(2));
            script.text += "down\n";
            wait(1 + pick(12));
            script.text += "up\n";
        } else if (kind < 92) {
            move(100, 100);
            wait(1);
            move(10, TOOLBAR_ROWS[static_cast<std::size_t>(
                         pick(static_cast<int>(TOOLBAR_ROWS.size())))]);
            wait(1 + pick(2));
            script.text += "down\n";
            wait(1 + pick(3));
            script.text += "up\n";
        }
        wait(1 + pick(4));
    }
    return script;
}

}  // namespace random_session
