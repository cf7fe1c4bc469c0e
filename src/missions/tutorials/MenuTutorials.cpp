/*
 * Leads the player through the menus one control at a time. OnStart finds the step's control,
 * passes it to Copy and points the guide at it; OnClick lets through only the taps the step names
 * and calls its Tap. Each Tap does the work of the control and calls EndTutorial, which comes back
 * through OnEnd to hide the overlay and let HandOver choose the next step. Where EndTutorial
 * stands in a Tap matters, because it may start the next step at once, on whatever screen is then
 * open.
 */
#include "missions/tutorials/MenuTutorials.h"

#include "core/Logger.h"
#include "core/R.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "gameplay/player/PlayerServices.h"
#include "screens/bases/Screens.h"
#include "ui/states/WidgetState.h"

#include <algorithm>

namespace {

void ScreenChildActive(const AbsMenuTutorial::Place& place, const std::string& path, bool active) {
    if (engine::GameObject* child = AbsRoduzaTutorial::FindControl(place.screen, place.holder, path)) {
        child->SetActiveRecursively(active);
    }
}

/// A screen's field by name, as its class describes it; empty when there is none.
engine::Value ScreenField(const std::string& screen, const std::string& field) {
    const std::shared_ptr<AbsWidgetState> state = AbsRoduzaTutorial::GetState(screen);
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(screen);
    const engine::FieldInfo* info = type ? type->FindField(field) : nullptr;
    if (!state || !info) return {};
    // The cast gives the address of the whole object, not of its AbsWidgetState part, which may
    // lie elsewhere in it. The getter belongs to the screen's own class and needs the former.
    return info->get(dynamic_cast<const void*>(state.get()));
}

}  // namespace

void AbsMenuTutorial::OnStart() {
    AbsRoduzaTutorial::OnStart();
    RoduzaTutorialManager& overlay = Manager();
    overlay.Show();
    // Comes before the search, so that whatever a step switches on or off is settled when its
    // control is found and passed to Copy.
    Prepare();
    const Place place = Where();
    engine::GameObject* source = nullptr;
    // The paths are alternatives in order of preference; the first that leads to a control wins.
    for (const std::string& path : place.paths) {
        source = FindControl(place.screen, place.holder, path, true);
        if (source) break;
    }
    if (!source) {
        // The dimmed screen would swallow every tap, so a step with nothing to press gives way at once.
        Logger::E(std::string("tutorial: ") + place.screen + " has no control at " + place.paths.front());
        // This also marks the step as done, so it is not tried again at the next start, and the
        // chain goes on.
        EndTutorial();
        return;
    }
    Copy(source);
    overlay.ShowGuide(source, place.angle);
    if (HoldsBackAgain()) HoldBack(true);
}

void AbsMenuTutorial::OnEnd() {
    AbsRoduzaTutorial::OnEnd();
    Manager().Hide();
    // EndTutorial reads the next step only after OnEnd, so a link set in HandOver takes effect at
    // once.
    HandOver();
}

void AbsMenuTutorial::OnClick(engine::GameObject* go, engine::Value) {
    if (!go) return;
    const std::vector<std::string> taps = Where().taps;
    // Taps are matched by the name of the object; a tap on anything else is ignored and the step
    // goes on.
    if (std::find(taps.begin(), taps.end(), go->GetName()) == taps.end()) return;
    Tap();
}

void AbsMenuTutorial::Click() {
    PlayerServices::Get().PlaySound("button", false);
}

void MainPlay::Tap() {
    PellamVantor& vantor = PellamVantor::Instance();
    if (Screens::CurrentKey() == "DailyState") vantor.UILast();
    EndTutorial();
    auto param = std::make_shared<PlayingSceneParam>();
    const auto& missions = GameData::Instance().GetMissionInfos();
    // With no missions the parameter is still passed, without a mission in it.
    if (!missions.empty()) param->missionInfo = missions.front();
    vantor.UINext("LoadingState");
    vantor.SceneLoadAsync("Playing", "Loading", param);
    Click();
}

void GuideBuyWeapon::Tap() {
    PellamVantor& vantor = PellamVantor::Instance();
    vantor.UILast();
    const auto rifles = GameData::Instance().GetWeaponInfos(1);
    const Args messages = rifles.empty() ? Args{} : Args{rifles.front()};
    // The shop opens before the step ends, so a following step looks for its control on the new
    // screen.
    vantor.UINext("WeaponSelectState", &messages);
    EndTutorial();
}

