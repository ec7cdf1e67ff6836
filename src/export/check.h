#pragma once

#include <filesystem>
#include <vector>

#include "export/verb_context.h"

// tilewright check FILE.tex...: every file read as the editor reads it, and
// nothing written, not even the upgrade of an old file. Each sound file gets
// one line on standard output; each problem, with its file and line, goes to
// standard error, and the status is then 1.
struct CheckOptions {
    std::vector<std::filesystem::path> files;
};
int run_check(const CheckOptions& options, const VerbContext& context);
