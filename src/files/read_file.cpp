/*
 * Reads files into memory through POSIX descriptors, either whole or up to a bound. Both readers
 * loop until read returns 0, retry a read that a signal interrupted, and keep a running count,
 * since one read may bring fewer bytes than asked for. The size from fstat only sets the first
 * buffer of the whole-file reader; what read delivers decides the final length.
 */
#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/descriptor.h"

namespace fs = std::filesystem;

namespace {

std::string reason(int error_number) {
    return std::strerror(error_number);
}

}  // namespace

std::optional<std::string> read_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // One byte more than the size, so that the read that meets the end needs no growth.
    struct stat status {};
    std::size_t room = 8192;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        room = static_cast<std::size_t>(status.st_size) + 1;
    }
    std::string bytes(room, '\0');
    std::size_t used = 0;
    for (;;) {
        // The buffer is never empty, so doubling makes room: a file that reports size 0 but yields
        // bytes grows it 1, 2, 4.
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

BoundedRead read_regular_file(const fs::path& path, std::size_t most_bytes) {
    BoundedRead read;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.error = reason(errno);
        return read;
    }
    const Descriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        read.error = reason(errno);
        return read;
    }
    // The type is taken from the open descriptor, so the file tested is the file read, even if the
    // name is replaced meanwhile.
    if (!S_ISREG(status.st_mode)) {
        read.error = S_ISDIR(status.st_mode) ? "is a folder" : "is not a regular file";
        return read;
    }
    // One byte beyond the bound tells whether the file holds more.
    read.bytes.resize(most_bytes + 1);
    std::size_t used = 0;
    while (used < read.bytes.size()) {
        const ssize_t n = ::read(fd, read.bytes.data() + used, read.bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            read.error = reason(errno);
            read.bytes.clear();
            return read;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    // With a bound of 4, a 4-byte file gives used 4 and is whole; a 9-byte file fills all 5 bytes,
    // is marked truncated and is cut to 4.
    read.truncated = used > most_bytes;
    read.bytes.resize(std::min(used, most_bytes));
    read.ok = true;
    return read;
}

bool touch_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
