#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class TopBarHolder;

namespace engine {
class Label;
}

/// The panel on which the player picks a mission: a type (roduza, assault, pistol, black ops, daily), a
/// region and one mission of them, with its briefing, rewards, recommended stats and download state, and
/// starts it through the checks of `MissionStart`. The selection lasts while the menus stay loaded; back
/// always leads to the main screen.
class MissionState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<MissionState>& type) {
        // The lessons reach the screen by name.
        type.Base<AbsRoduzaPanelState>().Method("MissionStart", &MissionState::MissionStart);
    }

    static constexpr const char* kPanel = "missionpanel";
    /// The per-frame step acts at most this often, in real seconds.
    static constexpr float kUpdateSpacing = 0.2f;

    int missionType = MissionInfo::TYPE_RODUZA;
    int missionGroupIndex = 0;
    int currentMissionIndex = 0;
    int missionCountByType = 0;
    int missionGroupCount = 0;
    std::shared_ptr<MissionInfo> missionInfo;
    std::shared_ptr<MissionGroup> missionGroup;
    std::shared_ptr<WeaponInfo> weaponInfo;
    std::vector<MissionInfo::RecommendInfo> recommendInfos;
    std::shared_ptr<MissionInfo> dailyMission;
    std::string recommendWeaponId;
    std::shared_ptr<WeaponInfo> recommendWeaponInfo;
    std::shared_ptr<LtoInfo> weaponLtoInfo;
    /// The festival the event entry shows, as of the last refresh; none while none runs.
    std::shared_ptr<FestivalInfo> festivalInfo;
    engine::Ref<engine::GameObject> dailyWeaponGo;
    engine::Ref<engine::Label> dailyWeaponLabel;
    float lastUpdateTime = 0;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    std::shared_ptr<IUIState> GetLastState() const override;
    void OnShowAds() override;
    void OnHideAds() override;

    /// The chain of checks from the start button into the mission; `check` asks for the recommendation test.
    void MissionStart(bool check);
    /// The mission unlocking rule: looking at a mission unlocks it, looking at a done one unlocks the next.
    /// Returns whether the next mission is still locked.
    bool IsNextLocked();
    void UpdateUI();

private:
    engine::Routine EnterThenGuideC(std::shared_ptr<IUIState> state, UIMessages messages, bool pop);
    void ResetType();
    void ResetIndex();
    void SelectType(int type);
    void SetDownload();
    void SetMissionInfo();
    void SetTypePanel(int region);
    void SetDetail();
    void SetRecommendInfos();
    void SetFestival();
    void CheckRecommendPackage();

    std::shared_ptr<WidgetCompHolder> panel;
    std::shared_ptr<TopBarHolder> topBar;
};
