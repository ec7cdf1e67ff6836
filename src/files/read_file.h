#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reads a whole file; nullopt when it cannot be opened. A memory shortage is
// thrown as std::bad_alloc, for the caller to name the file.
std::optional<std::string> read_file(const std::filesystem::path& path);

// A small file of a known kind (settings, a palette, a picture's header): read
// only when it is a regular file, and at most `most_bytes` of it. The open does
// not wait, so a FIFO of that name never blocks, and a device is never read.
struct BoundedRead {
    bool ok = false;
    std::string bytes;       // the first most_bytes bytes at most
    bool truncated = false;  // the file holds more than most_bytes
    std::string error;       // why it was not read ("not a regular file", errno's text)
};
BoundedRead read_regular_file(const std::filesystem::path& path, std::size_t most_bytes);

// Makes the file exist (opened for appending and closed, so that an existing
// file keeps its bytes); false when it cannot be created.
bool touch_file(const std::filesystem::path& path);
