/*
 * Draws the weapon shop's rows and sends taps on them back to the shop. WeaponSelectState sets
 * selectedIndex, hands over the list and rebuilds; ResetView then dresses each row from its
 * weapon. A tap carries the row's index to the shop's ResetView, which selects that weapon and
 * rebuilds the rows, so the adapter never changes the selection itself.
 */
#include "screens/weapon/WeaponInfoAdapter.h"

#include "data/GameData.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "screens/bases/Screens.h"
#include "screens/weapon/WeaponSelectState.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"

namespace {

constexpr const char* kRowButton = "weaponshop_01_weapon01";
constexpr const char* kSelected = "bar_deepred";
constexpr const char* kUnselected = "bn_gray_03";

engine::Color StyleColor(const std::string& key) {
    return UIStyleManager::Instance().GetColor(key);
}

}  // namespace

void WeaponInfoAdapter::Reflect(engine::TypeBuilder<WeaponInfoAdapter>& type) {
    type.Base<engine::Script>()
        .Field("rootTrans", &WeaponInfoAdapter::rootTrans)
        .Field("scroll", &WeaponInfoAdapter::scroll)
        .Field("uiTable", &WeaponInfoAdapter::uiTable);
}

void WeaponInfoAdapter::OnCreate() {
    // Rows already taken are not taken again, since a second pass would list each one twice.
    if (!views.empty()) return;
    engine::Transform* parent = GetRowParent();
    for (int i = 0; i < parent->ChildCount(); ++i) views.emplace_back(parent->GetChild(i)->gameObject());
}

void WeaponInfoAdapter::ResetView(int index, engine::GameObject& view) {
    const std::shared_ptr<WeaponInfo> weapon = GetItem(index);
    if (!weapon) return;
    const bool selected = index == selectedIndex;
    if (auto* name = GetChild<engine::Label>(view, "weaponshop_01_weaponname1")) {
        name->text = weapon->name;
        // The VIP colour wins over the selection, so a selected VIP weapon keeps its yellow name
        // and shows its selection by the background alone.
        name->color = weapon->IsVIP() ? StyleColor("Color_Yellow_02")
                      : selected      ? engine::Color(1, 1, 1, 1)
                                      : StyleColor("Color_Text_01");
    }
    if (auto* click = GetChild<WidgetClick>(view, kRowButton)) {
        // A row is dressed again on each rebuild, so the old listener goes first; otherwise one
        // tap would call the shop several times.
        click->ClearListener();
        // The payload is a position, not an ID. It holds good because the shop passes this adapter
        // the same list that it indexes.
        click->obj = engine::Value(index);
        click->onClick.Add({this, &WeaponInfoAdapter::OnRowClick});
    }
    const bool vip = weapon->IsVIP();
    if (auto* mark = GetChild<engine::Sprite>(view, "weaponshop_01_weapon01vip")) mark->SetEnabled(vip);
    if (auto* tag = GetChild<engine::Sprite>(view, "weaponshop_01_weapon01viptag")) {
        tag->SetEnabled(vip);
        // A VIP level of 2 gives "im_vip_02".
        tag->spriteName = "im_vip_0" + std::to_string(weapon->VIP);
    }
    const bool equipped = weapon->IsEquiped();
    const bool owned = GameData::Instance().IsOwned(*weapon);
    auto* cornerBg = GetChild<engine::Sprite>(view, "weaponshop_01_corner01/weaponshop_01_corner01bg");
    auto* cornerName = GetChild<engine::Label>(view, "weaponshop_01_corner01/weaponshop_01_corner01name");
    if (cornerBg && cornerName) {
        cornerBg->SetEnabled(equipped || owned);
        cornerName->SetEnabled(equipped || owned);
        // Equipped is tested first, so an owned weapon in use reads as equipped only.
        cornerName->text = equipped ? "EQUIPED" : owned ? "OWNED" : "";
    }
    if (engine::GameObject* sale = view.FindChild("weaponshop_01_panelsale01")) sale->SetActive(weapon->IsLto());
    if (auto* background = GetChild<engine::Sprite>(view, kRowButton))
        background->spriteName = selected ? kSelected : kUnselected;
    if (auto* button = GetChild<engine::ImageButton>(view, kRowButton)) {
        button->normalSprite = selected ? kSelected : kUnselected;
        // Hover and press show the opposite look, so a touched row previews the change. The button
        // keeps sprite names of its own, which must agree with the background set above.
        button->hoverSprite = button->pressedSprite = selected ? kUnselected : kSelected;
        button->Refresh();
    }
}

void WeaponInfoAdapter::OnRowClick(engine::GameObject*, const engine::Value& payload) {
    // A payload that is not an int is dropped before it is read as one.
    if (!payload.Is<int>()) return;
    if (auto shop =
            std::dynamic_pointer_cast<WeaponSelectState>(WidgetManager::Instance().GetState("WeaponSelectState"))) {
        shop->ResetView(payload.As<int>());
    }
    Screens::PlayEffect("button");
}
