/*
 * Lets the player look through the paints of one weapon and buy, install or recharge them. Reset
 * takes the weapon and its paints and chooses a selection; ResetView then brings the gun model,
 * the rows, the info, the buttons and the scroll position in line with it. A click on a row
 * travels from the adapter back to the state, which is found by name. Purchases and switches end
 * in Refresh, which fetches the paints again and starts over at Reset. The selected index is held
 * in both the state and the adapter, and ResetView keeps the two equal.
 */
#include "screens/shop/PaintSelectState.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "gameplay/player/AbsGun.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/parts/WeaponTextureHolder.h"
#include "screens/shop/AdapterViews.h"
#include "screens/shop/ShopWidgets.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kGroups = "paintshop_01_panelbtn01/";
const engine::Color kWhite{1, 1, 1, 1};

// Replaces the first match only: "paint_2" with "_2" and "_1" becomes "paint_1". A text without a
// match comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void PaintInfoAdapter::Reflect(engine::TypeBuilder<PaintInfoAdapter>& type) {
    type.Base<engine::Script>()
        .Field("views", AdapterViews<PaintInfoAdapter>())
        .Field("rootTrans", &PaintInfoAdapter::rootTrans)
        .Field("scroll", &PaintInfoAdapter::scroll)
        .Field("uiTable", &PaintInfoAdapter::uiTable);
}

engine::Transform* PaintInfoAdapter::GetRowParent() const {
    // Without a configured root the rows become children of the adapter's own object.
    return rootTrans ? rootTrans.TryGet() : Component::GetTransform();
}

void PaintInfoAdapter::ResetView(int index, engine::GameObject& view) {
    const auto paint = GetItem(index);
    if (!paint) return;
    const bool selected = index == selectedIndex;
    if (auto* name = GetChild<engine::Label>(view, "weaponshop_01_weaponname1")) {
        name->text.clear();
        name->color = selected ? kWhite : UIStyleManager::Instance().GetColor("Color_Text_01");
    }
    if (engine::GameObject* button = view.FindChild("weaponshop_01_weapon01")) {
        // The two sprites trade places: a selected row rests on bar_deepred and turns bn_gray_03
        // under the pointer, the others do the reverse.
        const char* normal = selected ? "bar_deepred" : "bn_gray_03";
        const char* other = selected ? "bn_gray_03" : "bar_deepred";
        if (auto* sprite = button->GetComponent<engine::Sprite>()) sprite->spriteName = normal;
        if (auto* look = button->GetComponent<engine::ImageButton>()) {
            look->normalSprite = normal;
            look->hoverSprite = other;
            look->pressedSprite = other;
        }
        if (auto* click = button->GetComponent<WidgetClick>()) {
            // Cleared before adding, because a row is filled again on every selection and would
            // otherwise collect listeners and answer one click several times.
            click->ClearListener();
            // The index travels as the payload, which OnClick checks for an int before using it.
            click->obj = engine::Value(index);
            click->onClick.Add({this, &PaintInfoAdapter::OnClick});
        }
    }
    const auto item = GameData::Instance().GetItemInfo(paint->ID);
    if (item)
        WidgetRes::SetSprite(GetChild<engine::Sprite>(view, "weaponshop_01_weapon01icon"),
                             Replace(item->icon, "_2", "_1"));
    // A paint without an item counts as having no charges.
    const int charges = item ? item->count : 0;
    // The corner shows for an installed paint even at 0 charges. An uninstalled one with 3 charges
    // shows its short info there, and one with none shows no corner.
    const bool corner = paint->install || charges >= 1;
    if (engine::GameObject* group = view.FindChild("weaponshop_01_corner01")) group->SetActive(corner);
    if (auto* bg = GetChild<engine::Sprite>(view, "weaponshop_01_corner01/weaponshop_01_corner01bg"))
        bg->SetEnabled(true);
    if (auto* name = GetChild<engine::Label>(view, "weaponshop_01_corner01/weaponshop_01_corner01name")) {
        name->SetEnabled(true);
        name->text = paint->install ? "INSTALLED" : paint->GetInfoShort();
    }
    if (engine::GameObject* sale = view.FindChild("weaponshop_01_panelsale01")) sale->SetActive(false);
}

void PaintInfoAdapter::OnClick(engine::GameObject*, const engine::Value& payload) {
    if (!payload.Is<int>()) return;
    if (auto shop =
            std::dynamic_pointer_cast<PaintSelectState>(WidgetManager::Instance().GetState("PaintSelectState"))) {
        // This calls the state's ResetView with an index, which rebuilds the rows, including the
        // one just clicked.
        shop->ResetView(payload.As<int>());
    }
    Screens::PlayEffect("button");
}

void PaintSelectState::Init() {
    compHolder = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(compHolder);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    detail = WeaponDetailHolder::Make("PaintSelectState", {0.13f, 0.5f}, {0.78f, 1});
    AddCompHolder(detail);
    texture = WeaponTextureHolder::Make({0.63f, 0.53f}, {0.76f, 0.76f}, true);
    AddCompHolder(texture);
}

