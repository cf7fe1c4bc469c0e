/*
 * Draws the upgrade panel for one weapon and carries out its upgrade button. The view follows from
 * weaponInfo and partName, where an empty partName means that no part is selected: Reset, SetPart
 * and Upgrade change these and then call ResetView, which redraws everything. ShowButton fills
 * weaponUpgrade only while the selected part is being installed, and that pointer switches on the
 * countdown in UpdateTime. A redraw after an installation can come from that countdown or from the
 * background timer's event.
 */
#include "screens/weapon/WeaponUpgradeState.h"

#include "core/handler/Handler.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/parts/WeaponTextureHolder.h"
#include "screens/weapon/WeaponScreens.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kButtonGroup = "upgrade_01_panelbtn01";
constexpr const char* kSelected = "bar_deepred";
constexpr const char* kUnselected = "bn_gray_03";
constexpr const char* kEffect = "Effect/FX_upgrade_01";

/// Each part's widgets below "upgrade_01_panel01/", in the order of `WeaponInfo::kParts`.
struct PartWidgets {
    const char* group;
    const char* background;
    const char* level;
};
// The index ties three things together: the widgets here, the part name in `WeaponInfo::kParts`
// and the loops that run to 4. The background's name also identifies the click in OnClick, so a
// swapped row would select one part and highlight another.
constexpr PartWidgets kPartWidgets[4] = {
    {"upgrade_01_panelstyle01", "upgrade_01_bg_muzzle", "upgrade_01_nub_muzzle"},
    {"upgrade_01_panelstyle02", "upgrade_01_bg_body", "upgrade_01_nub_body"},
    {"upgrade_01_panelstyle03", "upgrade_01_bg_scope", "upgrade_01_nub_scope"},
    {"upgrade_01_panelstyle04", "upgrade_01_bg_magazine", "upgrade_01_nub_magazine"},
};

// For part 2 and "upgrade_01_bg_scope" this gives
// "upgrade_01_panel01/upgrade_01_panelstyle03/upgrade_01_bg_scope".
std::string PartPath(int part, const char* child) {
    return std::string("upgrade_01_panel01/") + kPartWidgets[part].group + "/" + child;
}

std::string ButtonPath(const char* child) {
    return std::string(kButtonGroup) + "/" + child;
}

// An unknown item gives an empty icon name instead of a null dereference.
std::string IconOf(const std::string& itemId) {
    auto item = GameData::Instance().GetItemInfo(itemId);
    return item ? item->icon : std::string();
}

}  // namespace

void WeaponUpgradeState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    detail = WeaponDetailHolder::Make("WeaponUpgradeState", {0.13f, 0.5f}, {0.78f, 1});
    AddCompHolder(detail);
    texture = WeaponTextureHolder::Make({0.63f, 0.53f}, {0.76f, 0.76f}, false);
    AddCompHolder(texture);
    timeLeft = engine::Ref<engine::Label>(panel->GetComponent<engine::Label>(ButtonPath("upgrade_01_time01")));
    Subscribe(true);
}

void WeaponUpgradeState::Destroy() {
    Subscribe(false);
    AbsRoduzaPanelState::Destroy();
}

void WeaponUpgradeState::Subscribe(bool on) {
    auto self = std::static_pointer_cast<WeaponUpgradeState>(shared_from_this());
    const IBus::Action<TimeProvider::BgTimer> timer{self, &WeaponUpgradeState::OnBgTimer};
    if (on) {
        Handler::Instance().AddUpdateAction({self, &WeaponUpgradeState::UpdateTime});
        PellamVantor::Instance().EventRegister(timer);
        return;
    }
    // Teardown may come after the handler has gone, so it is asked for without being assumed.
    if (Handler* handler = Handler::TryInstance()) handler->RemoveUpdateAction({self, &WeaponUpgradeState::UpdateTime});
    PellamVantor::Instance().EventUnregister(timer);
}

void WeaponUpgradeState::OnBgTimer(const TimeProvider::BgTimer& timer) {
    // The start-up script raises the part's level as the timer falls due, after this listener has heard
    // it; the screen draws the new level on the next frame. A delay of no time would draw it at once, still
    // at the old level, and the finished part would read as not upgraded until the screen was left.
    if (timer.key.find(GameData::TIMER_WEAPONUPGRADE_) == std::string::npos) return;
    // The shared_ptr keeps the object alive until the action runs. Whether the screen is shown is
    // tested inside the action, because the player may have left between the event and the redraw.
    auto self = std::static_pointer_cast<WeaponUpgradeState>(shared_from_this());
    Handler::Instance().HandleDelay(Handler::Action([self] {
                                        if (WeaponScreens::IsShown(*self)) self->Reset({});
                                    }),
                                    0, false);
}

