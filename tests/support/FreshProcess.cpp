/*
 * Runs a test body in a child process through googletest's death test and turns the body's
 * failures into the child's exit code. The child prints those failures to stderr, which googletest
 * shows when the parent's check fails.
 */
#include "support/FreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

void InAFreshProcess(const std::function<void()>& body) {
    // Not a fork: a forked copy would keep what this process has set already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the program again for this one test, so whatever the test does
    // before this call happens in the child too.
    EXPECT_EXIT(
        {
            testing::TestPartResultArray results;
            {
                const testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
                body();
            }
            bool failed = false;
            for (int i = 0; i < results.size(); ++i) {
                // Failures are caught in an array because std::_Exit ignores googletest's own
                // verdict.
                const testing::TestPartResult& result = results.GetTestPartResult(i);
                if (!result.failed()) continue;
                failed = true;
                std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                             result.message());
            }
            std::fflush(nullptr);
            std::_Exit(failed ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