void PaintSelectState::Reset(const UIMessages& messages) {
    AbsRoduzaPanelState::Reset(messages);
    topBar->Reset(messages);
    GameData& data = GameData::Instance();
    // A weapon alone has its paints looked up; a weapon with a list uses that list as given. Any
    // other messages keep the earlier weapon and paints, so the screen can be reset without
    // arguments.
    if (messages.size() == 1 && messages[0].Is<std::shared_ptr<WeaponInfo>>()) {
        weaponInfo = messages[0].As<std::shared_ptr<WeaponInfo>>();
        if (weaponInfo) paintInfos = data.GetPaintInfos(weaponInfo->ID);
    } else if (messages.size() == 2 && messages[0].Is<std::shared_ptr<WeaponInfo>>() &&
               messages[1].Is<RecordList<PaintInfo>>()) {
        weaponInfo = messages[0].As<std::shared_ptr<WeaponInfo>>();
        paintInfos = messages[1].As<RecordList<PaintInfo>>();
    }
    // Also guards the clamp below: an empty list would give it an upper bound of -1, under its
    // lower bound of 0, which std::clamp does not allow.
    if (!weaponInfo || paintInfos.empty()) return;
    detail->Reset(weaponInfo, "", false, true, true);
    texture->Reset();
    auto* adapter = compHolder->go->GetComponent<PaintInfoAdapter>();
    if (!adapter) return;
    for (int i = 0; i < int(paintInfos.size()); ++i) {
        // An installed paint takes the selection, the last one if there are several. With none
        // installed the earlier selection stands.
        if (paintInfos[std::size_t(i)]->install) adapter->selectedIndex = i;
    }
    // The earlier index may come from a longer list: 7 in a list of 5 becomes 4.
    adapter->selectedIndex = std::clamp(adapter->selectedIndex, 0, int(paintInfos.size()) - 1);
    ResetView(adapter->selectedIndex);
    if (engine::Transform* overview = WeaponDetailHolder::OverviewPoint()) GunCamera::Instance().LookAt(overview, true);
}

// Fetches the paints again, so that changed charges and flags reach the rows and the buttons. It
// dereferences weaponInfo, which OnClick has checked before calling.
void PaintSelectState::Refresh() {
    Reset({engine::Value(weaponInfo), engine::Value(GameData::Instance().GetPaintInfos(weaponInfo->ID))});
}

// Applies a selection to the whole screen. An index outside the list is ignored and the earlier
// selection stays.
void PaintSelectState::ResetView(int index) {
    if (index < 0 || index >= int(paintInfos.size())) return;
    paintIndex = index;
    paintInfo = paintInfos[std::size_t(index)];
    // Only a look: nothing is installed until the player says so.
    if (engine::GameObject* gun = WeaponDetailHolder::sWeaponGo.TryGet()) {
        if (auto* model = gun->GetComponent<AbsGun>()) model->ResetPaintTemp(paintInfo->ID);
    }
    if (auto* adapter = compHolder->go->GetComponent<PaintInfoAdapter>()) {
        // Set before the rows are rebuilt, since each row compares its index with it to choose its
        // colours.
        adapter->selectedIndex = index;
        adapter->SetItems(paintInfos);
        adapter->Reset();
    }
    ResetPaintInfo(compHolder->GetChild(std::string(kGroups) + "paintshop_01_info"), *paintInfo);

    GameData& data = GameData::Instance();
    const auto item = data.GetItemInfo(paintInfo->ID);
    const int charges = item ? item->count : 0;
    // Exactly one of the three holds. With 0 charges it is buy, even for an installed paint; with
    // charges it is install or recharge, depending on whether the paint is on the weapon.
    const bool buy = charges < 1;
    const bool install = !buy && !paintInfo->install;
    const bool recharge = !buy && paintInfo->install;
    auto group = [&](const char* name) -> engine::GameObject& {
        return compHolder->GetChild(std::string(kGroups) + name);
    };
    group("paintshop_01_buy").SetActive(buy);
    group("paintshop_01_install").SetActive(install);
    group("paintshop_01_uninstall").SetActive(false);
    group("paintshop_01_recharge").SetActive(recharge);
    // The info gives way to the recharge group, which shows the paint's info text itself.
    group("paintshop_01_info").SetActive(!recharge);
    const std::string price = item ? std::to_string(item->price_count) : std::string();
    const auto currency = item ? data.GetItemInfo(item->price) : nullptr;
    if (buy) {
        ShopWidgets::SetText(group("paintshop_01_buy"), "paintshop_01_buy01", price);
        if (currency)
            WidgetRes::SetSprite(ShopWidgets::SpriteAt(group("paintshop_01_buy"), "paintshop_01_price_icon"),
                                 currency->icon);
    } else if (recharge) {
        if (auto* toggle = compHolder->GetComponent<UISwitcher>("_UI/SwitchRecharge"))
            toggle->Switch(paintInfo->recharge ? 0 : 1);
        engine::GameObject& charge = group("paintshop_01_recharge");
        ShopWidgets::SetText(charge, "paintshop_01_recharge02", paintInfo->GetInfo());
        ShopWidgets::SetText(charge, "paintshop_01_price", price);
        if (currency) WidgetRes::SetSprite(ShopWidgets::SpriteAt(charge, "paintshop_01_price_icon"), currency->icon);
    }
    ScrollTo(index);
}

