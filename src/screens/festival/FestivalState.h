#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class TopBarHolder;

namespace engine {
class Label;
}

/// The panel of a seasonal festival: two tabs of two events each, the festival's offer package with its
/// countdown, and for each event its mission card with progress, dates, recommended stats and a start
/// button. Each won event mission counts one up on the event's progress; the missions get harder with it,
/// and an event whose goal is reached grants its weapon the next time the screen is refreshed.
class FestivalState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<FestivalState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "event_01panel";
    static constexpr int kEventsPerTab = 2;
    static constexpr int kTabCount = 2;
    /// Missions of an event, played in turn as its progress grows.
    static constexpr int kMissionsPerEvent = 3;
    /// The pause before the reward dialog of a finished event, in real seconds.
    static constexpr float kRewardDelay = 0.5f;

    std::shared_ptr<WidgetCompHolder> uiHolder;
    std::shared_ptr<FestivalInfo> festivalInfo;
    int currentEventGroupIndex = 0;
    RecordList<EventInfo> eventInfos;
    RecordList<LtoInfo> ltoInfos;
    RecordList<WeaponInfo> weaponInfos;
    std::vector<MissionInfo::RecommendInfo> recommendInfos;
    std::shared_ptr<MissionInfo> lastMissionInfo;
    engine::Ref<engine::Label> packageTime;

    /// The limits of an event's mission at progress `x`: they grow with the progress, in single precision
    /// and cut toward zero.
    static int DamageLimit(int x);
    static int ReloadLimit(int x);

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Starts an event mission through the checks: its download, its lock, the recommended stats (when
    /// `check`) and the energy it costs.
    void MissionStart(const std::shared_ptr<MissionInfo>& missionInfo, bool check);
    /// The package's countdown; runs every frame while the screen exists, and writes while it is current.
    void UpdateFrame();

private:
    void SetPackage();
    void SetEvent(const std::string& card, const std::shared_ptr<EventInfo>& event);
    void SetRecommendInfos(const std::string& at, const MissionInfo& mission, bool shown);
    void GrantFinished();
    void BuyPackage();

    std::shared_ptr<TopBarHolder> topBar;
    RecordList<EventInfo> allEvents;
};
