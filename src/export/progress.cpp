/*
 * Decides when a progress line is due and writes it. start_progress fixes the start time,
 * show_progress drops calls that come too early or too close together, and end_progress writes the
 * closing count; all three share the Progress value, whose null stream silences them.
 */
#include "export/progress.h"

#include <utility>

namespace {

// A terminal's line is redrawn at most this often; a log gets a line a second.
constexpr auto TERMINAL_INTERVAL = std::chrono::milliseconds(100);
constexpr auto LOG_INTERVAL = std::chrono::seconds(1);

std::string progress_text(const Progress& progress, std::size_t done) {
    return progress.what + ": " + std::to_string(done) + " of " + std::to_string(progress.total) +
           " " + progress.units;
}

void write_line(Progress& progress, std::size_t done, ProgressClock::time_point now) {
    std::ostream& err = *progress.err;
    if (progress.terminal) {
        // The carriage return goes back to the line's start and the escape sequence erases what is
        // left of a longer earlier text.
        err << '\r' << progress_text(progress, done) << "\x1b[K" << std::flush;
    } else {
        err << progress_text(progress, done) << '\n' << std::flush;
    }
    progress.shown = true;
    progress.last_shown = now;
}

}  // namespace

Progress start_progress(std::ostream& err, bool enabled, bool terminal, std::string what,
                        std::string units, std::size_t total, ProgressClock::time_point now) {
    Progress progress;
    progress.err = enabled ? &err : nullptr;
    progress.terminal = terminal;
    progress.what = std::move(what);
    progress.units = std::move(units);
    progress.total = total;
    progress.started = now;
    return progress;
}

void show_progress(Progress& progress, std::size_t done, ProgressClock::time_point now) {
    if (progress.err == nullptr || now - progress.started < PROGRESS_DELAY) return;
    const auto interval =
        progress.terminal ? std::chrono::duration_cast<ProgressClock::duration>(TERMINAL_INTERVAL)
                          : std::chrono::duration_cast<ProgressClock::duration>(LOG_INTERVAL);
    // last_shown means nothing until a first line is out, hence the test of shown. On a terminal,
    // a call 50 ms after a line is dropped.
    if (progress.shown && now - progress.last_shown < interval) return;
    write_line(progress, done, now);
}

void end_progress(Progress& progress, std::size_t done, ProgressClock::time_point now) {
    // Skips the interval test so that the final count appears, but a run that never showed a line
    // stays silent.
    if (progress.err == nullptr || !progress.shown) return;
    write_line(progress, done, now);
    if (progress.terminal) *progress.err << '\n' << std::flush;
}
