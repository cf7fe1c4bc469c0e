#pragma once

#include <functional>
#include <string>
#include <string_view>

// The engine's three logs. Any thread may write to them. Lines go to stderr unless a sink is set.
namespace engine {

enum class LogLevel { Error, Warning, Debug };

/// Receives every line. Called under the log's lock, so it must not log itself.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

void LogError(std::string_view line);
void LogWarning(std::string_view line);
void LogDebug(std::string_view line);
void WriteLog(LogLevel level, std::string_view line);

/// Replaces where lines go; an empty sink restores stderr. Returns the sink that was set.
LogSink SetLogSink(LogSink sink);
/// Debug lines are written only when this is on (the default).
void SetDebugLogEnabled(bool enabled);

/// How many error lines have been written since start, or since the last reset.
int LoggedErrorCount();
void ResetLoggedErrorCount();

}  // namespace engine
