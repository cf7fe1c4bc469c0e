#include "devtools/diagnostics/Profiler.h"

#include "core/Logger.h"

std::optional<Profiler::Stopwatch> Profiler::stopWatch;
std::map<std::string, Profiler::Stopwatch> Profiler::stopWatchs;

void Profiler::Stopwatch::Restart() {
    elapsed = {};
    started = std::chrono::steady_clock::now();
    running = true;
}

void Profiler::Stopwatch::Stop() {
    if (!running) return;
    elapsed += std::chrono::steady_clock::now() - started;
    running = false;
}

long long Profiler::Stopwatch::ElapsedMilliseconds() const {
    auto total = elapsed;
    if (running) total += std::chrono::steady_clock::now() - started;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
}

std::string Profiler::StartTrace() {
    Logger::D(std::string(kStart));
    stopWatch.emplace();
    stopWatch->Restart();
    return kStart;
}

std::string Profiler::StopTrace() {
    if (!stopWatch) return kStop;
    stopWatch->Stop();
    std::string line = std::string(kStop) + "Total Use:" + std::to_string(stopWatch->ElapsedMilliseconds()) + "ms";
    Logger::D(line);
    return line;
}

std::string Profiler::StartTrace(const std::string& tag) {
    std::string line = tag + " " + kStart;
    Logger::D(line);
    stopWatchs[tag].Restart();
    return line;
}

std::string Profiler::StopTrace(const std::string& tag) {
    const auto found = stopWatchs.find(tag);
    if (found == stopWatchs.end()) return tag + " " + kStop;
    found->second.Stop();
    std::string line = tag + " " + kStop + "Total Use:" + std::to_string(found->second.ElapsedMilliseconds()) + "ms";
    Logger::D(line);
    return line;
}

void Profiler::StartTrace(const std::string& tag, const std::function<void()>& action, int loopCount) {
    StartTrace(tag);
    for (int i = 0; i < loopCount; ++i) action();
    StopTrace(tag);
}

void DevExtension::LogMessage(const std::string& message) {
    Logger::D(message);
}
