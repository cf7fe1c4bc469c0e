#pragma once

#include <memory>
#include <string>

#include "screens/bases/AbsRoduzaPanelState.h"

class MissionInfo;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The win screen, opened by the mission controller at the end of a won mission in place of the HUD. It pays
/// the mission's cash (base, head-shot and VIP bonus) and experience, grants a level's reward, counts the win,
/// marks the mission done and unlocks the next one, and rolls the numbers up. Its buttons lead to the next
/// mission, back to the menus or to the VIP page. The back key does nothing here.
class WinState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<WinState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "win_01panel";
    /// A replayed mission pays this share, except an event mission, which pays in full.
    static constexpr float kReplayRate = 0.33f;
    static constexpr float kHeadShotShare = 0.2f;
    static constexpr float kRollSeconds = 2;
    static constexpr float kSparksAt = 2.4f;
    static constexpr float kButtonsAt = 3.2f;
    static constexpr float kLevelDialogAt = 3.3f;
    static constexpr float kRateDialogAt = 3.5f;

    /// Results shown while adverts were on, shared with the lose screen: an interstitial comes on even counts.
    static inline int sShowCount = 0;

    float rewardRate = 1;
    int totalReward = 0;
    float adTime = 3;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    std::shared_ptr<IUIState> GetLastState() const override { return nullptr; }
    bool IsBlackIn() override { return false; }
    void OnShowAds() override;
    void OnHideAds() override;

    void HideDoubleReward();
    /// Schedules the rating dialog after the first win of the third mission while adverts are still off.
    bool RateCheck();
    /// The label counts from `from` up to `to` over `time` real seconds.
    static engine::Routine NumberRoll(engine::Ref<engine::Label> label, int from, int to, float time);
    /// The sprite's fill runs from `from` to `to` over `time` real seconds.
    static engine::Routine ProgressTo(engine::Ref<engine::Sprite> sprite, float from, float to, float time);

    /// The cash of a win, in single precision and cut towards zero like every reward.
    struct Reward {
        int base = 0;
        int headShot = 0;
        int vip = 0;
        int total = 0;
        int experience = 0;
    };
    static Reward ComputeReward(const MissionInfo& mission, float rate, int headShots, float missionExtra);
    /// The share paid for a win of this mission.
    static float RewardRate(const MissionInfo& mission);

private:
    void Grant(const std::shared_ptr<MissionInfo>& mission, const std::shared_ptr<MissionInfo>& next,
               const Reward& reward);
    void ShowButtons(int missionType);
    void Load(const std::string& scene, const std::shared_ptr<class ISceneParam>& param);
    engine::Label* NumberLabel(int group) const;

    std::shared_ptr<WidgetCompHolder> panel;
};

/// The mission of the finished run: the mission controller's, else the one the scene "Playing" was given.
std::shared_ptr<MissionInfo> FinishedMission();
