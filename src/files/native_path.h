#pragma once

#include <string>
#include <string_view>

// A name typed or passed by the user: a backslash is a directory separator too.
std::string native_path(std::string_view name);
