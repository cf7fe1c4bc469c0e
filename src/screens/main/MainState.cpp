/*
 * Runs the menu hub: Init builds the holders and registers a per-frame update, Reset fills the
 * screen from the game data, and OnClick turns the name of the pressed widget into the next
 * screen. Reset also stores the offer, the festival and the offer's widgets that UpdateFrame
 * reads, so the countdowns start with the first refresh. The weapon shown lives in a static of the
 * detail part, which both the clicks and the paint button read. Play starts an early mission
 * directly or falls back to the mission screen.
 */
#include "screens/main/MainState.h"

#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/parts/WeaponTextureHolder.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kMoreGamesSeen = "TMP_MOREGAMES";
constexpr const char* kSaleSeen = "TMP_SALE";
/// Missions the play button looks at, by mission order: the first of them not done is played.
constexpr int kPlayableFirst = 3;

std::string OfferTimeStr(const LtoInfo& offer) {
    const auto timer = TimeProvider::Instance().GetBgTimer(offer.TimerKey());
    return timer ? timer->GetTimeStr() : std::string();
}

}  // namespace

void MainState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    detail = WeaponDetailHolder::Make("MainState", {0.85f, 0.5f}, {0.8f, 1});
    AddCompHolder(detail);
    topBar = TopBarHolder::Make(true);
    AddCompHolder(topBar);
    texture = WeaponTextureHolder::Make({0.35f, 0.53f}, {0.75f, 0.76f}, true);
    AddCompHolder(texture);
    festivalLabel =
        engine::Ref<engine::Label>(panel->GetComponent<engine::Label>("main_festivalpanel/main_festivallabel"));
    paintButton = engine::Ref<engine::Button>(panel->GetComponent<engine::Button>("main_paintbtn"));
    // A shared_ptr must already own the screen when shared_from_this is called, so this works in
    // Init but would not in a constructor. Destroy builds the same pair of object and method to
    // take the action out again.
    auto self = std::static_pointer_cast<MainState>(shared_from_this());
    Handler::Instance().AddUpdateAction({self, &MainState::UpdateFrame});
    if (WidgetManager* manager = WidgetManager::TryInstance()) {
        if (auto* root = manager->widgetRootHolder ? manager->widgetRootHolder->go.TryGet() : nullptr) {
            if (engine::GameObject* bg = root->FindChild("bgpanel")) bg->SetActive(false);
        }
    }
}

void MainState::Destroy() {
    if (Handler* handler = Handler::TryInstance()) {
        auto self = std::static_pointer_cast<MainState>(shared_from_this());
        handler->RemoveUpdateAction({self, &MainState::UpdateFrame});
    }
    AbsRoduzaPanelState::Destroy();
}

std::shared_ptr<IUIState> MainState::GetLastState() const {
    return WidgetManager::Instance().GetState("QuitState");
}

void MainState::Reset(const UIMessages& messages) {
    GameData& data = GameData::Instance();
    GameContext& context = GameContext::Instance();
    topBar->Reset(messages);

    auto offers = data.GetOfferingLtoInfosWithoutWeapon();
    if (!offers.empty()) {
        offeringLtoInfo = offers.front();
        offeringLtoInfo->Init();
    }
    weaponTimeLabel =
        engine::Ref<engine::Label>(panel->GetComponent<engine::Label>("main_recommend/main_recommendlabel"));
    weaponTimeLabelBg =
        engine::Ref<engine::Sprite>(panel->GetComponent<engine::Sprite>("main_recommend/main_recommendlabelbg"));
    weaponTimeGo = engine::Ref<engine::GameObject>(&panel->GetChild("main_recommend"));

    // The type is drawn anew on each refresh, so the weapon shown may change whenever Reset runs,
    // also after a press on more games.
    const int type = engine::Random::Range(1, 4);
    detail->Reset(data.GetEquipedWeaponInfo(type), "", true, false, true);

    if (firstAd) {
        firstAd = false;
        if (Screens::IsTutorialDone("MainPlay")) {
            // When a daily bonus is due, ShowDaily opens its screen after 1 second and this fires
            // after 1.5, so the bonus is asked for before the advert.
            Screens::DelayReal([] { PellamPlatform::ShowAds(); }, 1.5f);
            if (Screens::HasDailyBonus()) ShowDaily();
        } else {
            Screens::DelayReal([] { PellamPlatform::ShowAds(); }, 0.1f);
        }
    }

    panel->GetChild("main_moregamespanel/main_moregamered").SetActive(!context.GetKvPref<bool>(kMoreGamesSeen));
    if (context.GetKvPref<bool>(kSaleSeen)) {
        if (auto* pulse = weaponTimeGo->GetComponent<engine::TweenScale>()) pulse->SetEnabled(false);
    }

    festivalInfo = Screens::AvailableFestival();
    engine::GameObject& festival = panel->GetChild("main_festivalpanel");
    if (festivalInfo && data.IsMissionUnlock("daily")) {
        festival.SetActive(true);
        WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>("main_festivalpanel/main_festivalbutton"),
                             festivalInfo->icon2);
    } else {
        festival.SetActive(false);
    }

    CheckGuideInfo();
    if (!Screens::IsTutorialDone("MainPlay")) Screens::StartTutorial("MainPlay");
    PellamPlatform::ClearNotification();
}

