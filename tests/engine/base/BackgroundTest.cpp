/*
 * Queues more jobs than there are threads and collects their futures on the calling thread, in the
 * order the jobs were given, whatever order they finish in.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Background.h"

using namespace engine;

TEST(Background, EveryJobRunsOffTheCallingThreadAndHandsBackItsResultOrWhatItThrew) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::future<int>> results;
    // More jobs than threads, so that they queue.
    for (int i = 0; i < 64; ++i) {
        results.push_back(InBackground([i, caller] {
            // A throw inside a job surfaces at get(). This one is no runtime_error, so it fails
            // the test for job 13 as well.
            if (std::this_thread::get_id() == caller) throw std::logic_error("ran on the caller's thread");
            if (i == 13) throw std::runtime_error("unlucky");
            return i * i;
        }));
    }
    for (int i = 0; i < 64; ++i) {
        if (i == 13) {
            EXPECT_THROW(results[std::size_t(i)].get(), std::runtime_error);
        } else {
            EXPECT_EQ(results[std::size_t(i)].get(), i * i);
        }
    }
}
