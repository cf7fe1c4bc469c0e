/*
 * Pins down the text that Logger produces and where it goes: errors and warnings to the engine's
 * log, debug lines to a replaceable action or, without one, to the engine's log too. Each test
 * that logs first creates a CapturedLog, which gathers the engine's lines and on destruction
 * clears both sinks, so nothing carries over into the next test. Line numbers and the file's own
 * path are part of the expected text.
 */
#include "core/Logger.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::Pair;

// Collects what reaches the engine's logs and the debug sink while it lives.
class CapturedLog {
public:
    CapturedLog() {
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            // Lines can arrive from several threads at once, as in the last test, and a vector
            // must not grow from two of them together.
            const std::lock_guard lock(mutex);
            lines.emplace_back(level, line);
        });
    }
    // The engine's sink holds `this`, and the debug action often refers to a test's local
    // variables, so both are removed here before they can be called on something that no longer
    // exists.
    ~CapturedLog() {
        engine::SetLogSink({});
        Logger::SetLogAction({});
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    std::mutex mutex;
};

struct Logged {
    int line;
};

Logged ReportJam() {
    Logger::E("The rifle jammed");
    // The line before this one is the log call, so the two must stay next to each other; a blank
    // line between them would break the expected number.
    return {__LINE__ - 1};
}

Logged WarnLowAmmo() {
    Logger::W("Two rounds left");
    return {__LINE__ - 1};
}

Logged NoteReload() {
    Logger::D("Reloading");
    return {__LINE__ - 1};
}

// The path is written out, so moving or renaming this file means changing it here.
std::string Expected(std::string_view message, int line, std::string_view method) {
    return fmt::format("{},\n File:tests/core/LoggerTests.cpp, Line:{}, Method:{}", message, line, method);
}

TEST(Logger, EachLevelWritesTheCallersFileLineAndMethodToItsLog) {
    CapturedLog log;
    const int error = ReportJam().line;
    const int warning = WarnLowAmmo().line;
    const int debug = NoteReload().line;
    EXPECT_THAT(log.lines,
                ElementsAre(Pair(engine::LogLevel::Error, Expected("The rifle jammed", error, "ReportJam")),
                            Pair(engine::LogLevel::Warning, Expected("Two rounds left", warning, "WarnLowAmmo")),
                            Pair(engine::LogLevel::Debug, Expected("Reloading", debug, "NoteReload"))));
}

TEST(Logger, MessagesOfAnyKindBecomeText) {
    CapturedLog log;
    const char* none = nullptr;
    Logger::E(nullptr);
    // A null `const char*` takes a different overload or conversion from a plain `nullptr`, and
    // both must give empty text.
    Logger::E(none);
    Logger::E(std::runtime_error("bad magazine"));
    Logger::E(std::make_exception_ptr(std::logic_error("bad state")));
    Logger::E(42);
    Logger::E("line one\nline two");
    std::vector<std::string> messages;
    // Cuts at the whole location marker and not at the first line break, because the last message
    // contains a line break itself.
    for (const auto& [level, line] : log.lines) messages.push_back(line.substr(0, line.find(",\n File:")));
    EXPECT_THAT(messages, ElementsAre("", "", "bad magazine", "bad state", "42", "line one\nline two"));
    // An empty message still carries its location.
    EXPECT_TRUE(log.lines[0].second.starts_with(",\n File:"));
}

TEST(Logger, LambdasAreNamedAfterTheFunctionThatHoldsThem) {
    CapturedLog log;
    const auto logFromLambda = [] { Logger::E("inside"); };
    logFromLambda();
    // TestBody is the method that gtest's TEST macro wraps around this code; the lambda's own name
    // would be `operator()`.
    EXPECT_THAT(log.lines.at(0).second, testing::EndsWith("Method:TestBody"));
}

