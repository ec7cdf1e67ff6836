#pragma once

#include <cstdlib>
#include <string>

#include "app/app_support.h"
#include "export/render.h"
#include "export_support.h"
#include "support/png_palette_read.h"

// The built program run as a user runs it, its two outputs kept apart.
struct VerbProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    std::string both() const { return out + err; }
};

// A run that takes longer than this is stopped and fails the test.
constexpr int PROGRAM_SECONDS = 60;
constexpr int TIMED_OUT = 124;  // the status timeout(1) gives a run it stopped

inline VerbProgramRun run_tilewright(const std::string& arguments) {
    const ScratchFolder outputs;
    const std::filesystem::path out = outputs.path / "out";
    const std::filesystem::path err = outputs.path / "err";
    const std::string command = "timeout -k 5 " + std::to_string(PROGRAM_SECONDS) + " '" +
                                TILEWRIGHT_EXE + "' " + arguments + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
    VerbProgramRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.status == TIMED_OUT) {
        ADD_FAILURE() << "waited " << PROGRAM_SECONDS << " s for tilewright " << arguments
                      << " to end; it was stopped";
    }
    run.out = read_file(out).value_or("");
    run.err = read_file(err).value_or("");
    return run;
}

inline std::string shell_word(const std::filesystem::path& path) {
    return std::string("'").append(path.string()).append("'");
}

// Every file under the folder, by its path inside it.
inline std::set<std::string> files_under(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            names.insert(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return names;
}

// The display colours of a texture file's palette, as a PNG palette holds them.
inline std::vector<std::array<unsigned char, 3>> palette_channels(const std::string& file) {
    TextureSource source;
    EXPECT_TRUE(
        load_texture_source(file, TILEWRIGHT_DATA_DIR, EarlierVersionColours::AS_READ, source).ok);
    std::vector<std::array<unsigned char, 3>> channels;
    for (const DisplayColour& c : source.colours) {
        channels.push_back(
            {channel_from_level(c.red), channel_from_level(c.green), channel_from_level(c.blue)});
    }
    return channels;
}
