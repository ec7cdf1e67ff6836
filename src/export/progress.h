#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

// The progress line of a long run on standard error: nothing for the first
// second, then "render: 120 of 300 tiles". On a terminal the line is
// rewritten in place; elsewhere (asked for with --progress) a line a second is
// written. Times come from the caller, so that a test can give its own.

using ProgressClock = std::chrono::steady_clock;

struct Progress {
    std::ostream* err = nullptr;  // nullptr: quiet
    bool terminal = false;
    std::string what;   // "render"
    std::string units;  // "tiles"
    std::size_t total = 0;
    ProgressClock::time_point started;
    ProgressClock::time_point last_shown;
    bool shown = false;
};

constexpr auto PROGRESS_DELAY = std::chrono::seconds(1);

// A progress line to err when `enabled`, else a quiet one.
Progress start_progress(std::ostream& err, bool enabled, bool terminal, std::string what,
                        std::string units, std::size_t total, ProgressClock::time_point now);
// `done` of total finished.
void show_progress(Progress& progress, std::size_t done, ProgressClock::time_point now);
// Ends the line, when one was shown.
void end_progress(Progress& progress, std::size_t done, ProgressClock::time_point now);
