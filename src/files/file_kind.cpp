/*
 * Asks the system about a name without reading its content: one function sorts the answer of stat
 * into kinds, the other tries a read-only open and closes it at once.
 */
#include "files/file_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FileCheck check_file(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A symbolic link whose target is gone is also MISSING, since stat follows links.
        if (errno == ENOENT) return FileCheck{FileKind::MISSING, ""};
        return FileCheck{FileKind::OTHER, std::strerror(errno)};
    }
    if (S_ISREG(status.st_mode)) return FileCheck{FileKind::REGULAR, ""};
    if (S_ISDIR(status.st_mode)) return FileCheck{FileKind::FOLDER, "is a folder"};
    return FileCheck{FileKind::OTHER, "is not a regular file"};
}

std::string why_unreadable(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return {};
}
