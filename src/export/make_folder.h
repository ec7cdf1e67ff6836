#pragma once

#include <filesystem>
#include <string>

#include "files/atomic_write.h"

// The folder an output goes to, made with its parents when missing; not ok
// when it is not there afterwards ("cannot make the folder F: ..."). An empty
// path is the current folder, which is there.
WriteResult make_folder(const std::filesystem::path& folder);
