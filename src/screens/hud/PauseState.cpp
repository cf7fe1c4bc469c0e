/*
 * Freezes a running mission behind a menu and carries out the choice made there. Reset stops game
 * time and pauses the ambience, then copies the mission's name and description from the "Playing"
 * scene parameter into the labels. Resuming only goes back a screen, since the HUD's own Reset
 * restarts time and ambience. Both ways of abandoning load the "Main" scene, and the
 * MainSceneParam filled in the click handler tells them apart.
 */
#include "screens/hud/PauseState.h"

#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "framework/startup/Global.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/hud/PlayingState.h"
#include "ui/manager/WidgetManager.h"
#include "world/sound/SoundOperator.h"

namespace {

constexpr const char* kDetail = "pause_detail/pause_panelpause/";

}  // namespace

void PauseState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
}

// The HUD is the way back, so the start button needs no more than Screens::Last.
std::shared_ptr<IUIState> PauseState::GetLastState() const {
    return WidgetManager::Instance().GetState("PlayingState");
}

void PauseState::Reset(const UIMessages& messages) {
    AbsRoduzaPanelState::Reset(messages);
    PellamVantor::Instance().SetTimeScale(0);
    PellamVantor::Instance().EventPost(SoundOperator::OperatorType::Pause);
    auto playing = Global::GetSceneParam<PlayingSceneParam>("Playing");
    if (const std::shared_ptr<MissionInfo> mission = playing ? playing->missionInfo : nullptr) {
        if (auto* title = panel->GetComponent<engine::Label>(std::string(kDetail) + "pause_mission_title")) {
            title->text = mission->name;
        }
        if (auto* info = panel->GetComponent<engine::Label>(std::string(kDetail) + "pause_missoninfo")) {
            info->text = mission->description;
        }
    }
    ShowWantedPhoto();
}

void PauseState::OnShowAds() {
    PellamPlatform::ShowFeatureviewRect(PellamPlatform::LAND_BOTTOM_LEFT);
}

void PauseState::OnHideAds() {
    PellamPlatform::HideFeatureview();
}

void PauseState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "pause_startbutton") {
        Screens::Last();
        return;
    }
    auto param = std::make_shared<MainSceneParam>();
    if (name == "pause_btn02c") {
        PellamVantor::Instance().SetTimeScale(1);
        Screens::Next("LoadingState");
        auto playing = Global::GetSceneParam<PlayingSceneParam>("Playing");
        const std::shared_ptr<MissionInfo> mission = playing ? playing->missionInfo : nullptr;
        // An Easter mission goes back to the festival screen and hands over no mission. Any other
        // opens the mission screen with its missionInfo, which is null when the scene had no
        // parameter.
        if (mission && mission->mission_group == MissionInfo::GROUP_EASTER) {
            param->nextState = MainSceneParam::STATE_FESTIVAL;
        } else {
            param->nextState = MainSceneParam::STATE_MISSION;
            param->missionInfo = mission;
        }
    } else if (name == "pause_btn03c") {
        Screens::Next("LoadingState");
    } else {
        // Any other name stops here, before the scene load below.
        return;
    }
    PellamVantor::Instance().SceneLoadAsync("Main", "Loading", param);
    WidgetManager::Instance().SetLocked(true);
}
