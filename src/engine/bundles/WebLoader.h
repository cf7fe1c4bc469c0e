#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AssetBundle;

/// Loads a file named by an address in the background: "file:///some/folder/a.bin" (with %-escapes), or
/// a plain path. Other kinds of address fail, since the game loads only what it ships or has downloaded.
/// Poll `IsDone` from the main thread, for instance once a frame from a routine.
class WebLoader {
public:
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t(2) << 30;

    explicit WebLoader(std::string address);
    ~WebLoader();
    WebLoader(const WebLoader&) = delete;
    WebLoader& operator=(const WebLoader&) = delete;

    /// The file an address names, or an empty path for one that is no local file.
    static std::filesystem::path PathOf(std::string_view address);

    const std::string& Url() const { return url; }
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    /// Holds the calling thread until the load is done, for a game whose threads take no game time.
    void Wait();
    /// Empty once done without trouble; the reason otherwise. Read it only when done.
    const std::string& Error() const;
    /// The file's contents once done; empty after a failure.
    const std::vector<std::byte>& Bytes() const;
    std::string Text() const;
    /// The bundle in the file, opened on the first call once done; none, with the reason logged, when the
    /// load failed or the file is no bundle. Later calls give the same.
    std::shared_ptr<AssetBundle> GetAssetBundle();

private:
    void Load();

    std::string url;
    std::atomic<bool> done{false};
    std::string error;
    std::vector<std::byte> bytes;
    bool bundleTried = false;
    std::shared_ptr<AssetBundle> bundle;
    std::thread worker;
};

}  // namespace engine
