#include "files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/descriptor.h"
#include "files/link_unnamed.h"
#include "files/write_all.h"

namespace fs = std::filesystem;

namespace {

// The common limit of a name, for a file system that does not tell its own.
constexpr long USUAL_NAME_MAX = 255;

// Writes all bytes and makes them durable: 0, or the errno of the failure.
int write_durably(int fd, std::string_view bytes) {
    if (const int failed = write_all(fd, bytes)) return failed;
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

NewFileWrite write_under_free_name(const fs::path& folder_path,
                                   const std::vector<std::string>& names, std::string_view bytes) {
    NewFileWrite result;
    const auto failed = [&](int error_number) {
        result.error_number = error_number;
        return result;
    };
    const auto done = [&](const std::string& name) {
        result.ok = true;
        result.name = name;
        return result;
    };
    const Descriptor folder(::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) return failed(errno);

    // Written whole before it has a name, so that a run killed meanwhile leaves nothing.
    const Descriptor unnamed(::openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.fd >= 0) {
        if (const int written = write_durably(unnamed.fd, bytes)) return failed(written);
        bool can_link = true;
        for (const std::string& name : names) {
            const int linked = link_unnamed(unnamed.fd, folder.fd, name);
            if (linked == 0) return done(name);
            if (linked == LINK_UNAVAILABLE) {
                can_link = false;
                break;
            }
            if (linked != EEXIST) return failed(linked);
        }
        if (can_link) return failed(EEXIST);
    }

    // Where the file system has no unnamed files: each name created exclusively
    // (an existing name, a link among them, is never opened).
    for (const std::string& name : names) {
        const int fd = ::openat(folder.fd, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failed(errno);
        }
        const Descriptor file(fd);
        if (const int written = write_durably(file.fd, bytes)) {
            ::unlinkat(folder.fd, name.c_str(), 0);
            return failed(written);
        }
        return done(name);
    }
    return failed(EEXIST);
}

std::size_t longest_name(const fs::path& folder) {
    const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return static_cast<std::size_t>(most > 0 ? most : USUAL_NAME_MAX);
}