// Springs the row list so that the chosen row comes to where the first one rests. It measures the
// first row and takes that width for all of them.
void PaintSelectState::ScrollTo(int index) {
    auto* adapter = compHolder->go->GetComponent<PaintInfoAdapter>();
    engine::GameObject* first = adapter ? adapter->GetView(0) : nullptr;
    engine::GameObject* scrollObject = compHolder->go->FindChild("paintshop_01_panel01/scroll");
    auto* scroll = scrollObject ? scrollObject->GetComponent<engine::ScrollView>() : nullptr;
    if (!first || !scroll) return;
    float width = 0;
    if (auto* widget = first->GetComponent<engine::Widget>()) width = widget->width;
    // The rows come to rest where the template lays them out, moved along by the rows before the shown one.
    engine::Transform* rows = scroll->content ? scroll->content.TryGet() : nullptr;
    // A scroll view with no content set uses its first child as the moving part.
    if (!rows && scrollObject->GetTransform()->ChildCount() > 0) rows = scrollObject->GetTransform()->GetChild(0);
    if (!rows) return;
    // Read once, on the first scroll. Later the rows already stand displaced, and measuring from
    // there would add each shift to the last.
    if (!rowsRest) rowsRest = engine::Vec2(rows->GetLocalPosition());
    engine::Ref<engine::ScrollView> ref(scroll);
    // With a rest of x = 10 and rows 200 wide, index 3 gives 10 - 600 = -590.
    const engine::Vec2 target = *rowsRest + engine::Vec2(-float(index) * width, 0);
    Screens::DelayReal(
        [ref, target] {
            // The panel may be gone when the delay ends, so the reference is tested first.
            if (!ref) return;
            ref->SetEnabled(true);
            ref->SpringTo(target);
        },
        kScrollDelay);
}

void PaintSelectState::ResetPaintInfo(engine::GameObject& view, const PaintInfo& paint) {
    const auto item = GameData::Instance().GetItemInfo(paint.ID);
    const engine::Color green = UIStyleManager::Instance().GetColor("Color_Green_01");
    ShopWidgets::SetText(view, "main_title0", item ? item->name : std::string());
    ShopWidgets::SetText(view, "main_title1", PaintInfo::GetInfoShort2());
    const char* icons[] = {"main_icon2", "main_icon3"};
    const char* values[] = {"main_title2", "main_title3"};
    for (int c = 1; c <= 2; ++c) {
        // Bonuses are numbered from 1 and the arrays from 0, hence the c - 1. A missing bonus
        // empties its label, so the values of the paint shown before do not linger.
        const auto bonus = paint.GetPartInfo(c);
        WidgetRes::SetSprite(ShopWidgets::SpriteAt(view, icons[c - 1]), bonus ? bonus->icon : std::string());
        if (auto* label = ShopWidgets::LabelAt(view, values[c - 1])) {
            label->text = bonus ? std::to_string(bonus->value) : std::string();
            label->color = green;
        }
    }
}

void PaintSelectState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    if (!weaponInfo || paintInfos.empty()) return;
    const std::string& name = go->GetName();
    const int last = int(paintInfos.size()) - 1;
    auto* adapter = compHolder->go->GetComponent<PaintInfoAdapter>();
    // The adapter's selection decides which paint the buttons act on; paintInfo serves only when
    // there is no adapter.
    const auto paint = adapter ? paintInfos[std::size_t(std::clamp(adapter->selectedIndex, 0, last))] : paintInfo;
    GameData& data = GameData::Instance();
    if (name == "paintshop_01_arrow01") {
        // The arrows stop at the ends: with 5 paints, a step on from index 4 stays at 4.
        ResetView(std::clamp(paintIndex + 1, 0, last));
    } else if (name == "paintshop_01_arrow02") {
        ResetView(std::clamp(paintIndex - 1, 0, last));
    } else if (name == "paintshop_01_buybtn01") {
        // A bought paint is installed at once. If the purchase fails, payment opens on the
        // currency the paint is priced in, and without an item nothing happens.
        if (data.BuyItemInfoPack(paint->ID, kPackMissions)) {
            paint->Install();
            Refresh();
            AnalyticsLogger::Instance().Paint_Buy(paint->ID);
        } else if (const auto item = data.GetItemInfo(paint->ID)) {
            Screens::Next("PaymentState", {engine::Value(item->price)});
        }
    } else if (name == "paintshop_01_installbtn01" || name == "paintshop_01_uninstallbtn01") {
        // Both buttons share this branch, and the paint's current flag decides the direction, not
        // the name of the button.
        if (paint->install)
            paint->Uninstall();
        else
            paint->Install();
        Refresh();
    } else if (name == "paintshop_01_rechargebtn01") {
        paint->recharge = !paint->recharge;
        // Passed on before Refresh, which fetches the list again and would otherwise run ahead of
        // the change.
        data.Update(paint);
        Refresh();
        AnalyticsLogger::Instance().Paint_Refill(paint->ID);
    }
}
