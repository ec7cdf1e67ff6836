/*
 * Creates the folder and its parents, then judges success by whether a directory stands there, so
 * one that already existed counts as made.
 */
#include "export/make_folder.h"

#include <system_error>

namespace fs = std::filesystem;

WriteResult make_folder(const fs::path& folder) {
    if (folder.empty()) return WriteResult{true, {}};
    std::error_code error;
    fs::create_directories(folder, error);
    if (fs::is_directory(folder)) return WriteResult{true, {}};
    return WriteResult{false, "cannot make the folder " + folder.string() + ": " +
                                  (error ? error.message() : "something else has that name")};
}
