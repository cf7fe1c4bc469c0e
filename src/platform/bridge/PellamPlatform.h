#pragma once

#include <string>

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// The one way the game reaches the app it runs inside. Each call names a host method; when the host is missing,
/// lacks the method or fails, the failure goes to the debug log and the call gives its fallback, so the game
/// carries on as if the host had answered so.
class PellamPlatform {
public:
    // Where the feature view may stand, passed to the host as they are.
    static constexpr int LAND_BOTTOM = 1;
    static constexpr int LAND_BOTTOM_LEFT = 2;
    static constexpr int LAND_TOP_RIGHT = 3;
    static constexpr int PORT_BOTTOM = 11;
    static constexpr int PORT_TOP = 12;

    static bool IsFullScreenSmallIsReady();
    static bool IsFullScreenSmallIsShowing();
    static bool IsFullScreenShowing();
    static void ShowExitAds();
    static void HideExitAds();
    static void ShowAds();
    static void HideAds();
    static void ShowFeatureview();
    static void ShowFeatureviewRect(int position);
    static void HideFeatureview();
    static void SetAdFree(bool adFree);
    static void Purchase(int productId);
    static bool IsNetworkOk();
    static std::string GetUuid();
    static std::string GetStorageRoot();
    static void Rate(const std::string& packageName);
    static void MoreGames();
    static void GetTime();
    static void ClearNotification();
    static void ShowQuests();
    static void UpdateQuest(const std::string& eventId, int increment);
    static void ShowOrrinAds();
    static bool IsOrrinAdsReady();
    static void ShowToast(const std::string& text);
};

/// Closes a showing advert when the player releases the back key.
class PellamPlatformHandler : public engine::Script {
public:
    void OnFrame() override;
    static void Reflect(engine::TypeBuilder<PellamPlatformHandler>& type) { type.template Base<engine::Script>(); }
};

/// Asks the host once for the OS version, which the device tier rule reads.
class AndroidManager {
public:
    static constexpr bool IS_USE_ANDROID = true;

    static AndroidManager& Instance();

    int androidVersion = 12;

    bool IsHigherThan23() const { return androidVersion > 11; }
    bool IsHigherThan50() const { return androidVersion > 21; }

    /// Makes the device facts of the tier rule come from this and the screen.
    static void InstallDeviceFacts();

private:
    AndroidManager();
};

/// A second way to the rate and other-games pages, without the guard: a failure reaches the caller.
class AppHelper {
public:
    static void Rate(const std::string& packageName);
    static void MoreGames();
};
