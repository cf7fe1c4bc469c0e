/*
 * Passes log lines to the sink that is set, or to stderr, from a single shared state. The short
 * functions all end in WriteLog, which drops unwanted debug lines and counts errors before it
 * takes the lock; this works because the flag and the count are atomic.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    std::atomic<bool> debug{true};
    std::atomic<int> errors{0};
};

LogState& State() {
    static LogState state;  // A function-local static, so that logging works during static destruction too.
    return state;
}

// Indexed by LogLevel, so the order must follow the enum.
constexpr std::string_view kPrefixes[] = {"error: ", "warning: ", ""};

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (level == LogLevel::Debug && !state.debug) return;
    if (level == LogLevel::Error) ++state.errors;
    const std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(level, line);
        return;
    }
    const std::string_view prefix = kPrefixes[int(level)];
    std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
}

void LogError(std::string_view line) {
    WriteLog(LogLevel::Error, line);
}

void LogWarning(std::string_view line) {
    WriteLog(LogLevel::Warning, line);
}

void LogDebug(std::string_view line) {
    WriteLog(LogLevel::Debug, line);
}

// The swap waits for the lock, so once this returns no thread is still inside the old sink.
LogSink SetLogSink(LogSink sink) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

void SetDebugLogEnabled(bool enabled) {
    State().debug = enabled;
}

int LoggedErrorCount() {
    return State().errors;
}

void ResetLoggedErrorCount() {
    State().errors = 0;
}

}  // namespace engine
