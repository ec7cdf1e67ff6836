#include "files/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include "files/descriptor.h"
#include "files/link_unnamed.h"
#include "files/write_all.h"

namespace fs = std::filesystem;

namespace {

std::string reason(int error_number) {
    return std::strerror(error_number);
}

WriteResult failed(const fs::path& path, const std::string& what) {
    return WriteResult{false, path.string() + ": " + what};
}

// Writes all bytes, or as many as the test hook allows.
bool write_bytes(int fd, std::string_view bytes, std::optional<std::size_t> fail_after_bytes,
                 std::string& error) {
    const std::size_t limit =
        fail_after_bytes ? std::min(*fail_after_bytes, bytes.size()) : bytes.size();
    if (const int failed = write_all(fd, bytes.substr(0, limit))) {
        error = "cannot write: " + reason(failed);
        return false;
    }
    if (fail_after_bytes) {
        error = "cannot write: the write was stopped after " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

// Named temporaries: a fixed prefix and suffix around random digits, so that the
// name is as long whatever the file's name and is told from a user's files.
constexpr std::string_view TEMPORARY_PREFIX = ".tilewright-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::size_t TEMPORARY_DIGITS = 16;
constexpr int NAME_ATTEMPTS = 100;

std::string temporary_name() {
    std::random_device source;
    const uint64_t value = (uint64_t{source()} << 32) ^ source();
    char digits[TEMPORARY_DIGITS + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    std::string name(TEMPORARY_PREFIX);
    name.append(digits).append(TEMPORARY_SUFFIX);
    return name;
}

bool is_temporary_name(std::string_view name) {
    if (name.size() != TEMPORARY_PREFIX.size() + TEMPORARY_DIGITS + TEMPORARY_SUFFIX.size() ||
        !name.starts_with(TEMPORARY_PREFIX) || !name.ends_with(TEMPORARY_SUFFIX)) {
        return false;
    }
    const std::string_view digits = name.substr(TEMPORARY_PREFIX.size(), TEMPORARY_DIGITS);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name in the folder still stands for the open file.
bool still_named(int fd, int folder, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           same_file(opened, named);
}

// A writer holds a lock on its temporary until the temporary has replaced the
// file, and a lock ends with its process however the process ends: a temporary
// of ours that can be locked was left by a writer that no longer runs. Anything
// else (another name, a folder, a link, a file we cannot open) is left alone.
void remove_stale_temporaries(int folder) {
    const int listing_fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0) return;
    DIR* listing = ::fdopendir(listing_fd);
    if (listing == nullptr) {
        ::close(listing_fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        if (is_temporary_name(entry->d_name)) names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : names) {
        // Only a regular file is opened: opening a device or a FIFO may act.
        struct stat named {};
        if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode)) {
            continue;
        }
        constexpr int HOW = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(folder, name.c_str(), O_RDONLY | HOW);
        if (fd < 0 && errno == EACCES) fd = ::openat(folder, name.c_str(), O_WRONLY | HOW);
        if (fd < 0) continue;
        const Descriptor holder(fd);
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) continue;
        if (still_named(fd, folder, name)) ::unlinkat(folder, name.c_str(), 0);
    }
}

// What a write knows of its target: the folder (opened), the name in it, and
// the permissions (and for the user's own file the owner) of the file it
// replaces, if there is one.
struct Target {
    int folder = -1;
    std::string name;
    bool exists = false;
    std::optional<mode_t> mode;
    std::optional<struct stat> owner;  // the old file's owner and group, to be kept
};

// While a file that replaces another is written only its owner may read it; it
// takes the old file's permissions when complete.
mode_t creation_mode(const Target& target) {
    return target.mode ? 0600 : 0666;
}

// The new file takes the old one's owner and group. Only a privileged process
// may give a file away; others may still set a group they belong to. What the
// process may not set stays its own (EPERM is no failure).
bool keep_owner(int fd, const struct stat& old, std::string& error) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return true;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) return true;
    if (errno == EPERM && now.st_gid != old.st_gid) {
        // The group alone, which a member of it may set.
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) return true;
    }
    if (errno == EPERM) return true;
    error = "cannot keep the owner: " + reason(errno);
    return false;
}

// Writes the bytes, gives the file its permissions and makes both durable.
bool fill(int fd, const Target& target, std::string_view bytes,
          std::optional<std::size_t> fail_after_bytes, std::string& error) {
    if (!write_bytes(fd, bytes, fail_after_bytes, error)) return false;
    if (target.owner && !keep_owner(fd, *target.owner, error)) return false;
    if (target.mode && ::fchmod(fd, *target.mode) != 0) {
        error = "cannot keep the permissions: " + reason(errno);
        return false;
    }
    if (::fsync(fd) != 0) {
        error = "cannot write: " + reason(errno);
        return false;
    }
    return true;
}

