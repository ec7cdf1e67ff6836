#include "export/make_folder.h"

#include <system_error>

namespace fs = std::filesystem;

std::string make_folder(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code error;
    fs::create_directories(folder, error);
    if (fs::is_directory(folder)) return {};
    return "cannot make the folder " + folder.string() + ": " +
           (error ? error.message() : "something else has that name");
}
