#pragma once

#include <string>

// Gives an unnamed file (opened with O_TMPFILE) a name in the folder, never
// replacing one that is there: through /proc, else through its descriptor,
// which the kernel allows to privileged processes only. 0, an errno (EEXIST
// when the name is taken), or LINK_UNAVAILABLE when neither way is open here.
constexpr int LINK_UNAVAILABLE = -1;
int link_unnamed(int fd, int folder, const std::string& name);
