/*
 * Tries two forms of linkat in turn; only ENOENT from the first, as when /proc is not mounted,
 * leads on to the second.
 */
#include "files/link_unnamed.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int link_unnamed(int fd, int folder, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return errno;
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    return errno == ENOENT || errno == EPERM ? LINK_UNAVAILABLE : errno;
}