void WeaponBuyClick::Prepare() {
    const Place place = Where();
    ScreenChildActive(place, "weaponshop_01_panelbtn01/weaponshop_01_panelgold01", true);
    ScreenChildActive(place, "weaponshop_01_panelbtn01/weaponshop_01_panelgold02", false);
}

// Sets the way back as the next step, in place of any link made when the chain was started.
void WeaponBuyClick::HandOver() {
    NextTutorial(&Manager().GetOrNew<WeaponBuyBack>());
}

void WeaponBuyClick::Tap() {
    EndTutorial();
    GameData& data = GameData::Instance();
    {
        // Weapon and payment fall into one batch, which closes with this block, before the shop is
        // refreshed below.
        const GameData::Batch paidAndGranted(data);
        data.UpdateItemInfo(kWeapon, 1, true);
        data.UpdateItemInfo(kCash, -kPrice, true);
    }
    Click();
    // A burst of light in front of the menu's gun camera, which keeps it.
    if (engine::GameObject* camera = engine::SceneRuntime::Get().Find(R::GameObject::_GunCamera)) {
        if (engine::GameObject* burst = ResManager::Instantiate(R::Resources::Effect___FX_upgrade_01)) {
            engine::Transform* at = camera->GetTransform();
            // Half a unit ahead along the camera's own z axis: a camera at (0, 1, 0) with no turn
            // puts the burst at (0, 1, 0.5).
            burst->GetTransform()->SetPosition(at->GetPosition() + at->GetRotation() * engine::Vec3(0, 0, 0.5f));
            burst->GetTransform()->SetParent(at);
        }
    }
    // Fetched only after the update, and handed to the shop so that it shows the weapon just
    // bought.
    if (const auto bought = data.GetWeaponInfo(kWeapon)) {
        if (const auto shop = GetState(Where().screen)) shop->Reset({bought});
    }
}

void WeaponBuyBack::Tap() {
    PellamVantor::Instance().UILast();
    EndTutorial();
    Click();
}

// Also done once the later lesson on upgrading a part is done, so a player who has been through
// that one is not sent back here. StartTutorial then passes over the step without running its
// OnEnd.
bool WeaponUpgradeClick::IsDone() const {
    return AbsMenuTutorial::IsDone() || Manager().GetOrNew<WeaponPartUpgradeClick>().IsDone();
}

void WeaponUpgradeClick::Tap() {
    const engine::Value weapon = ScreenField(Where().screen, "weaponInfo");
    // With no such field or no open screen the value is empty, and the upgrade screen opens
    // without arguments.
    const Args messages = weapon.IsEmpty() ? Args{} : Args{weapon};
    PellamVantor::Instance().UINext("WeaponUpgradeState", &messages);
    EndTutorial();
    Click();
    HoldBack(false);
}

void WeaponPartClick::Tap() {
    // The step ends before the screen redraws, so that the redraw can start the next lesson on the upgrade button;
    // while this one still ran, that start was dropped and the player was left without it.
    EndTutorial();
    CallScreen(Where().screen, "SetPart", {engine::Value(std::string("body"))});
    if (const auto upgrade = GetState(Where().screen)) upgrade->Reset({});
    Click();
}

void WeaponPartUpgradeClick::HandOver() {
    const auto upgrade = GetState(Where().screen);
    const auto from = upgrade ? upgrade->GetLastState() : nullptr;
    // The way back is taught only to a player who came from the mission screen. Otherwise the link
    // is cleared explicitly, since the manager keeps the step objects and an earlier link would
    // remain.
    NextTutorial(from && from->Key() == "MissionState" ? &Manager().GetOrNew<WeaponPartUpgradeBack>() : nullptr);
}

void WeaponPartUpgradeClick::Tap() {
    CallScreen(Where().screen, "Upgrade");
    EndTutorial();
    Click();
    // Releases what OnStart may have held back, once the step is over.
    HoldBack(false);
}

void WeaponPartUpgradeBack::Tap() {
    PellamVantor::Instance().UILast();
    EndTutorial();
    Click();
}

void WeaponRecommendedDialog::Tap() {
    CallScreen(Where().screen, "Upgrade");
    EndTutorial();
    Click();
}

// The screen is called by name while it is still open; only then does the step end.
void AbsMissionStart::Tap() {
    CallScreen(Where().screen, "MissionStart", {engine::Value(true)});  // With the weapon check.
    EndTutorial();
    Click();
}