void WeaponUpgradeState::Reset(const UIMessages& messages) {
    topBar->Reset(messages);
    std::shared_ptr<WeaponInfo> weapon;
    std::string part;
    // Two messages name a weapon and a part, which is then both selected and marked as
    // recommended; one message names a weapon and clears both. Anything else, such as the empty
    // list sent by UpdateTime and OnBgTimer, keeps the current weapon and selection. Reading into
    // locals means that a failed read leaves the fields untouched.
    if (messages.size() == 2 && WeaponScreens::Read(messages, 0, weapon) && weapon &&
        WeaponScreens::Read(messages, 1, part)) {
        weaponInfo = weapon;
        partName = recommendPartName = part;
    } else if (messages.size() == 1 && WeaponScreens::Read(messages, 0, weapon) && weapon) {
        weaponInfo = weapon;
        partName.clear();
        recommendPartName.clear();
    }
    ResetView();
    ResetCamera();
}

void WeaponUpgradeState::SetPart(const std::string& part) {
    // With "A" selected, SetPart("A") leaves an empty name: ResetView then returns the camera to
    // the overview, and ResetCamera does nothing.
    partName = part == partName ? std::string() : part;
    ResetView();
    ResetCamera();
}

void WeaponUpgradeState::ResetView() {
    if (!weaponInfo) return;
    GameData& data = GameData::Instance();
    detail->Reset(weaponInfo, partName, false, true, true);
    texture->Reset();
    panel->GetChild(kButtonGroup).SetActive(!partName.empty());
    // Cleared before ShowButton has a chance to set it, so a countdown from the previous part or a
    // finished installation doesn't carry on.
    weaponUpgrade = nullptr;
    data.WeaponInfoCalc(*weaponInfo);
    if (data.IsOwned(*weaponInfo)) {
        for (int part = 0; part < 4; ++part) {
            WidgetRes::SetText(panel->GetComponent<engine::Label>(PartPath(part, kPartWidgets[part].level)),
                               weaponInfo->PartStr(WeaponInfo::kParts[part]));
        }
        if (!partName.empty()) ShowButton();
    }
    for (int part = 0; part < 4; ++part) DrawPart(part);
    // Only the unselected case moves the camera here. The close-up is left to ResetCamera, which
    // lets Upgrade redraw the panel without aiming the camera again.
    if (partName.empty()) {
        if (engine::Transform* overview = WeaponDetailHolder::OverviewPoint())
            GunCamera::Instance().LookAt(overview, true);
        Screens::StartTutorial("WeaponPartClick");
    } else {
        Screens::StartTutorial("WeaponPartUpgradeClick");
    }
}

void WeaponUpgradeState::ShowButton() {
    engine::GameObject& group = panel->GetChild(kButtonGroup);
    // This overrides the visibility that ResetView has just set from the selection alone: a part
    // at its limit has no next level to sell.
    if (weaponInfo->IsUpperLimit(partName)) {
        group.SetActive(false);
        return;
    }
    group.SetActive(true);
    GameData& data = GameData::Instance();
    // Upgrade rows are looked up by the level they lead to: a part at level 2 shows the row for
    // level 3, also while that level is being installed.
    auto next = data.GetWeaponUpgrade(weaponInfo->ID, partName, weaponInfo->GetPartLevel(partName) + 1);
    if (!next) return;
    auto* caption = panel->GetComponent<engine::Label>(ButtonPath("upgrade_01_info01"));
    auto* price = panel->GetComponent<engine::Label>(ButtonPath("upgrade_01_panelgold01/upgrade_01_nub1"));
    auto* icon = panel->GetComponent<engine::Sprite>(ButtonPath("upgrade_01_panelgold01/upgrade_01_image01"));
    if (weaponInfo->IsUpgrading(partName)) {
        WidgetRes::SetText(caption, "FINISH NOW");
        // Storing the row starts the countdown in UpdateTime. In the other branch it stays null,
        // so the label keeps showing the installation's fixed duration.
        weaponUpgrade = next;
        WidgetRes::SetText(price, next->GetCdPriceStr());
        WidgetRes::SetSprite(icon, IconOf(WeaponUpgrade::GetCdPriceType()));
        WidgetRes::SetText(timeLeft.TryGet(), next->GetTimeLeftStr());
    } else {
        WidgetRes::SetText(caption, "UPGRADE");
        WidgetRes::SetText(timeLeft.TryGet(), next->GetTimeStr());
        WidgetRes::SetText(price, std::to_string(next->price));
        // Starting costs the row's own price and currency, while finishing early takes the
        // currency that GetCdPriceType gives for all rows.
        WidgetRes::SetSprite(icon, IconOf(next->price_type));
    }
}

