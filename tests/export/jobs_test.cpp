/*
 * Checks how run_jobs works through indexed items on several threads and how job_count settles the
 * number of threads. The run_jobs tests hand their run to within_limit, which starts it on another
 * thread and waits for it. What the callbacks collect is read by the test only after that wait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

#include "export/jobs.h"

namespace {

constexpr auto JOBS_LIMIT = std::chrono::seconds(30);

// Runs the jobs on a watchdog: a run that does not end in time fails the test.
template <typename Run>
void within_limit(const char* what, Run run) {
    std::future<void> done = std::async(std::launch::async, run);
    ASSERT_EQ(done.wait_for(JOBS_LIMIT), std::future_status::ready)
        << "waited " << JOBS_LIMIT.count() << " s for " << what;
    // Throws again here what the run threw, which would otherwise stay unseen in the future.
    done.get();
}

}  // namespace

TEST(Jobs, EveryItemIsDoneOnceAndTheCallerSeesTheCountGrow) {
    for (const std::size_t threads : {1u, 2u, 8u}) {
        // One slot per item, so threads working on different items write to different elements and
        // need no lock.
        std::vector<int> times(1000, 0);
        std::vector<std::size_t> seen;
        within_limit("1000 items", [&] {
            run_jobs(
                times.size(), threads, [&](std::size_t i) { times[i] += 1; },
                [&](std::size_t done) { seen.push_back(done); });
        });
        EXPECT_EQ(std::count(times.begin(), times.end(), 1), 1000) << threads << " threads";
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << threads << " threads";
        EXPECT_TRUE(seen.empty() || seen.back() <= 1000u);
        // Only a single thread is held to one report per item; with more, order and upper bound
        // are checked.
        if (threads == 1) {
            EXPECT_EQ(seen.size(), 1000u);
        }
    }
}

TEST(Jobs, AFailingItemIsThrownAgainOnceAllHaveStopped) {
    within_limit("a failing item", [] {
        EXPECT_THROW(run_jobs(
                         500, 4,
                         [](std::size_t i) {
                             if (i == 7) throw std::runtime_error("item 7");
                         },
                         [](std::size_t) {}),
                     std::runtime_error);
    });
}

TEST(Jobs, TheThreadCountFollowsTheAskAndTheWork) {
    EXPECT_EQ(job_count(1, 100), 1u);
    // Three items use at most three threads, and no items still give one.
    EXPECT_EQ(job_count(8, 3), 3u);
    EXPECT_EQ(job_count(8, 0), 1u);
    EXPECT_GE(job_count(0, 100), 1u);
}