std::string placing_failure(const Target& target, int error_number) {
    return (target.exists ? "cannot replace the file: " : "cannot create the file: ") +
           reason(error_number);
}

enum class Outcome { DONE, FAILED, UNSUPPORTED };

// The file is written without a name and named only once it is complete, so
// that a write ended at any moment leaves nothing. A new file takes its name
// at once; one that replaces another takes a temporary name first, since a
// link cannot replace, and is then renamed over the old one.
Outcome write_unnamed(const Target& target, std::string_view bytes,
                      std::optional<std::size_t> fail_after_bytes, std::string& error) {
    const Descriptor file(
        ::openat(target.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creation_mode(target)));
    if (file.fd < 0) return Outcome::UNSUPPORTED;
    // Locked before it has a name, so that its temporary name is never taken for stale.
    ::flock(file.fd, LOCK_EX | LOCK_NB);
    if (!fill(file.fd, target, bytes, fail_after_bytes, error)) return Outcome::FAILED;
    if (!target.exists) {
        const int linked = link_unnamed(file.fd, target.folder, target.name);
        if (linked == 0) return Outcome::DONE;
        if (linked == LINK_UNAVAILABLE) return Outcome::UNSUPPORTED;
        if (linked != EEXIST) {
            error = placing_failure(target, linked);
            return Outcome::FAILED;
        }
        // The file was made meanwhile: it is replaced like any other.
    }
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string temporary = temporary_name();
        const int linked = link_unnamed(file.fd, target.folder, temporary);
        if (linked == EEXIST) continue;
        if (linked == LINK_UNAVAILABLE) return Outcome::UNSUPPORTED;
        if (linked != 0) {
            error = placing_failure(target, linked);
            return Outcome::FAILED;
        }
        if (::renameat(target.folder, temporary.c_str(), target.folder, target.name.c_str()) != 0) {
            error = placing_failure(target, errno);
            ::unlinkat(target.folder, temporary.c_str(), 0);
            return Outcome::FAILED;
        }
        return Outcome::DONE;
    }
    error = "cannot create a temporary file: " + reason(EEXIST);
    return Outcome::FAILED;
}

// A new temporary is locked at once. A writer that cleans the folder may have
// found it before the lock, taken it for stale and removed it: then the name no
// longer stands for it, and another name is taken.
bool claim(int fd, int folder, const std::string& name) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    return still_named(fd, folder, name);
}

// Where the file system has no unnamed files: a named temporary, renamed over
// the file when complete and removed on failure. One left by a killed write is
// removed by the next write in its folder.
Outcome write_named(const Target& target, std::string_view bytes,
                    std::optional<std::size_t> fail_after_bytes, std::string& error) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && fd < 0; ++attempt) {
        temporary = temporary_name();
        fd = ::openat(target.folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      creation_mode(target));
        if (fd < 0 && errno != EEXIST) {
            error = "cannot create a temporary file: " + reason(errno);
            return Outcome::FAILED;
        }
        if (fd >= 0 && !claim(fd, target.folder, temporary)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        error = "cannot create a temporary file: " + reason(EEXIST);
        return Outcome::FAILED;
    }
    const Descriptor file(fd);
    bool ok = fill(file.fd, target, bytes, fail_after_bytes, error);
    if (ok &&
        ::renameat(target.folder, temporary.c_str(), target.folder, target.name.c_str()) != 0) {
        error = placing_failure(target, errno);
        ok = false;
    }
    if (!ok) {
        ::unlinkat(target.folder, temporary.c_str(), 0);
        return Outcome::FAILED;
    }
    return Outcome::DONE;
}

// Symbolic links are followed, so that the file they name is the one replaced
// (or made, when it does not exist yet); nullopt for a loop of links.
std::optional<fs::path> write_target(const fs::path& path) {
    constexpr int MOST_LINKS = 40;
    fs::path at = path;
    for (int followed = 0; followed <= MOST_LINKS; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(at, error)) return at;
        const fs::path next = fs::read_symlink(at, error);
        if (error) return at;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return std::nullopt;
}

