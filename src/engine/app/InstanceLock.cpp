#include "engine/app/InstanceLock.h"

#include "engine/app/StartupError.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

/// Makes the directory and the missing ones above it, and takes them all away again on failure.
class CreatedDirectories {
public:
    explicit CreatedDirectories(const std::filesystem::path& dataDir) {
        std::vector<std::filesystem::path> missing;
        std::error_code error;
        for (std::filesystem::path folder = dataDir; !folder.empty() && !std::filesystem::exists(folder, error);
             folder = folder.parent_path()) {
            missing.push_back(folder);
            if (folder == folder.parent_path()) break;
        }
        for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
            if (!std::filesystem::create_directory(*folder, error) && error) {
                Undo();
                throw StartupError(
                    fmt::format("cannot create the data directory {}: {}", dataDir.string(), error.message()));
            }
            created.push_back(*folder);
        }
    }

    void Undo() {
        std::error_code ignored;
        for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
            std::filesystem::remove(*folder, ignored);
        }
        created.clear();
    }

    void Keep() { created.clear(); }

private:
    std::vector<std::filesystem::path> created;
};

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
    CreatedDirectories folders(dataDir);
    const auto fail = [&](std::string_view reason) {
        folders.Undo();
        throw StartupError(fmt::format("cannot use the data directory {}: {}", dataDir.string(), reason));
    };

    std::error_code error;
    if (!std::filesystem::is_directory(dataDir, error)) fail("it is not a directory");
    // The player's files are written beside the lock, so the directory itself must take new files.
    if (access(dataDir.c_str(), W_OK | X_OK) != 0) fail(std::strerror(errno));

    const std::filesystem::path file = dataDir / kFileName;
    descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) fail(std::strerror(errno));
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(descriptor);
        if (reason == EWOULDBLOCK) fail("another copy of the game is running on it");
        fail(std::strerror(reason));
    }
    folders.Keep();
}

InstanceLock::~InstanceLock() {
    // Closing releases the lock. The file stays: removing it would let a third process lock a new file while
    // a second still waits on the old one.
    close(descriptor);
}

}  // namespace engine
