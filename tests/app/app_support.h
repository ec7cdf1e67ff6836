#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/documents.h"
#include "app/editor.h"
#include "machine/display.h"
#include "machine/input_script.h"
#include "support/png_read.h"
#include "support/scratch_folder.h"

// Puts the editor on the headless display, driven by the script text.
inline void attach_script(Editor& editor, const std::string& script) {
    ScriptLoad load = parse_input_script(script, "test.script");
    ASSERT_TRUE(load.ok) << load.error;
    editor.kit.script = std::move(load.player);
    editor.kit.display = headless_display();
    editor.shell.data_directory = TILEWRIGHT_DATA_DIR;
}

// Runs the loads that start-up leads to (a new file is created, then read), so
// that a test can look at the editor as it enters its main loop.
inline void main_loop_until_loaded(Editor& editor) {
    while (editor.shell.flow == Flow::LOAD_DOCUMENT) {
        editor.shell.flow = Flow::RUN;
        load_document(editor);
    }
}

// Runs the whole program in this process on the script; the exit status.
inline int run_script(Editor& editor, const std::string& script,
                      const std::optional<std::string>& texture = std::string("new.tex")) {
    attach_script(editor, script);
    return run_editor(editor, texture);
}

struct CommandRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs a shell command line; its status and what it printed.
inline CommandRun run_command(const std::string& command_line) {
    CommandRun run;
    const std::string command = command_line + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the built program with the arguments (already quoted for the shell); a
// run that has not ended within a minute is stopped and fails the test.
inline CommandRun run_program(const std::string& arguments) {
    constexpr int SECONDS = 60;
    constexpr int TIMED_OUT = 124;  // the status timeout(1) gives a run it stopped
    const CommandRun run = run_command("timeout -k 5 " + std::to_string(SECONDS) + " '" +
                                       TILEWRIGHT_EXE + "' " + arguments);
    if (run.status == TIMED_OUT) {
        ADD_FAILURE() << "waited " << SECONDS << " s for tilewright " << arguments
                      << " to end; it was stopped";
    }
    return run;
}

// True when any pixel of the rectangle is white (colour 15 of the default palette).
inline bool has_white(const RgbPicture& picture, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const auto p = picture.at(x, y);
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) return true;
        }
    }
    return false;
}

// The program to start as a user without special rights: the built one, or
// under root (as in CI) a copy of it and its data, put where any user can reach
// it (made once for the test program, removed when it ends).
inline std::filesystem::path program_for_user() {
    if (::geteuid() != 0) return TILEWRIGHT_EXE;
    namespace fs = std::filesystem;
    struct Copy {
        fs::path folder =
            fs::temp_directory_path() / ("tilewright-as-user-" + std::to_string(::getpid()));
        Copy() {
            fs::create_directories(folder / "data");
            fs::copy(TILEWRIGHT_DATA_DIR, folder / "data", fs::copy_options::recursive);
            fs::copy_file(TILEWRIGHT_EXE, folder / "tilewright");
            const fs::perms reach = fs::perms::others_read | fs::perms::others_exec;
            fs::permissions(folder, reach, fs::perm_options::add);
            fs::permissions(folder / "tilewright", reach, fs::perm_options::add);
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                fs::permissions(entry.path(), entry.is_directory() ? reach : fs::perms::others_read,
                                fs::perm_options::add);
            }
        }
        ~Copy() {
            std::error_code error;
            fs::remove_all(folder, error);
        }
    };
    static const Copy copy;
    return copy.folder / "tilewright";
}

// The words that start the program as that user: under root, "setpriv" makes
// the process "nobody" first.
inline std::vector<std::string> program_as_user_words() {
    const std::string program = program_for_user().string();
    if (::geteuid() != 0) return {program};
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", program};
}

// Runs the built program as a user without special rights, so that permissions
// bite as they do for most users.
inline CommandRun run_program_as_user(const std::string& arguments) {
    if (::geteuid() != 0) return run_program(arguments);
    return run_command("setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                       program_for_user().string() + "' " + arguments);
}
