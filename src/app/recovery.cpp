#include "app/recovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "app/editor.h"
#include "app/shell.h"
#include "document/texture_file.h"

namespace fs = std::filesystem;

namespace {

// How many recovery files of one texture file a folder may hold before the
// folder counts as unable to take another.
constexpr int MOST_RECOVERY_FILES = 1000;
// The longest extension kept when a name is shortened.
constexpr std::size_t MOST_KEPT_EXTENSION = 16;
// The common limit of a name, for a file system that does not tell its own.
constexpr long USUAL_NAME_MAX = 255;

// A descriptor that is closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A name for a tile that is no stored tile's: the base, else the base and a number.
std::string unused_tile_name(const Document& document, const std::string& base) {
    const auto taken = [&](const std::string& name) {
        for (int i = 0; i < document.stored_tile_count; ++i) {
            if (tile_name(document, i) == name) return true;
        }
        return false;
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + " " + std::to_string(n);
    return name;
}

bool continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The recovery file's name of the given number (1 for the first); with a limit
// (0 for none), a longer one keeps the start of the base, cut between
// characters, and the base's extension, with "~" where it was cut.
std::string recovery_name(const std::string& base, int number, std::size_t limit) {
    std::string suffix = ".recovered";
    if (number > 1) {  // appended in two steps: GCC 12 misreads the concatenation in release
        suffix += '-';
        suffix += std::to_string(number);
    }
    if (limit == 0 || base.size() + suffix.size() <= limit) return base + suffix;
    std::string extension;
    const std::size_t point = base.rfind('.');
    if (point != std::string::npos && point > 0 && base.size() - point <= MOST_KEPT_EXTENSION) {
        extension = base.substr(point);
    }
    const std::size_t fixed = suffix.size() + extension.size() + 1;  // 1 for the "~"
    if (fixed >= limit) return base + suffix;  // cannot be shortened: the file system says so
    std::size_t cut = limit - fixed;
    while (cut > 0 && continuation_byte(base[cut])) --cut;
    return base.substr(0, cut) + "~" + extension + suffix;
}

std::size_t name_limit(int folder) {
    const long most = ::fpathconf(folder, _PC_NAME_MAX);
    return static_cast<std::size_t>(most > 0 ? most : USUAL_NAME_MAX);
}

// Writes all bytes and makes them durable: 0, or the errno of the failure.
int write_durably(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives the unnamed file a name, never replacing one: through /proc, else
// through its descriptor (allowed to privileged processes only). 0, an errno,
// or LINK_UNAVAILABLE when neither way is open here.
constexpr int LINK_UNAVAILABLE = -1;

int link_unnamed(int fd, int folder, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return errno == ENOENT || errno == EPERM ? LINK_UNAVAILABLE : errno;
}

}  // namespace

RecoveryWrite write_recovery_file(const fs::path& folder_path, const std::string& base,
                                  std::string_view bytes, bool shorten) {
    RecoveryWrite result;
    const Descriptor folder(::open(folder_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0) {
        result.error_number = errno;
        return result;
    }
    const std::size_t limit = shorten ? name_limit(folder.fd) : 0;
    const auto done = [&](const std::string& name) {
        result.ok = true;
        result.file = folder_path / name;
        return result;
    };
    const auto failed = [&](int error_number) {
        result.error_number = error_number;
        return result;
    };

    // Written whole before it has a name, so that a run killed meanwhile leaves nothing.
    const Descriptor unnamed(::openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.fd >= 0) {
        if (const int written = write_durably(unnamed.fd, bytes)) return failed(written);
        for (int number = 1; number <= MOST_RECOVERY_FILES; ++number) {
            const std::string name = recovery_name(base, number, limit);
            const int linked = link_unnamed(unnamed.fd, folder.fd, name);
            if (linked == 0) return done(name);
            if (linked == LINK_UNAVAILABLE) break;
            if (linked != EEXIST) return failed(linked);
            if (number == MOST_RECOVERY_FILES) return failed(EEXIST);
        }
    }

    // Where the file system has no unnamed files: each name created exclusively
    // (an existing name, a link among them, is never opened), removed again when
    // the write fails.
    for (int number = 1; number <= MOST_RECOVERY_FILES; ++number) {
        const std::string name = recovery_name(base, number, limit);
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

bool keep_unsaved_work(Editor& editor) {
    const ShellState& shell = editor.shell;
    if (!shell.document_loaded || editor.document.edit.edits == shell.saved_edits) return true;
    Document recovered = editor.document;
    if (commit_tile(recovered, NavigationRequest::STAY) == CommitResult::NEEDS_NAME) {
        commit_named_tile(recovered, unused_tile_name(recovered, "recovered"));
    }
    const std::string text = texture_file_text(recovered);
    const fs::path texture(shell.texture_file);
    const fs::path folder = texture.has_parent_path() ? texture.parent_path() : fs::path(".");
    const std::string base = texture.filename().string();
    const auto absolute = [](const fs::path& file) {
        std::error_code error;
        return fs::absolute(file, error).lexically_normal().string();
    };

    const RecoveryWrite beside = write_recovery_file(folder, base, text, false);
    if (beside.ok) {
        report("unsaved changes written to " + absolute(beside.file));
        return true;
    }
    const std::string not_beside = "no recovery file can be written beside " + shell.texture_file +
                                   ": " + std::strerror(beside.error_number);
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        report(not_beside + ", and HOME names no folder: the unsaved changes are lost");
        return false;
    }
    const RecoveryWrite at_home = write_recovery_file(home, base, text, true);
    if (at_home.ok) {
        report(not_beside + "; unsaved changes written to " + absolute(at_home.file));
        return true;
    }
    report(not_beside + ", nor in the home folder " + home + ": " +
           std::strerror(at_home.error_number) + ": the unsaved changes are lost");
    return false;
}
