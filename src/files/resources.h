#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Resources are found in the current directory first, then in the program's
// data directory.

// The path of a resource ("pal256.pal", "pics/tessed.bmp"): in the current
// directory when it is there, else in the program's data directory; nullopt
// when it is in neither.
std::optional<std::filesystem::path> find_resource(std::string_view name,
                                                   const std::filesystem::path& data_directory);

// The program's data directory for an executable at this path: "data" beside
// it, else the installed share directory, else the build tree's data folder.
std::filesystem::path default_data_directory(const std::filesystem::path& executable);
