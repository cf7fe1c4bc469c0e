#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Math.h"

/// A stopwatch for developers that writes the milliseconds some code took to the debug log. One untagged
/// watch, and one per tag, so that tagged timings may nest.
class Profiler {
public:
    static constexpr const char* kStart = "StartTrace....................................";
    static constexpr const char* kStop = "StopTrace....................................";

    static std::string StartTrace();
    static std::string StopTrace();
    static std::string StartTrace(const std::string& tag);
    static std::string StopTrace(const std::string& tag);
    /// Times `loopCount` runs of the action. An error of the action ends it without the stop line.
    static void StartTrace(const std::string& tag, const std::function<void()>& action, int loopCount);

private:
    struct Stopwatch {
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
        void Restart();
        void Stop();
        long long ElapsedMilliseconds() const;
    };
    static std::optional<Stopwatch> stopWatch;
    static std::map<std::string, Stopwatch> stopWatchs;
};

/// An error in developers' code.
class DevException : public std::runtime_error {
public:
    explicit DevException(const std::string& message) : std::runtime_error(message) {}
    DevException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), innerException(std::move(inner)) {}
    std::exception_ptr innerException;
};

/// A log line from any object, for developers.
struct DevExtension {
    template <class T>
    static void Log(const T&, const std::string& message) {
        LogMessage(message);
    }

private:
    static void LogMessage(const std::string& message);
};

/// Drawing aids for developers. They draw nothing in the game as shipped, and cost nothing to call.
class Dev {
public:
    static constexpr bool DEBUG = false;
    static constexpr bool ERROR = true;
    static constexpr const char* DEV = "_Dev";

    static void DrawLine(engine::Vec3, engine::Vec3) {}
    static void DrawLine(engine::Vec3, engine::Vec3, engine::Color) {}
    static void DrawRay(engine::Vec3, engine::Vec3, engine::Color) {}
};
