#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Tiles are independent, so the verbs that draw many share them out among
// threads: each thread takes the next tile not yet taken, and every result
// lands in the tile's own place, so that what is written and printed is the
// same for any number of threads.

// The threads a verb runs: `jobs`, or one a core when it is 0; never more than
// there are items, and at least one.
inline std::size_t job_count(int jobs, std::size_t items) {
    const std::size_t wanted = jobs > 0
                                   ? static_cast<std::size_t>(jobs)
                                   : std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(wanted, items));
}

// Runs work(i) for every i below `count` on `threads` threads, the calling one
// among them; after each item the calling thread does itself it runs
// progress(items done so far by all), so that a progress line is drawn from
// one thread only. With one thread the items run in order on the caller, as a
// loop would run them. An exception thrown by an item is thrown again here
// once every thread has stopped.
template <typename Work, typename Progress>
void run_jobs(std::size_t count, std::size_t threads, Work&& work, Progress&& progress) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    const auto take_items = [&](bool caller) {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failure_lock);
                if (!failure) failure = std::current_exception();
                next = count;  // the others stop at their next item
            }
            const std::size_t finished = ++done;
            if (caller) progress(finished);
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads > 0 ? threads - 1 : 0);
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(take_items, false);
        take_items(true);
    }
    if (failure) std::rethrow_exception(failure);
}
