/*
 * Copies the name and turns each backslash into a slash.
 */
#include "files/native_path.h"

#include <algorithm>

std::string native_path(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
