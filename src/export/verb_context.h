#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

#include "export/progress.h"

// What every verb is run with: where its results and its errors go, and how it
// shows its progress.
struct VerbContext {
    std::filesystem::path data_directory;  // pal256.pal for the upgrade of old files
    std::ostream& out;
    std::ostream& err;
    bool progress = false;         // a progress line when the run is long
    bool err_is_terminal = false;  // the line is rewritten in place
};

// Exit statuses of the verbs; a command line that cannot be parsed gives 2.
constexpr int VERB_OK = 0;
constexpr int VERB_FAILED = 1;
constexpr int VERB_USAGE = 2;

// Follows the line that says what is wrong with a command line.
constexpr const char* HELP_POINTER = "Run with --help for more information.\n";

inline Progress start_verb_progress(const VerbContext& context, std::string what, std::string units,
                                    std::size_t total) {
    return start_progress(context.err, context.progress, context.err_is_terminal, std::move(what),
                          std::move(units), total, ProgressClock::now());
}
