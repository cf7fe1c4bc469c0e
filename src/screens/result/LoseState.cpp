/*
 * Runs the screen after a lost mission, from its timed opening to the load of the main scene.
 * Reset locks input, stops game time half a second later and unlocks input after one second, while
 * the failure text is filled in from FinishedMission. A click then restores game time and packs
 * its destination into a MainSceneParam for the load. The count that spaces out the ads is
 * WinState's own, so both result screens advance one sequence.
 */
#include "screens/result/LoseState.h"

#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "framework/startup/Global.h"
#include "gameplay/player/PlayerServices.h"
#include "missions/tutorials/RoduzaTutorial.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/result/WinState.h"
#include "ui/manager/WidgetManager.h"

namespace {

/// The guided missions whose tutorial step a loss ends.
bool IsGuidedMission(const std::string& id) {
    return id == "MissionInfo_01" || id == "MissionInfo_02" || id == "MissionInfo_add01";
}

}  // namespace

void LoseState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.54f}, {1, 1});
    AddCompHolder(panel);
}

void LoseState::Reset(const UIMessages& messages) {
    AbsRoduzaPanelState::Reset(messages);
    PlayerServices::Get().StopSound("breath");
    WidgetManager::Instance().SetLocked(true);
    lockInReset = true;
    // The unlock comes half a second after game time has stopped, so both delays must run on real
    // time.
    Screens::DelayReal([] { PellamVantor::Instance().SetTimeScale(0); }, kStopAt);
    Screens::DelayReal([] { WidgetManager::Instance().SetLocked(false); }, kUnlockAt);
    if (const std::shared_ptr<MissionInfo> mission = FinishedMission()) {
        // Without a finished mission the label keeps the text it already has.
        if (auto* info = panel->GetComponent<engine::Label>("lose_01_wininfo")) info->text = mission->description_fail;
        if (IsGuidedMission(mission->ID)) {
            if (RoduzaTutorialManager* tutorials = RoduzaTutorialManager::TryInstance()) tutorials->StopTutorial();
        }
    }
}

void LoseState::OnShowAds() {
    if (!GameContext::SHOW_ADS) return;
    // Every second showing across both result screens brings an ad: counts 0 and 2 show one, count
    // 1 does not. The banner below comes each time.
    if (WinState::sShowCount % 2 == 0) PellamPlatform::ShowAds();
    ++WinState::sShowCount;
    PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM);
}

void LoseState::OnHideAds() {
    PellamPlatform::HideFeatureview();
}

// A name that matches no branch still loads the main scene, with nextState left at its default.
void LoseState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string& name = go->GetName();
    auto param = std::make_shared<MainSceneParam>();
    // Undoes the stop made in Reset before the next scene starts to load.
    PellamVantor::Instance().SetTimeScale(1);
    Screens::Next("LoadingState");
    const auto playing = Global::GetSceneParam<PlayingSceneParam>("Playing");
    const std::shared_ptr<MissionInfo> mission = playing ? playing->missionInfo : nullptr;
    AnalyticsLogger& analytics = AnalyticsLogger::Instance();
    if (name == "lose_01_restart01") {
        // An Easter mission leads back to the festival screen, and no mission is passed along.
        if (mission && mission->mission_group == MissionInfo::GROUP_EASTER) {
            param->nextState = MainSceneParam::STATE_FESTIVAL;
        } else {
            param->nextState = MainSceneParam::STATE_MISSION;
            param->missionInfo = mission;
        }
        if (mission) analytics.Mission_Retry_Start(mission->ID);
    } else if (name == "lose_01_goldbtn01") {
        param->nextState = MainSceneParam::STATE_POWERUPS;
    } else if (name == "lose_01_goldbtn02") {
        param->nextState = MainSceneParam::STATE_UPGRADE;
        if (mission) param->gunType = mission->weapon_type;
    }
    PellamVantor::Instance().SceneLoadAsync("Main", "Loading", param);
    WidgetManager::Instance().SetLocked(true);
    analytics.btm_Result_Fail(name);
}
