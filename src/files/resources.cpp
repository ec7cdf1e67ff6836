/*
 * Looks for resources and the data directory by probing candidate paths in order; the error_code
 * overloads make a failed probe count as absent instead of throwing.
 */
#include "files/resources.h"

#include <system_error>

#include "files/native_path.h"

namespace fs = std::filesystem;

std::optional<fs::path> find_resource(std::string_view name, const fs::path& data_directory) {
    const fs::path relative(native_path(name));
    std::error_code error;
    if (fs::is_regular_file(relative, error)) return relative;
    if (!data_directory.empty()) {
        const fs::path in_data = data_directory / relative;
        if (fs::is_regular_file(in_data, error)) return in_data;
    }
    return std::nullopt;
}

fs::path default_data_directory(const fs::path& executable) {
    std::error_code error;
    const fs::path folder = executable.parent_path();
    const fs::path beside = folder / "data";
    if (fs::is_directory(beside, error)) return beside;
    // The path is shortened as text: an executable in /usr/bin gives /usr/share/tilewright.
    const fs::path installed = (folder / ".." / "share" / "tilewright").lexically_normal();
    if (fs::is_directory(installed, error)) return installed;
    // The last resort is returned without a check that it exists.
    return fs::path(TILEWRIGHT_DATA_DIR);
}
