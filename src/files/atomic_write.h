#pragma once

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Every file the program writes goes to a temporary file in the same
// directory and replaces the old one only when complete.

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

// Many outputs written into one folder, as a verb that draws many tiles writes
// them: the folder is opened and cleared of stale temporaries once; each file
// is written, synced and named as write_new_output does it, so that none is
// ever seen half-written; the folder is synced once when all are written.
// Files may be written into it from several threads at once.
struct OutputFolder {
    std::filesystem::path path;
    int fd = -1;             // the folder, opened for the names in it; closed with the record
    int open_error = EBADF;  // why it could not be opened
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();
};
WriteResult open_output_folder(const std::filesystem::path& path, OutputFolder& folder);
// Writes the file `name` (no folder in it) into the folder; the error names
// the folder's path with the name.
WriteResult write_output_in(const OutputFolder& folder, const std::string& name,
                            std::string_view bytes,
                            TemporaryKind kind = TemporaryKind::UNNAMED_WHERE_POSSIBLE);
// Makes the names given in the folder durable: once, after the last write.
void sync_output_folder(const OutputFolder& folder);
