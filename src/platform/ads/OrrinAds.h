#pragma once

#include <memory>
#include <string>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Value.h"
#include "engine/scene/TypeBuilder.h"

class ItemInfo;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// Rewarded videos: it starts the host's video for a placement, hears the host's messages about it on the
/// object "_OrrinAds", grants the placement's reward when a video was watched to the end, and keeps how
/// many videos of each placement were watched today. It lives across scenes.
class OrrinAds : public SingletonScript<OrrinAds> {
public:
    static void Reflect(engine::TypeBuilder<OrrinAds>& type);

    /// The daily limit of a placement that has none.
    static constexpr int UNLIMIT = -1;
    static constexpr const char* TYPE_GOLD = "TYPE_GOLD";
    static constexpr const char* TYPE_ENERGY = "TYPE_ENERGY";
    static constexpr const char* TYPE_DOUBLE = "TYPE_DOUBLE";
    static constexpr const char* kNoVideo = "No video clips available! Please try it later.";

    OrrinAds() { IsDontDestroy = true; }

    /// The placement of the last video started; a finish message grants it, however often it comes.
    std::string lastKey;

    /// Asks the host to play a rewarded video.
    static void ShowOrrinAds();
    /// Whether the host has a rewarded video ready.
    static bool IsOrrinAdsReady();
    /// Plays a video for the placement.
    virtual void ShowOrrinAds(const std::string& key);

    // The host's messages; their text is not used.
    virtual void OrrinAdsError(const std::string& text);
    virtual void OrrinAdsFinish(const std::string& text);
    virtual void OrrinAdsReady(const std::string& text);
    virtual void OrrinAdsStart(const std::string& text);

    /// Grants the placement's reward and shows it.
    void Reward(const std::string& key);
    /// A new item describing what a placement gives: an empty one for an unknown key.
    static std::shared_ptr<ItemInfo> GetReward(const std::string& key);
    static int GetMaxCount(const std::string& key);
    /// Whether another video of the placement may be watched today.
    static bool IsKeyAvailable(const std::string& key);
    static int GetCurrentCount(const std::string& key);
    static void SetCurrentCount(const std::string& key, int count);
    /// A new day: every placement starts again from 0.
    static void Reset();
};

/// The component of a rewarded-video button. It shows whether its placement can be used now, refreshing
/// about once a second of game time, and plays the placement's video when clicked, or tells the player that
/// there is none.
class OrrinAdsAdapter : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<OrrinAdsAdapter>& type);

    /// Video buttons stay untouchable until the player has finished this mission.
    static constexpr const char* kUnlockMission = "MissionInfo_itemtutorial_02";
    static constexpr float kRefreshSeconds = 1;

    std::string key;
    engine::Ref<engine::Sprite> btn;
    engine::Ref<engine::Label> free;
    engine::Ref<engine::Label> count;
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::Sprite> videoIcon;
    std::string normalSprite = "btn_orrinads";
    std::string pressedSprite = "btn_orrinads_P";
    float lastCheckTime = 0;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void OnVideoAds(OrrinAds& ads);
    void OnVideoClick(engine::GameObject* go, const engine::Value& payload);

private:
    enum class Look { Active, Inactive };
    void SetLook(Look look);
    void ShowParts(bool shown);
    void SetTouchable(bool touchable);
};
