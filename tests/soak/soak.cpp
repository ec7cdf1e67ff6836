// A random-input soak of the headless editor: seeded scripts of pointer moves,
// both buttons, keys (the function keys among them), typed text and side-panel
// clicks, each run on a fresh copy of a small texture file, until the frames
// asked for have been shown in all. A run that does not end within its time
// fails with its seed and the last frame it was seen to reach; so does one
// that ends with a status other than 0 (a sanitizer report, a crash).
//
//   soak PROGRAM [--frames N] [--seed S] [--run-frames N] [--timeout SECONDS]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/random_session.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using random_session::make_script;
using random_session::Script;
using random_session::TEXTURE;

// The highest frame a progress shot was taken at.
int frame_reached(const fs::path& folder) {
    int reached = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("reached-", 0) == 0)
            reached = std::max(reached, std::atoi(name.c_str() + 8));
    }
    return reached;
}

struct RunResult {
    bool started = false;
    bool ended = false;
    int status = -1;
};

RunResult run_within(const std::string& program, const fs::path& folder, int timeout_seconds) {
    std::vector<std::string> arguments = {program, "--headless", "--script",
                                          (folder / "soak.script").string(),
                                          (folder / "soak.tex").string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string errors = (folder / "stderr.txt").string();
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) return result;
    result.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            result.ended = true;
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return result;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: soak PROGRAM [--frames N] [--seed S] [--run-frames N] [--timeout S]\n";
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    long long total_frames = 200000;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    int run_frames = 4000;
    int timeout_seconds = 120;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const long long value = std::atoll(argv[i + 1]);
        if (option == "--frames")
            total_frames = value;
        else if (option == "--seed")
            seed = static_cast<unsigned>(value);
        else if (option == "--run-frames")
            run_frames = static_cast<int>(value);
        else if (option == "--timeout")
            timeout_seconds = static_cast<int>(value);
    }
    std::cout << "soak: first seed " << seed << ", " << total_frames << " frames in runs of "
              << run_frames << std::endl;
    const fs::path folder =
        fs::temp_directory_path() / ("tilewright-soak-" + std::to_string(::getpid()));
    long long frames_done = 0;
    int runs = 0;
    for (; frames_done < total_frames; ++seed, ++runs) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "soak.tex", std::ios::binary) << TEXTURE;
        std::mt19937 random(seed);
        const Script script = make_script(random, run_frames, folder);
        std::ofstream(folder / "soak.script", std::ios::binary) << script.text;
        const RunResult result = run_within(program, folder, timeout_seconds);
        const int reached = frame_reached(folder);
        if (!result.started) {
            std::cout << "soak: FAILED: " << program << " could not be started" << std::endl;
            return 1;
        }
        if (!result.ended) {
            std::cout << "soak: FAILED: seed " << seed << " did not end within " << timeout_seconds
                      << " s; it reached frame " << reached << " of " << script.frames
                      << "; the script is kept in " << folder << std::endl;
            return 1;
        }
        if (result.status != 0) {
            std::cout << "soak: FAILED: seed " << seed << " ended with status " << result.status
                      << " after frame " << reached << "; the script is kept in " << folder << "\n"
                      << read_text(folder / "stderr.txt") << std::endl;
            return 1;
        }
        // A run that quit early counts the frames it was seen to reach.
        frames_done += std::max(reached, 1);
    }
    fs::remove_all(folder);
    std::cout << "soak: " << runs << " runs, " << frames_done << " frames, no hang, no failure"
              << std::endl;
    return 0;
}