void sync_folder(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

// Whether a symbolic link at the name is followed (the user's own file) or
// replaced by the new file (every output the program makes).
enum class LinkRule { WRITE_THROUGH, REPLACE_LINK };

// Writes the file into the folder already opened; `path` names it in errors.
// The folder is neither cleaned nor synced here.
WriteResult write_in_folder(TemporaryKind kind, LinkRule links, int folder, const fs::path& path,
                            const std::string& name, std::string_view bytes,
                            std::optional<std::size_t> fail_after_bytes) {
    Target target;
    target.name = name;
    target.folder = folder;
    struct stat old_status {};
    const int stat_flags = links == LinkRule::WRITE_THROUGH ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::fstatat(folder, target.name.c_str(), &old_status, stat_flags) == 0) {
        target.exists = true;
        if (S_ISREG(old_status.st_mode)) target.mode = old_status.st_mode & 07777;
        if (S_ISREG(old_status.st_mode) && links == LinkRule::WRITE_THROUGH) {
            target.owner = old_status;
        }
        // A file the user may not write is not replaced, although its folder
        // would let a new one be renamed over it. A link that is replaced is
        // not asked about: only its name is taken.
        if (!S_ISLNK(old_status.st_mode) &&
            ::faccessat(folder, target.name.c_str(), W_OK, 0) != 0) {
            return failed(path, "cannot write: " + reason(errno));
        }
    }
    std::string error;
    Outcome outcome = Outcome::UNSUPPORTED;
    if (kind == TemporaryKind::UNNAMED_WHERE_POSSIBLE) {
        outcome = write_unnamed(target, bytes, fail_after_bytes, error);
    }
    if (outcome == Outcome::UNSUPPORTED)
        outcome = write_named(target, bytes, fail_after_bytes, error);
    if (outcome != Outcome::DONE) return failed(path, error);
    return WriteResult{true, ""};
}

bool is_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != "..";
}

WriteResult write_atomic(TemporaryKind kind, LinkRule links, const fs::path& path,
                         std::string_view bytes, std::optional<std::size_t> fail_after_bytes) {
    const std::optional<fs::path> resolved =
        links == LinkRule::WRITE_THROUGH ? write_target(path) : std::optional<fs::path>(path);
    if (!resolved) return failed(path, "cannot write: " + reason(ELOOP));
    const std::string name = resolved->filename().string();
    if (!is_plain_name(name)) return failed(path, "cannot write: " + reason(EISDIR));
    const fs::path folder_path = resolved->has_parent_path() ? resolved->parent_path() : ".";
    const Descriptor folder(::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return failed(path, "cannot open its folder: " + reason(errno));
    remove_stale_temporaries(folder.fd);
    WriteResult written =
        write_in_folder(kind, links, folder.fd, path, name, bytes, fail_after_bytes);
    if (written.ok) sync_folder(folder.fd);
    return written;
}

}  // namespace

WriteResult write_file_atomic(const fs::path& path, std::string_view bytes,
                              std::optional<std::size_t> fail_after_bytes) {
    return write_file_atomic(TemporaryKind::UNNAMED_WHERE_POSSIBLE, path, bytes, fail_after_bytes);
}

WriteResult write_file_atomic(TemporaryKind kind, const fs::path& path, std::string_view bytes,
                              std::optional<std::size_t> fail_after_bytes) {
    return write_atomic(kind, LinkRule::WRITE_THROUGH, path, bytes, fail_after_bytes);
}

WriteResult write_new_output(const fs::path& path, std::string_view bytes) {
    return write_new_output(TemporaryKind::UNNAMED_WHERE_POSSIBLE, path, bytes);
}

WriteResult write_new_output(TemporaryKind kind, const fs::path& path, std::string_view bytes) {
    return write_atomic(kind, LinkRule::REPLACE_LINK, path, bytes, std::nullopt);
}

OutputFolder::~OutputFolder() {
    if (fd >= 0) ::close(fd);
}

WriteResult open_output_folder(const fs::path& path, OutputFolder& folder) {
    if (folder.fd >= 0) ::close(folder.fd);
    folder.path = path;
    folder.fd = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) {
        folder.open_error = errno;
        return failed(path, "cannot open the folder: " + reason(errno));
    }
    folder.open_error = 0;
    remove_stale_temporaries(folder.fd);
    return WriteResult{true, ""};
}

WriteResult write_output_in(const OutputFolder& folder, const std::string& name,
                            std::string_view bytes, TemporaryKind kind) {
    const fs::path path = folder.path / name;
    if (folder.fd < 0) return failed(path, "cannot open its folder: " + reason(folder.open_error));
    if (!is_plain_name(name) || name.find('/') != std::string::npos) {
        return failed(path, "cannot write: " + reason(EISDIR));
    }
    return write_in_folder(kind, LinkRule::REPLACE_LINK, folder.fd, path, name, bytes,
                           std::nullopt);
}

void sync_output_folder(const OutputFolder& folder) {
    if (folder.fd >= 0) sync_folder(folder.fd);
}
