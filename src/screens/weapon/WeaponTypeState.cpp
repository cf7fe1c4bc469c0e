/*
 * Runs the weapon menu panel and sends the player on to the screen behind each button. Init builds
 * the widgets and registers for frame updates and offer events; Destroy takes both registrations
 * back. Reset picks one offer, moves the cards to make room for its box and keeps the UI locked
 * until a delayed action releases it. The chosen offer stays in ltoInfo, from which UpdateTime
 * rewrites the countdown.
 */
#include "screens/weapon/WeaponTypeState.h"

#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/weapon/WeaponScreens.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kBox = "weapon_01_weaponstyle05";
/// The sale mark of each class's button, by weapon type.
constexpr const char* kSaleMarks[3] = {"weapon_01_weaponstyle01/weapon_01_panelsale01",
                                       "weapon_01_weaponstyle02/weapon_01_panelsale01",
                                       "weapon_01_weaponstyle04/weapon_01_panelsale01"};
/// The four cards, which stand in the middle of the screen, or to the left of the offer's box.
constexpr const char* kCards[4] = {"weapon_01_weaponstyle01", "weapon_01_weaponstyle02", "weapon_01_weaponstyle04",
                                   "weapon_01_weaponstyle03"};
constexpr float kCardsAlone = 0.5f;
constexpr float kCardsBesideBox = 0.36f;
/// The class buttons, by weapon type.
constexpr const char* kTypeButtons[3] = {"weapon_01_btn14", "weapon_01_btn13", "weapon_01_btn12"};

}  // namespace

void WeaponTypeState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    // Looked up once here because UpdateTime writes to it on each frame.
    ltoTimeLabel =
        engine::Ref<engine::Label>(panel->GetComponent<engine::Label>(std::string(kBox) + "/weapon_01_time"));
    Subscribe(true);
}

void WeaponTypeState::Destroy() {
    Subscribe(false);
    AbsRoduzaPanelState::Destroy();
}

// Both calls must build the same pair of object and method, since removal names the registration
// by that pair. shared_from_this needs a shared_ptr to own the screen already, so this can't run
// from a constructor.
void WeaponTypeState::Subscribe(bool on) {
    auto self = std::static_pointer_cast<WeaponTypeState>(shared_from_this());
    const IBus::Action<std::shared_ptr<LtoInfo>> offer{self, &WeaponTypeState::OnLtoInfo};
    if (on) {
        Handler::Instance().AddUpdateAction({self, &WeaponTypeState::UpdateTime});
        PellamVantor::Instance().EventRegister(offer);
        return;
    }
    // The handler may already be gone at this point, in which case there is nothing to remove
    // from.
    if (Handler* handler = Handler::TryInstance()) handler->RemoveUpdateAction({self, &WeaponTypeState::UpdateTime});
    PellamVantor::Instance().EventUnregister(offer);
}

void WeaponTypeState::OnLtoInfo(const std::shared_ptr<LtoInfo>&) {
    // A screen that is not shown is drawn afresh when it comes in.
    if (WeaponScreens::IsShown(*this)) Reset({});
}

void WeaponTypeState::Reset(const UIMessages& messages) {
    GameData& data = GameData::Instance();
    WidgetManager::Instance().SetLocked(true);
    lockInReset = true;
    topBar->Reset(messages);

    const auto festival = Screens::AvailableFestival();
    RecordList<LtoInfo> offers = festival ? data.GetLtoInfos(*festival) : RecordList<LtoInfo>();
    // A festival's offers come first. The general list replaces them when no festival runs, when
    // its list is empty, or when the weapon of its first offer is already owned; only the first
    // entry is tested, and only the first is shown.
    if (offers.empty() || offers.front()->IsWeaponOwned()) offers = data.GetOfferingLtoInfosWithoutWeapon();
    engine::GameObject& box = panel->GetChild(kBox);
    if (offers.empty()) {
        box.SetActive(false);
    } else {
        box.SetActive(true);
        ltoInfo = offers.front();
        ltoInfo->Init();
        WidgetRes::SetText(panel->GetComponent<engine::Label>(std::string(kBox) + "/weapon_01_packgetitle01"),
                           ltoInfo->name);
        WidgetRes::SetText(panel->GetComponent<engine::Label>(std::string(kBox) + "/weapon_01_details"),
                           ltoInfo->description);
        WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>(std::string(kBox) + "/weapon_01_packge01"),
                             ltoInfo->icon);
    }
    for (const char* card : kCards) {
        if (auto* anchor = panel->GetChild(card).GetComponent<engine::Anchor>()) {
            // Only x changes, so each card keeps its own height on the panel.
            anchor->relativeOffset.x = offers.empty() ? kCardsAlone : kCardsBesideBox;
        }
    }
    // Types count from 1 and the tables from 0: type 3 reads entry 2, the mark under
    // "weapon_01_weaponstyle04".
    for (int type = 1; type <= 3; ++type) panel->GetChild(kSaleMarks[type - 1]).SetActive(data.IsSale(type));

    auto self = std::static_pointer_cast<WeaponTypeState>(shared_from_this());
    // The action holds a shared_ptr, so the screen object outlives the wait even if the player
    // leaves; without this action the lock set above would stay.
    Screens::DelayReal(
        [self] {
            WidgetManager::Instance().SetLocked(false);
            self->CheckGuideInfo();
        },
        kUnlockDelay);
}

void WeaponTypeState::UpdateTime() {
    if (ltoInfo && ltoTimeLabel) ltoTimeLabel->text = ltoInfo->GetTimeStr();
}

void WeaponTypeState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string name = go->GetName();
    // The class's equipped weapon travels as the message, so "weapon_01_btn13" opens the shop with
    // the equipped weapon of type 2.
    for (int type = 1; type <= 3; ++type) {
        if (name == kTypeButtons[type - 1])
            Screens::Next("WeaponSelectState", {GameData::Instance().GetEquipedWeaponInfo(type)});
    }
    if (name == "weapon_01_btn11") {
        Screens::Next("PowerUpsState");
    } else if (name == "weapon_01_btn10" || name == "weapon_goldbtn03") {
        Screens::Next("PaymentState", {std::string("Package")});
    }
    // Runs for each click, including names that matched no button above.
    AnalyticsLogger::Instance().btn_Weapon(name);
}
