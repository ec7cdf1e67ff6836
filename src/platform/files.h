#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// File rules of this platform: every file the program writes goes to a
// temporary file in the same directory and replaces the old one only when
// complete; resources are found in the current directory first, then in the
// program's data directory.

struct WriteResult {
    bool ok = false;
    std::string error;  // names the file and the reason
};

// Writes bytes to path atomically. A test can make the write fail after a
// number of bytes (fail_after_bytes) to see that the old content survives.
// The temporary has no name until it is complete where the file system allows
// it, so that a killed write leaves nothing; elsewhere it is named
// ".tilewright-" and 16 hex digits ".tmp", whatever the file's name, and a
// write removes such files of writers that no longer run from its folder.
// A symbolic link is written through; the old file's permissions are kept, and
// its owner and group where the process may set them. Hard links are not kept.
WriteResult write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                              std::optional<std::size_t> fail_after_bytes = std::nullopt);

// The temporary a write goes through: the unnamed one where the file system has
// it, else a named one; NAMED always takes the named one (for tests of that path).
enum class TemporaryKind { UNNAMED_WHERE_POSSIBLE, NAMED };
WriteResult write_file_atomic(TemporaryKind kind, const std::filesystem::path& path,
                              std::string_view bytes,
                              std::optional<std::size_t> fail_after_bytes = std::nullopt);

// Writes an output the program makes (a picture, an atlas, a recovery file) the
// same way, but never through a symbolic link: the file takes the name itself,
// and a link found there is replaced, its target left alone. The name is
// placed by link or rename, which never follow a link, so no check can be
// separated from the write. An old regular file's permissions are kept.
WriteResult write_new_output(const std::filesystem::path& path, std::string_view bytes);
WriteResult write_new_output(TemporaryKind kind, const std::filesystem::path& path,
                             std::string_view bytes);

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

// The path of a resource ("pal256.pal", "pics/tessed.bmp"): in the current
// directory when it is there, else in the program's data directory; nullopt
// when it is in neither.
std::optional<std::filesystem::path> find_resource(std::string_view name,
                                                   const std::filesystem::path& data_directory);

// The program's data directory for an executable at this path: "data" beside
// it, else the installed share directory, else the build tree's data folder.
std::filesystem::path default_data_directory(const std::filesystem::path& executable);

// A name typed or passed by the user: a backslash is a directory separator too.
std::string native_path(std::string_view name);
