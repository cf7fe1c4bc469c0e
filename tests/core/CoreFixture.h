#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/RegisterCoreTypes.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"

/// Collects every log line while it lives, instead of printing them.
class LogCapture {
public:
    LogCapture() {
        previous = engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            const std::lock_guard lock(mutex);
            lines.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() { engine::SetLogSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(engine::LogLevel level) const {
        const std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (const auto& [l, text] : lines) {
            if (l == level) found.push_back(text);
        }
        return found;
    }
    /// How many lines of that level contain `part`.
    int Count(engine::LogLevel level, std::string_view part) const {
        int count = 0;
        for (const std::string& line : Lines(level)) count += line.find(part) != std::string::npos;
        return count;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::LogSink previous;
};

/// A runtime on a simulated clock of 30 frames a second with the core types registered, and the log captured.
class CoreTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;

    CoreTest() { RegisterCoreTypes(); }

    /// Runs frames until `seconds` of real time have passed.
    void RunSeconds(float seconds) { runtime.RunFrames(int(std::lround(seconds / kFrame))); }

    engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
    LogCapture log;
};

/// An empty script whose object other tests hang routines on.
class Host : public engine::Script {};
