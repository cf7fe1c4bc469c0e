/*
 * Checks how work moves between worker threads and the main thread. Functions run in the
 * background and their results come back through a queue that is served while frames run, so a
 * test has to keep running frames to receive them. Routines can also change threads by yielding a
 * hop. Tests that depend on real threads poll with RunUntil, while waits inside a routine are
 * driven by simulated seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/CoreFixture.h"
#include "core/threads/ThreadHandler.h"
#include "engine/scene/Time.h"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

class Threads : public CoreTest {
protected:
    // Creates the handler up front on the test's own thread, which is also the one that runs the
    // frames.
    Threads() { ThreadHandler::Instance(); }

    /// Runs frames until the condition holds, giving the workers real time; false after two seconds.
    template <class F>
    bool RunUntil(F done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime.RunFrame();
        }
        // Asked once more after the loop, so a condition met by the last frame still counts. The
        // condition is called repeatedly and must not have side effects.
        return done();
    }
};

}  // namespace

TEST_F(Threads, ResultsComeBackToTheMainThreadOneCallbackAtATime) {
    std::vector<int> results;
    bool offMain = true;
    for (int i = 1; i <= 3; ++i) {
        ThreadHandler::Run<int>(
            [i] {
                // The sleeps of 5, 10 and 15 milliseconds spread the results out, but the order is
                // not guaranteed and the check below does not rely on it.
                std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
                return i;
            },
            [&](int value) {
                offMain = offMain && !ThreadHandler::IsMainThread();
                results.push_back(value);
            });
    }
    ASSERT_TRUE(RunUntil([&] { return results.size() == 3; }));
    EXPECT_THAT(results, ::testing::UnorderedElementsAre(1, 2, 3));  // Arrival order is the threads' business.
    EXPECT_FALSE(offMain);

    // Queued results are served in the order they arrived.
    results.clear();
    for (int i = 4; i <= 6; ++i) {
        ThreadHandler::Enqueue(std::make_shared<ActionCallback<int>>([&](int v) { results.push_back(v); }), i);
    }
    // One frame for each of the three results, which is enough even when a frame serves a single
    // callback.
    runtime.RunFrames(3);
    EXPECT_THAT(results, ElementsAre(4, 5, 6));
}

TEST_F(Threads, AFailingFunctionIsLoggedAndItsCallbackGetsNone) {
    bool called = false;
    // Starts out non-null, so that null at the end can only have come from the callback.
    std::shared_ptr<int> got = std::make_shared<int>(1);
    // The exception does not reach the caller. It is logged, and the callback still runs, with an
    // empty pointer as its value.
    ThreadHandler::Run<std::shared_ptr<int>>([]() -> std::shared_ptr<int> { throw std::runtime_error("no data"); },
                                             [&](std::shared_ptr<int> value) {
                                                 called = true;
                                                 got = std::move(value);
                                             });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "ThreadHandler:no data"), 1);
}

namespace {

/// Notes on which thread each step ran, hopping as it goes; `steps` counts the notes for the main thread.
engine::Routine Hopper(std::vector<std::string>& where, std::atomic<int>& steps, bool& done) {
    where.emplace_back(ThreadHandler::IsMainThread() ? "main" : "worker");
    // Raised after the note is written. The test waits on this atomic count before it reads the
    // list, so the notes are complete by then.
    ++steps;
    co_yield ThreadHandler::GotoBackgroundThread{};
    // A hop to the background from the background leaves the routine on a worker. The later pair
    // of main-thread hops checks the same for the other side.
    co_yield ThreadHandler::GotoBackgroundThread{};
    where.emplace_back(ThreadHandler::IsMainThread() ? "main" : "worker");
    ++steps;
    co_yield ThreadHandler::GotoMainThread{};
    where.emplace_back(ThreadHandler::IsMainThread() ? "main" : "worker");
    ++steps;
    co_yield ThreadHandler::GotoMainThread{};
    // Measured in game time, so the simulated clock decides the result and not the machine's
    // speed. Rounding absorbs the part of a frame by which the wait overshoots.
    const float before = engine::Time::Now();
    co_yield engine::WaitSeconds{3};
    where.push_back(std::string(ThreadHandler::IsMainThread() ? "main" : "worker") + " after " +
                    std::to_string(std::lround(engine::Time::Now() - before)));
    // The routine does not go on after this yield: the test expects neither the note nor the flag
    // below.
    co_yield 0;
    where.emplace_back("never");
    done = true;
}

}  // namespace

TEST_F(Threads, AThreadRoutineHopsBetweenThreadsAndWaitsOnTheMainOne) {
    std::vector<std::string> where;
    std::atomic<int> steps = 0;
    bool done = false;
    // The routine holds references to these three locals, so they have to outlive it.
    ThreadHandler::StartThreadCoroutine(Hopper(where, steps, done));
    ASSERT_TRUE(RunUntil([&] { return steps.load() >= 3; }));
    // The first note already says "worker" because the routine is started off the main thread.
    // After the third note it stays on the main thread, so reading the list here does not race
    // with it.
    EXPECT_THAT(where, ElementsAre("worker", "worker", "main"));
    RunSeconds(3.5f);
    EXPECT_THAT(where, ElementsAre("worker", "worker", "main", "main after 3"));
    RunSeconds(1);
    EXPECT_FALSE(done);
}
