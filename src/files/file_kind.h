#pragma once

#include <filesystem>
#include <string>

// What a name on the file system is, asked before a file is opened: a folder,
// a FIFO or a device named as a texture file must be refused before anything
// is written (opening a FIFO for writing would wait for ever).

enum class FileKind { MISSING, REGULAR, FOLDER, OTHER };

struct FileCheck {
    FileKind kind = FileKind::MISSING;
    std::string reason;  // for FOLDER and OTHER, or when the name cannot be looked at
};

// The kind of the file a name leads to (a symbolic link is followed).
FileCheck check_file(const std::filesystem::path& path);

// Why the file cannot be opened for reading ("Permission denied"), or an empty
// text when it can.
std::string why_unreadable(const std::filesystem::path& path);