void WeaponUpgradeState::DrawPart(int part) {
    const std::string name = WeaponInfo::kParts[part];
    const bool selected = name == partName;
    const std::string background = PartPath(part, kPartWidgets[part].background);
    if (auto* sprite = panel->GetComponent<engine::Sprite>(background))
        sprite->spriteName = selected ? kSelected : kUnselected;
    if (auto* button = panel->GetComponent<engine::ImageButton>(background)) {
        button->normalSprite = selected ? kSelected : kUnselected;
        // Hovering or pressing shows the opposite state: a selected part rests on "bar_deepred"
        // and turns to "bn_gray_03" under the pointer. All three names are set before Refresh.
        button->hoverSprite = button->pressedSprite = selected ? kUnselected : kSelected;
        button->Refresh();
    }
    const engine::Color text =
        selected ? engine::Color(1, 1, 1, 1) : UIStyleManager::Instance().GetColor("Color_Text_01");
    for (const char* label : {kPartWidgets[part].level, "upgrade_01_style01"}) {
        if (auto* widget = panel->GetComponent<engine::Label>(PartPath(part, label))) widget->color = text;
    }
    // The corner mark follows the recommendation and not the selection, so it stays on its part
    // when the player selects another one.
    panel->GetChild(PartPath(part, "upgrade_01_panelconer01")).SetActive(name == recommendPartName);
}

void WeaponUpgradeState::ResetCamera() {
    if (partName.empty()) return;
    // A part without a camera point leaves the camera where it is.
    if (engine::Transform* point = WeaponDetailHolder::PartPoint(partName)) GunCamera::Instance().LookAt(point, false);
}

void WeaponUpgradeState::Upgrade() {
    if (!weaponInfo || partName.empty()) return;
    GameData& data = GameData::Instance();
    // The row and the finishing flag are read before the purchase, because that call can change
    // the part's state and the currency below must match what was attempted.
    auto next = data.GetWeaponUpgrade(weaponInfo->ID, partName, weaponInfo->GetPartLevel(partName) + 1);
    const bool finishing = weaponInfo->IsUpgrading(partName);
    // A paid installation whose timer is due waits for its level; the button does nothing meanwhile.
    if (!finishing && next && data.Services().BgTimerSecondsLeft(next->ID)) return;
    if (!weaponInfo->Upgrade(partName)) {
        // Finishing at once is paid in gold, whatever the installation itself cost.
        const std::string currency = finishing ? WeaponUpgrade::GetCdPriceType() : next ? next->price_type : "";
        // A refused purchase leads to the payment screen for the currency it needed. When there is
        // neither a running installation nor a next level, the currency is empty and no screen
        // opens.
        if (!currency.empty()) Screens::Next("PaymentState", {currency});
        return;
    }
    // The recommendation has been followed, so its mark goes; partName stays, and the redraw shows
    // the same part in its new state.
    recommendPartName.clear();
    ResetView();
    PlayUpgradeEffect();
}

void WeaponUpgradeState::PlayUpgradeEffect() {
    GunCamera& camera = GunCamera::Instance();
    camera.Shake(true);
    engine::GameObject* sparkle = nullptr;
    // If the effect can't be loaded, sparkle stays null, and the shake and the sound still play.
    if (ResManager::Load<engine::GameObject>(kEffect)) {
        sparkle = ResManager::Instantiate(kEffect);
        engine::Transform* at = camera.trans ? camera.trans.Get() : camera.GetTransform();
        // Rotating the offset first puts the sparkle along the camera's own z axis. A camera at
        // (1, 2, 3) without rotation places it at (1, 2, 3.5).
        sparkle->GetTransform()->SetPosition(at->GetPosition() +
                                             at->GetRotation() * engine::Vec3(0, 0, kEffectDistance));
        sparkle->SetLayerRecursively(engine::Layers::FromName("Player1"));
    }
    Screens::PlayEffect("upgrade");
    // The sparkle may be destroyed before the delay ends, so the action keeps a checked reference
    // instead of the raw pointer. It captures nothing of the screen, which may be closed by then.
    engine::Ref<engine::GameObject> effect(sparkle);
    Screens::DelayReal(
        [effect] {
            if (GunCamera* live = GunCamera::TryInstance()) live->Shake(false);
            if (engine::GameObject* object = effect.TryGet()) engine::SceneRuntime::Get().Destroy(object);
        },
        kEffectSeconds);
}

void WeaponUpgradeState::UpdateTime() {
    if (!weaponUpgrade || !timeLeft || !timeLeft->GetGameObject()->IsActiveInHierarchy()) return;
    timeLeft->text = weaponUpgrade->GetTimeLeftStr();
    // Once the time has run out, the redraw drops weaponUpgrade, and ShowButton sets it again only
    // if the part still counts as installing. The empty message list keeps the part selected.
    if (!weaponUpgrade->IsUpgrading()) Reset({});
}

void WeaponUpgradeState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string name = go->GetName();
    for (int part = 0; part < 4; ++part) {
        // Background names differ between parts, so a click toggles one part at most.
        if (name == kPartWidgets[part].background) SetPart(WeaponInfo::kParts[part]);
    }
    if (name == "upgrade_01_goldbtn101") Upgrade();
}
