#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class ItemInfo;
class VipInfo;

/// What the game rules ask of the rest of the game: the event bus, background timers, sound and
/// the host. The start-up wires each hook to its service; a hook left unset does nothing, and the timers then
/// live in a plain set, so that the rules run the same with no window and no host.
struct GameDataServices {
    std::function<void(const std::shared_ptr<ItemInfo>&)> postItemInfo;
    std::function<void(const std::shared_ptr<VipInfo>&)> postVipInfo;
    std::function<void(const std::string& effect)> playEffect;
    /// The current screen and the last clicked widget, as analytics name the source of a change.
    std::function<std::string()> sourceText;
    std::function<bool(const std::string& key)> hasBgTimer;
    std::function<void(const std::string& key, int hours, int minutes, int seconds, const std::string& tag)>
        addOrUpdateBgTimer;
    std::function<void(const std::string& key)> removeBgTimer;
    /// The seconds until a running timer falls due, or none without such a timer.
    std::function<std::optional<double>(const std::string& key)> bgTimerSecondsLeft;
    std::function<void(bool adFree)> setAdFree;
    /// Asks the host to sell a product for real money; the host reports back through the purchase grant.
    std::function<void(int productId)> purchase;

    /// A content bundle's download as the download manager has it.
    struct Download {
        enum State { Idle, Downloading, Completed, Paused, Error, ErrorMd5 } state = Idle;
        long long currentSize = 0;
        long long totalSize = 0;
    };
    /// Whether the device uses content bundles at all; the others play with the packaged models.
    std::function<bool()> isHighTier;
    /// Whether the bundle registry knows a bundle, and whether the bundle is on the device.
    std::function<bool(const std::string& name)> bundleExists;
    /// The file name of a registered bundle ("weapons_01.assetbundle").
    std::function<std::string(const std::string& name)> bundleFileName;
    std::function<bool(const std::string& name)> bundleDownloaded;
    /// The download of a bundle, or none when nothing has asked for it.
    std::function<std::optional<Download>(const std::string& name)> getDownloader;
    /// Queues the download of a bundle.
    std::function<void(const std::string& name)> startDownload;

    bool IsHighTier() const { return isHighTier && isHighTier(); }
    bool BundleExists(const std::string& name) const { return bundleExists && bundleExists(name); }
    /// Without a registry everything the game needs ships with it.
    bool BundleDownloaded(const std::string& name) const { return !bundleDownloaded || bundleDownloaded(name); }
    std::optional<Download> GetDownloader(const std::string& name) const {
        return getDownloader ? getDownloader(name) : std::nullopt;
    }

    // The timers kept when no timer service is wired: the seconds each has left, which do not run down.
    std::map<std::string, double> plainTimers;

    bool HasBgTimer(const std::string& key) const { return hasBgTimer ? hasBgTimer(key) : plainTimers.contains(key); }
    void AddOrUpdateBgTimer(const std::string& key, int hours, int minutes, int seconds, const std::string& tag) {
        if (addOrUpdateBgTimer) {
            addOrUpdateBgTimer(key, hours, minutes, seconds, tag);
        } else {
            plainTimers[key] = hours * 3600.0 + minutes * 60.0 + seconds;
        }
    }
    void RemoveBgTimer(const std::string& key) {
        if (removeBgTimer) {
            removeBgTimer(key);
        } else {
            plainTimers.erase(key);
        }
    }
    std::optional<double> BgTimerSecondsLeft(const std::string& key) const {
        if (bgTimerSecondsLeft) return bgTimerSecondsLeft(key);
        const auto found = plainTimers.find(key);
        return found == plainTimers.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::string SourceText() const { return sourceText ? sourceText() : "_"; }
};
