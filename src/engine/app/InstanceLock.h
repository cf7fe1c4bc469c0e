#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// Claims a data directory for this process, so that two games never write one player's files at once. The
/// main loop takes it before it opens anything in the directory and keeps it to the end; the lock goes with
/// the process however it ends.
class InstanceLock {
public:
    static constexpr std::string_view kFileName = "roduza.lock";

    /// Creates the directory when it is missing and locks it. Throws `StartupError` when the directory cannot
    /// be made or written, or another process holds it; nothing is left behind then.
    explicit InstanceLock(const std::filesystem::path& dataDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int descriptor = -1;
};

}  // namespace engine