// The parameters are taken by value because a coroutine keeps its own copies across a yield, where
// references could dangle. The guide check waits until the entry has run to its end.
engine::Routine MainState::PopInThenGuideC(std::shared_ptr<IUIState> state, UIMessages messages) {
    co_yield EnterC(std::move(state), std::move(messages));
    CheckGuideInfo();
}

engine::Routine MainState::PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return PopInThenGuideC(std::move(state), std::move(messages));
}

void MainState::ShrinkPreview() {
    // Toggle flips the size, so the test for full screen is what keeps a small preview from
    // growing just as the screen leaves.
    if (texture && texture->fullScreen) texture->Toggle();
}

engine::Routine MainState::PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    ShrinkPreview();
    return AbsRoduzaPanelState::PushOutStep(std::move(state), std::move(messages));
}

engine::Routine MainState::PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    ShrinkPreview();
    return AbsRoduzaPanelState::PopOutStep(std::move(state), std::move(messages));
}

void MainState::ShowDaily() {
    WidgetManager::Instance().SetLocked(true);
    lockInReset = true;
    Screens::ClearDailyShow();
    Screens::DelayReal(
        [] {
            // The lock is lifted before the test of the current screen, so it goes even if the
            // player is elsewhere by then. The callback captures nothing and does not depend on
            // this screen still existing.
            WidgetManager::Instance().SetLocked(false);
            if (Screens::CurrentKey() == "MainState") Screens::Next("DailyState");
        },
        1);
}

void MainState::Play() {
    auto& missions = GameData::Instance().GetMissionInfos();
    for (int i = 0; i < kPlayableFirst && i < int(missions.size()); ++i) {
        // With the first two missions done and the third open, the third is played; with the first
        // three done, the loop ends and the mission screen opens, however many later missions are
        // open.
        if (missions[std::size_t(i)]->is_done) continue;
        auto param = std::make_shared<PlayingSceneParam>();
        param->missionInfo = missions[std::size_t(i)];
        // The loading panel is asked for before the load begins, so that it can cover the change
        // of scene.
        Screens::Next("LoadingState");
        PellamVantor::Instance().SceneLoadAsync("Playing", "Loading", param);
        return;
    }
    Screens::Next("MissionState");
}

void MainState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    GameData& data = GameData::Instance();
    const std::string name = go->GetName();
    // A copy of the shared pointer: the click works on one weapon throughout, even if the static
    // moves on to another meanwhile.
    const auto weapon = WeaponDetailHolder::sWeaponInfo;
    if (name == "main_playbutton") {
        Play();
    } else if (name == "main_weaponbutton") {
        Screens::Next("WeaponTypeState");
    } else if (name == "main_framebtn") {
        if (!PellamPlatform::IsFullScreenShowing() && !PellamPlatform::IsFullScreenSmallIsShowing() && weapon) {
            Screens::Next("WeaponSelectState", {weapon});
        }
    } else if (name == "main_shopbutton") {
        if (weapon) Screens::Next("WeaponUpgradeState", {weapon});
    } else if (name == "main_paintbtn") {
        if (weapon && !data.GetPaintInfos(weapon->ID).empty()) Screens::Next("PaintSelectState", {weapon});
    } else if (name == "main_dailybutton") {
        Screens::Next("DailyState");
    } else if (name == "main_festivalbutton") {
        if (festivalInfo) Screens::Next("FestivalState", {festivalInfo});
    } else if (name == "main_recommendbutton") {
        Screens::Next("PaymentState", {std::string("Package")});
        GameContext::Instance().SetKvPref<bool>(kSaleSeen, true);
    } else if (name == "main_moregamesbutton") {
        PellamPlatform::MoreGames();
        GameContext::Instance().SetKvPref<bool>(kMoreGamesSeen, true);
        // The flag just stored is read back by this refresh, which takes the red badge off at
        // once. The sale flag gets no such refresh and stops the pulse at the next Reset.
        Reset({});
    }
    AnalyticsLogger::Instance().btn_MainPage(name);
}

void MainState::UpdateFrame() {
    // Empty until the first Reset, since the action is registered earlier, in Init.
    if (weaponTimeGo) {
        if (offeringLtoInfo) {
            const std::string left = OfferTimeStr(*offeringLtoInfo);
            if (weaponTimeLabel) weaponTimeLabel->text = left;
            if (weaponTimeLabelBg) weaponTimeLabelBg->SetEnabled(!left.empty());
        }
        // The state is compared first so that SetActive is called on a change and not on every
        // frame.
        if (weaponTimeGo->IsActiveSelf() != bool(offeringLtoInfo)) weaponTimeGo->SetActive(bool(offeringLtoInfo));
    }
    if (festivalInfo && festivalLabel) festivalLabel->text = Screens::FestivalTimeStr(*festivalInfo);
    ShowPaintButton();
}

void MainState::ShowPaintButton() {
    // The detail part's arrows change the weapon shown at any time, so the look follows it here.
    const auto& weapon = WeaponDetailHolder::sWeaponInfo;
    engine::Button* button = paintButton.TryGet();
    // This runs each frame, so the paints are looked up only when another weapon is shown. With
    // the button gone, the weapon is not recorded either.
    if (!button || weapon == paintButtonFor) return;
    paintButtonFor = weapon;
    button->SetButtonEnabled(weapon && !GameData::Instance().GetPaintInfos(weapon->ID).empty());
}
