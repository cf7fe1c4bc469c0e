#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/host/Host.h"

/// The app the game runs inside on a desktop. It answers the game's calls as a phone's app would, with queued
/// messages to named objects, so the game has no branch of its own for it. It uses no network: there is no
/// store and no advert, and the sheets and videos it shows say so.
class DesktopHost : public engine::Host {
public:
    /// A version of the OS that gives the high device tier.
    static constexpr int kOsVersion = 33;
    /// The preference under which a confirmed purchase waits until the game has granted it.
    static constexpr const char* kPendingPurchaseKey = "AAA";
    static constexpr const char* kNoStore = "There is no store here.";

    explicit DesktopHost(std::filesystem::path dataDir);

    engine::Value Call(std::string_view method, std::span<const engine::Value> arguments) override;

private:
    using Method = std::function<engine::Value(std::span<const engine::Value>)>;
    void Purchase(int productId);

    std::filesystem::path dataDir;
    std::map<std::string, Method, std::less<>> methods;
};
