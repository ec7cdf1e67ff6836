/*
 * Checks when the progress display writes and what it writes, for a terminal and for other
 * outputs. The tests pass every moment in as milliseconds after a fixed start, so nothing sleeps
 * and the results are exact.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "export/progress.h"

namespace {

using std::chrono::milliseconds;

// The order of the members matters: progress is built from err and start, so both must be declared
// before it.
struct ProgressRun {
    std::ostringstream err;
    ProgressClock::time_point start{};
    Progress progress;
    ProgressRun(bool enabled, bool terminal)
        : progress(start_progress(err, enabled, terminal, "render", "tiles", 300, start)) {}
    void at(int ms, std::size_t done) { show_progress(progress, done, start + milliseconds(ms)); }
    void end(int ms) { end_progress(progress, 300, start + milliseconds(ms)); }
};

}  // namespace

TEST(Progress, NothingIsShownInTheFirstSecond) {
    ProgressRun run(true, true);
    run.at(0, 1);
    run.at(999, 150);
    run.end(999);
    EXPECT_EQ(run.err.str(), "");
}

TEST(Progress, ATerminalLineIsRewrittenInPlaceAndEndedOnce) {
    ProgressRun run(true, true);
    run.at(1000, 10);
    // Only 50 ms after the last redraw; at 1100 the 100 ms are full and the line is drawn again.
    run.at(1050, 12);  // too soon to redraw
    run.at(1100, 20);
    run.end(1500);
    EXPECT_EQ(run.err.str(),
              "\rrender: 10 of 300 tiles\x1b[K"
              "\rrender: 20 of 300 tiles\x1b[K"
              "\rrender: 300 of 300 tiles\x1b[K\n");
}

TEST(Progress, ElsewhereALineASecondWhenAskedForAndNoneOtherwise) {
    ProgressRun asked(true, false);
    asked.at(1200, 10);
    // 700 ms after the last line, so nothing is written; 2200 is a full second after it. The end
    // writes its line without waiting.
    asked.at(1900, 15);
    asked.at(2200, 20);
    asked.end(2500);
    EXPECT_EQ(asked.err.str(),
              "render: 10 of 300 tiles\nrender: 20 of 300 tiles\nrender: 300 of 300 tiles\n");

    ProgressRun quiet(false, false);
    quiet.at(5000, 10);
    quiet.end(9000);
    EXPECT_EQ(quiet.err.str(), "");
}
