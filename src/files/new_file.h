#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Files that are created, never replaced: a recovery file takes the first
// free name of a series and leaves everything already there as it is.

struct NewFileWrite {
    bool ok = false;
    std::string name;      // the name taken
    int error_number = 0;  // why nothing was written, when not ok
};

// Writes the bytes, whole and durable, to a new file in the folder under the
// first of the names that is free. The file is complete before it has a name
// and is then linked to it, which never replaces nor follows anything there (a
// file, a link, a dangling link): a name taken meanwhile moves on to the next.
// Where the file system has no unnamed files, each name is created
// exclusively and removed again when the write fails. EEXIST when every name
// is taken.
NewFileWrite write_under_free_name(const std::filesystem::path& folder,
                                   const std::vector<std::string>& names, std::string_view bytes);

// The longest name the folder's file system takes.
std::size_t longest_name(const std::filesystem::path& folder);
