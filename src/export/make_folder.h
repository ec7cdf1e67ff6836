#pragma once

#include <filesystem>
#include <string>

// The folder an output goes to, made with its parents when missing: empty
// when it is there afterwards, else why not ("cannot make the folder F: ...").
// An empty path is the current folder, which is there.
std::string make_folder(const std::filesystem::path& folder);
