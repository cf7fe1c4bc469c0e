/*
 * Forwards the game's requests to host methods by name and turns the answers into C++ values. The
 * PellamPlatform calls go through the two Guarded helpers, which log an exception and carry on,
 * while AppHelper calls the host directly. PellamPlatformHandler uses the guarded calls to close
 * adverts, and AndroidManager asks for the OS version once and supplies it to SysInfoManager
 * together with the screen's figures.
 */
#include "platform/bridge/PellamPlatform.h"

#include <vector>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"

namespace {

/// Calls the host, giving `fallback` when that fails in any way.
template <class T>
T Guarded(std::string_view method, std::vector<engine::Value> arguments, T fallback) {
    // The conversion to T sits inside the try as well, so an answer that makes HostResult throw
    // also ends in the fallback.
    try {
        return engine::HostResult<T>(engine::CallHost(method, arguments), method);
    } catch (const std::exception& error) {
        Logger::D(error);
        return fallback;
    }
}

// For calls whose answer is not needed: a returned value is dropped, and the caller cannot tell a
// failure from a success.
void Guarded(std::string_view method, std::vector<engine::Value> arguments = {}) {
    try {
        engine::CallHost(method, arguments);
    } catch (const std::exception& error) {
        Logger::D(error);
    }
}

}  // namespace

bool PellamPlatform::IsFullScreenSmallIsReady() {
    return Guarded("isFullScreenSmallIsReady", {}, false);
}

bool PellamPlatform::IsFullScreenSmallIsShowing() {
    return Guarded("isFullScreenSmallIsShowing", {}, false);
}

bool PellamPlatform::IsFullScreenShowing() {
    return Guarded("isFullScreenShowing", {}, false);
}

void PellamPlatform::ShowExitAds() {
    Guarded("showExitAds");
}

void PellamPlatform::HideExitAds() {
    Guarded("hideExitAds");
}

void PellamPlatform::ShowAds() {
    Guarded("showAds");
}

void PellamPlatform::HideAds() {
    Guarded("hideAds");
}

void PellamPlatform::ShowFeatureview() {
    if (!GameContext::SHOW_ADS) return;
    Guarded("showFeatureview");
}

void PellamPlatform::ShowFeatureviewRect(int position) {
    if (!GameContext::SHOW_ADS) return;
    Guarded("showFeatureviewRect", {engine::Value(position)});
}

// Does not test SHOW_ADS as the show calls do, so a view already showing can still be hidden after
// the flag is cleared.
void PellamPlatform::HideFeatureview() {
    Guarded("hideFeatureview");
}

void PellamPlatform::SetAdFree(bool adFree) {
    Guarded("setAdFree", {engine::Value(adFree)});
}

void PellamPlatform::Purchase(int productId) {
    Guarded("purchase", {engine::Value(productId)});
}

bool PellamPlatform::IsNetworkOk() {
    // Falls back to true, unlike the advert queries: without an answer the game behaves as if it
    // were online.
    return Guarded("isNetworkOk", {}, true);
}

std::string PellamPlatform::GetUuid() {
    // T is spelled out because the literal would otherwise make it const char*. The fallback is
    // the same text each time, so it does not tell devices apart.
    return Guarded<std::string>("getUuid", {}, "Test");
}

std::string PellamPlatform::GetStorageRoot() {
    // The fallback is worked out before the host is called, so GetDataPath runs even when the host
    // answers, and outside the guard.
    return Guarded<std::string>("getStorageRoot", {}, FenraSqliteHelper::GetDataPath().string());
}

void PellamPlatform::Rate(const std::string& packageName) {
    Guarded("rate", {engine::Value(packageName)});
}

void PellamPlatform::MoreGames() {
    Guarded("moreGames");
}

void PellamPlatform::GetTime() {
    Guarded("getTime");
}

void PellamPlatform::ClearNotification() {
    Guarded("clearNotification");
}

void PellamPlatform::ShowQuests() {
    Guarded("showQuests");
}

void PellamPlatform::UpdateQuest(const std::string& eventId, int increment) {
    Guarded("updateQuest", {engine::Value(eventId), engine::Value(increment)});
}

void PellamPlatform::ShowOrrinAds() {
    Guarded("showOrrinAds");
}

bool PellamPlatform::IsOrrinAdsReady() {
    return Guarded("isOrrinAdsReady", {}, false);
}

void PellamPlatform::ShowToast(const std::string& text) {
    Guarded("showToast", {engine::Value(text)});
}

void PellamPlatformHandler::OnFrame() {
    // Tested first so that the host is queried only in the frame the key is released, not in each
    // frame.
    if (!engine::Input::GetKeyUp(engine::Key::Escape)) return;
    // Both queries fall back to false, so without a host the key does nothing here. Either advert
    // leads to both hide calls.
    if (PellamPlatform::IsFullScreenShowing() || PellamPlatform::IsFullScreenSmallIsShowing()) {
        PellamPlatform::HideExitAds();
        PellamPlatform::HideAds();
    }
}

AndroidManager& AndroidManager::Instance() {
    static AndroidManager* sAndroidManager = new AndroidManager();  // Kept for the whole run.
    return *sAndroidManager;
}

AndroidManager::AndroidManager() {
    try {
        androidVersion = engine::HostResult<int>(engine::CallHost("getAndroidVersion"), "getAndroidVersion");
    } catch (const std::exception& error) {
        Logger::E(error);
        // Replaces the 12 of the member's initialiser. With 20, IsHigherThan23 is true (20 > 11)
        // and IsHigherThan50 is false (20 > 21).
        androidVersion = 20;
    }
}

void AndroidManager::InstallDeviceFacts() {
    // The lambda reads the screen anew on each run, while the version comes from the one instance,
    // which asks the host when first used.
    SysInfoManager::SetDeviceFacts([] {
        DeviceFacts facts;
        facts.osVersion = Instance().androidVersion;
        facts.screenWidth = engine::Screen::Width();
        facts.screenHeight = engine::Screen::Height();
        facts.dpi = engine::Screen::Dpi();
        return facts;
    });
}

// Names the same host method as PellamPlatform::Rate, so a change to its name or arguments belongs
// in both places.
void AppHelper::Rate(const std::string& packageName) {
    const engine::Value arguments[] = {engine::Value(packageName)};
    engine::CallHost("rate", arguments);
}

void AppHelper::MoreGames() {
    engine::CallHost("moreGames");
}