// The hard cases are parentheses before the name, as in "(anonymous namespace)", names with a
// space, as in "operator bool", and lambdas, where the outermost function counts: two nested
// lambdas inside Gun::Fire still give "Fire".
TEST(Logger, MethodNameIsTheBareNameOfTheSignature) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"int main()", "main"},
        {"void Gun::Fire(int) const", "Fire"},
        {"ns::Gun::Gun()", "Gun"},
        {"ns::Gun::~Gun()", "~Gun"},
        {"void Pool::Take(T) [T = Bullet]", "Take"},
        {"std::vector<int> ns::Make(std::pair<int, int>)", "Make"},
        {"void (anonymous namespace)::Blink()", "Blink"},
        {"bool ns::Gun::operator<(const Gun &) const", "operator<"},
        {"ns::Gun::operator bool() const", "operator bool"},
        {"auto Gun::Fire()::(anonymous class)::operator()() const", "Fire"},
        {"auto Gun::Fire()::(anonymous class)::operator()(int)::(anonymous class)::operator()() const", "Fire"},
        {"Routine Gun::ReloadC(float)", "ReloadC"},
    };
    for (const auto& [signature, name] : cases) EXPECT_EQ(Logger::MethodName(signature), name) << signature;
}

TEST(Logger, ThrowingSinkGetsTheBareMessageAndThenTheReason) {
    CapturedLog log;
    std::vector<std::string> calls;
    Logger::SetLogAction([&calls](std::string_view line) {
        calls.emplace_back(line);
        // Only the first call throws, so the two that follow show the fallback: the message
        // without its location, then the text of the exception.
        if (calls.size() == 1) throw std::runtime_error("sink is full");
    });
    Logger::D("Reloading");
    EXPECT_THAT(calls, ElementsAre(testing::StartsWith("Reloading,\n File:"), "Reloading", "sink is full"));
}

TEST(Logger, SinkThatThrowsAgainPassesTheErrorToTheCaller) {
    CapturedLog log;
    // Throws on every call, so the fallback fails as well and the error leaves Logger::D.
    Logger::SetLogAction([](std::string_view) { throw std::runtime_error("sink is gone"); });
    EXPECT_THROW(Logger::D("Reloading"), std::runtime_error);
}

TEST(Logger, FunctionFormHandsItsTextUnformattedAndItsErrorToTheSink) {
    CapturedLog log;
    std::vector<std::string> calls;
    Logger::SetLogAction([&calls](std::string_view line) { calls.emplace_back(line); });
    // Text from a function arrives without the location, unlike that of a plain message; if the
    // function throws, the exception's text takes its place.
    Logger::D([] { return std::string("plain"); });
    Logger::D([]() -> std::string { throw std::runtime_error("no text"); });
    EXPECT_THAT(calls, ElementsAre("plain", "no text"));
}

TEST(Logger, EmptyActionRestoresTheEnginesDebugLog) {
    CapturedLog log;
    Logger::SetLogAction([](std::string_view) {});
    // SetLogAction returns the action it replaces, which is how the test sees that the first one
    // was installed.
    const Logger::LogAction previous = Logger::SetLogAction({});
    EXPECT_TRUE(previous);
    Logger::D("back");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Debug);
}

TEST(Logger, ThreadsLogAndSwapTheSinkAtOnce) {
    CapturedLog log;
    std::atomic<int> received = 0;
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&received, t] {
            for (int i = 0; i < kLines; ++i) {
                // Thread 0 swaps the action ten times, at 0, 20 and so on up to 180, while the
                // others are logging. Lines logged before the first swap go to the engine's log.
                if (t == 0 && i % 20 == 0) Logger::SetLogAction([&received](std::string_view) { ++received; });
                Logger::D(i);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Read without the lock, which is fine only because all threads have been joined.
    const auto engineLines = std::ssize(log.lines);
    // Each line must arrive exactly once, at one place or the other: 4 threads of 200 lines make
    // 800, however the swaps fall.
    EXPECT_EQ(received + engineLines, kThreads * kLines);
}

}  // namespace
