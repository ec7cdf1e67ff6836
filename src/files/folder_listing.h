#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The texture files of a folder, read from the file system itself: no command is
// run and no listing file is written.

struct FolderListing {
    // Full names, as the file system spells them, in alphabetical order whatever the case.
    std::vector<std::string> names;
    std::string error;  // why the folder could not be read; empty when it could
};

// The regular files of the folder whose extension is ".tex" in any case. A name
// that leads to a regular file through a symbolic link counts; folders, FIFOs
// and devices do not.
FolderListing list_texture_files(const std::filesystem::path& folder);

// The folder's absolute path as text; the path as given when it cannot be made absolute.
std::string absolute_folder_text(const std::filesystem::path& folder);
