/*
 * Reads, replaces, creates and locates files through POSIX calls. write_file_atomic fills a
 * temporary file beside the target, flushes it and renames it over the target, so that a failure
 * before the rename leaves the old content in place. Failures come back as results: a message with
 * the path from the writer, an empty optional or false from the others. The lookup functions try
 * their candidates in a fixed order.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string reason(int error_number) {
    return std::strerror(error_number);
}

WriteResult failed(const fs::path& path, const std::string& what) {
    return WriteResult{false, path.string() + ": " + what};
}

// Writes all bytes, or as many as the test hook allows; errno tells why it stopped.
bool write_all(int fd, std::string_view bytes, std::optional<std::size_t> fail_after_bytes,
               std::string& error) {
    // With 100 bytes to write and a hook of 10, the loop stops at 10; a hook of 500 is cut to 100.
    const std::size_t limit =
        fail_after_bytes ? std::min(*fail_after_bytes, bytes.size()) : bytes.size();
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write: " + reason(errno);
            return false;
        }
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    // A set hook fails the write even when its limit covered all the bytes.
    if (fail_after_bytes) {
        error = "cannot write: the write was stopped after " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

// A writable file next to the target that no other file uses; -1 when none can be made.
int open_temporary(const fs::path& target, fs::path& temporary, int& error_number) {
    // The temporary file shares the target's folder because rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string stem(".");
    stem.append(target.filename().string()).append(".tmp").append(std::to_string(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (stem + "-" + std::to_string(attempt));
        // O_EXCL makes a taken name fail with EEXIST instead of opening another file, and the next
        // number is tried. Other errors would come back on each attempt, so they end the search.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        error_number = errno;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// A symbolic link is followed, so that the file it names is the one replaced.
fs::path write_target(const fs::path& path) {
    std::error_code error;
    // Renaming over the link itself would replace the link and leave the file it names unchanged.
    if (!fs::is_symlink(path, error)) return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

// Flushes the folder, so that the new directory entry also reaches the disk.
void sync_folder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

}  // namespace

WriteResult write_file_atomic(const fs::path& path, std::string_view bytes,
                              std::optional<std::size_t> fail_after_bytes) {
    const fs::path target = write_target(path);
    fs::path temporary;
    int error_number = 0;
    const int fd = open_temporary(target, temporary, error_number);
    if (fd < 0) return failed(path, "cannot create a temporary file: " + reason(error_number));

    // The new file keeps the permissions of the one it replaces.
    struct stat old_status {};
    // Without an old file the stat fails, and the mode stays 0666 less the umask.
    if (::stat(target.c_str(), &old_status) == 0) ::fchmod(fd, old_status.st_mode & 07777);

    std::string error;
    bool ok = write_all(fd, bytes, fail_after_bytes, error);
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = "cannot write: " + reason(errno);
    }
    // The descriptor is closed even after a failure; testing ok keeps the first error from being
    // overwritten.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot write: " + reason(errno);
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = "cannot replace the file: " + reason(errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failed(path, error);
    }
    sync_folder(target);
    return WriteResult{true, ""};
}

std::optional<std::string> read_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // One byte more than the size, so that the read that meets the end needs no growth.
    struct stat status {};
    std::size_t room = 8192;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // For 100 bytes the room is 101: the first read can take all 100, and the next has one
        // byte of space in which to meet the end.
        room = static_cast<std::size_t>(status.st_size) + 1;
    }
    std::string bytes(room, '\0');
    std::size_t used = 0;
    for (;;) {
        // A read into no space returns 0, which would pass for the end of the file. The room
        // starts at 1 or more, so doubling enlarges it.
        if (used == bytes.size()) bytes.resize(2 * bytes.size());  // the file grew meanwhile
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

bool touch_file(const fs::path& path) {
    // O_CREAT without O_TRUNC creates a missing file and keeps the content of an existing one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<fs::path> find_resource(std::string_view name, const fs::path& data_directory) {
    const fs::path relative(native_path(name));
    std::error_code error;
    // A file relative to the working directory wins over one of the same name in the data
    // directory.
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
    // An executable in /usr/bin gives /usr/bin/../share/tilewright, normalised to
    // /usr/share/tilewright. The built-in folder is the last resort and is returned without a
    // check.
    const fs::path installed = (folder / ".." / "share" / "tilewright").lexically_normal();
    if (fs::is_directory(installed, error)) return installed;
    return fs::path(TILEWRIGHT_DATA_DIR);
}

std::string native_path(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
