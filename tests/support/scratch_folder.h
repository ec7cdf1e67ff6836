/*
 * Ties a temporary directory to the life of one object, so that a test can write files without
 * meeting those of another. Names given to the methods are relative to that directory; code that
 * opens relative paths itself needs enter() first. The destructor undoes both the move and the
 * folder.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "files/read_file.h"

// A fresh empty folder for one test, removed afterwards; the current directory
// is put back when a test moved into it.
struct ScratchFolder {
    std::filesystem::path path;
    std::optional<std::filesystem::path> previous_directory;

    ScratchFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        // The process id separates test processes running at once, the counter separates folders
        // made within one process.
        path = std::filesystem::temp_directory_path() /
               ("tilewright-test-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) +
                "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // The error_code overloads report failure without throwing, which a destructor must not
        // do; a failed clean-up is ignored.
        std::error_code error;
        if (previous_directory) std::filesystem::current_path(*previous_directory, error);
        std::filesystem::remove_all(path, error);
    }
    // A copy would remove the same folder a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void enter() {
        // Only the first call records the directory; a second would otherwise record the scratch
        // folder itself as the place to return to.
        if (!previous_directory) previous_directory = std::filesystem::current_path();
        std::filesystem::current_path(path);
    }
    std::filesystem::path put(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path / name;
        std::filesystem::create_directories(file.parent_path());
        // If the file cannot be opened, the path is still returned and the test finds no file
        // there.
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return file;
    }
    std::string bytes(const std::string& name) const {
        return read_file(path / name).value_or("<missing>");
    }
    // Names of everything in the folder, sorted, for "nothing left behind" checks.
    std::string listing() const {
        std::string names;
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        // Each name is followed by a blank, the last too: "a.bmp b.bmp ". An empty folder gives
        // "".
        for (const auto& name : all) names += name + " ";
        return names;
    }
};
