/*
 * Runs the weapon shop: browsing a list, showing the chosen weapon and buying, equipping or
 * upgrading it. Reset turns its messages into a type, a list and an index, and after a short delay
 * ResetView draws the rows, the details, the camera view and the action buttons. Purchases and
 * equipping change GameData and then call Reset with no messages, which redraws the same weapon.
 * Offer events and finished downloads come in by the same road, while an update action keeps the
 * offer's countdown running.
 */
#include "screens/weapon/WeaponSelectState.h"

#include <algorithm>

#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Widget.h"
#include "framework/PellamVantor.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/download/IDownloader.h"
#include "screens/bases/Screens.h"
#include "screens/parts/GunCamera.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/parts/WeaponDetailHolder.h"
#include "screens/parts/WeaponTextureHolder.h"
#include "screens/weapon/WeaponInfoAdapter.h"
#include "screens/weapon/WeaponScreens.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kBuy = "weaponshop_01_panelbtn01/weaponshop_01_panelgold01";
constexpr const char* kUpgrade = "weaponshop_01_panelbtn01/weaponshop_01_panelgold02";
constexpr const char* kEquip = "weaponshop_01_panelbtn01/weaponshop_01_panelgold03";
constexpr const char* kOffer = "weaponshop_01_panelbtn01/weaponshop_01_panelgold04";
constexpr const char* kPaint = "weaponshop_01_panelbtn01/weaponshop_01_panelgold05";
constexpr const char* kVip = "weaponshop_01_panelbtn01/weaponshop_01_panelgold06";
constexpr const char* kScroll = "weaponshop_01_panel01/scroll";
constexpr const char* kFirstRifle = "WeaponInfo_01";

std::string Path(const char* group, const char* child) {
    return std::string(group) + "/" + child;
}

// An ID without an item gives an empty name, so callers can pass a price field straight in.
std::string IconOf(const std::string& itemId) {
    auto item = GameData::Instance().GetItemInfo(itemId);
    return item ? item->icon : std::string();
}

}  // namespace

void WeaponSelectState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    detail = WeaponDetailHolder::Make("WeaponSelectState", {0.13f, 0.5f}, {0.78f, 1});
    AddCompHolder(detail);
    texture = WeaponTextureHolder::Make({0.63f, 0.53f}, {0.76f, 0.76f}, true);
    AddCompHolder(texture);
    // Comes last, because an event may lead to Reset, which uses the holders made above.
    Subscribe(true);
}

void WeaponSelectState::Destroy() {
    // Listening stops before the base class tears the screen down, so no event reaches a
    // half-destroyed screen.
    Subscribe(false);
    AbsRoduzaPanelState::Destroy();
}

void WeaponSelectState::Subscribe(bool on) {
    // Registering and unregistering build their actions from the same object and methods in one
    // place, so the two sides cannot drift apart.
    auto self = std::static_pointer_cast<WeaponSelectState>(shared_from_this());
    const IBus::Action<std::shared_ptr<LtoInfo>> offer{self, &WeaponSelectState::OnLtoInfo};
    const IBus::Action<std::shared_ptr<IDownloader>> download{self, &WeaponSelectState::OnDownloader};
    if (on) {
        Handler::Instance().AddUpdateAction({self, &WeaponSelectState::UpdateTime});
        PellamVantor::Instance().EventRegister(offer);
        PellamVantor::Instance().EventRegister(download);
        return;
    }
    // The handler may be gone by the time the screen is destroyed, in which case there is nothing
    // to remove.
    if (Handler* handler = Handler::TryInstance()) handler->RemoveUpdateAction({self, &WeaponSelectState::UpdateTime});
    PellamVantor::Instance().EventUnregister(offer);
    PellamVantor::Instance().EventUnregister(download);
}

// The offer in the event is not used; the redraw reads the current offers from GameData.
void WeaponSelectState::OnLtoInfo(const std::shared_ptr<LtoInfo>&) {
    if (WeaponScreens::IsShown(*this)) Reset({});
}

void WeaponSelectState::OnDownloader(const std::shared_ptr<IDownloader>& downloader) {
    // Only a finished download redraws. The test is whether the panel is active, not whether this
    // is the current screen, unlike the one for offers.
    if (go && go->IsActiveInHierarchy() && downloader && downloader->CurrentState() == State::Completed) Reset({});
}

// Accepts a type, a weapon, or a weapon with the list to browse. No messages, or messages of
// another shape, keep the current type, list and index, which is how a redraw in place works.
void WeaponSelectState::Reset(const UIMessages& messages) {
    topBar->Reset(messages);
    GameData& data = GameData::Instance();
    int type = 0;
    std::shared_ptr<WeaponInfo> weapon;
    RecordList<WeaponInfo> list;
    // Compares IDs and not pointers, so a weapon object from elsewhere still finds its row. One
    // that is not in the list selects the first row.
    const auto indexOf = [](const RecordList<WeaponInfo>& weapons, const WeaponInfo& w) {
        const auto at =
            std::find_if(weapons.begin(), weapons.end(), [&](const auto& row) { return row && row->ID == w.ID; });
        return at == weapons.end() ? 0 : int(at - weapons.begin());
    };
    if (messages.size() == 1 && WeaponScreens::Read(messages, 0, type)) {
        // Only a change of type goes back to the first weapon. The arrows rely on this: they move
        // weaponIndex and then send the type that is already set.
        if (type != weaponType) weaponIndex = 0;
        weaponType = type;
    } else if (messages.size() == 2 && WeaponScreens::Read(messages, 0, weapon) && weapon &&
               WeaponScreens::Read(messages, 1, list) && !list.empty()) {
        weaponType = weapon->type;
        weaponInfos = list;
        weaponIndex = indexOf(weaponInfos, *weapon);
    } else if (messages.size() == 1 && WeaponScreens::Read(messages, 0, weapon) && weapon) {
        weaponType = weapon->type;
        weaponInfos = data.GetWeaponInfos(weaponType);
        weaponIndex = indexOf(weaponInfos, *weapon);
    }
    if (weaponInfos.empty()) weaponInfos = data.GetWeaponInfos(weaponType);
    auto self = std::static_pointer_cast<WeaponSelectState>(shared_from_this());
    // The captured pointer keeps the state alive through the delay. The index is read when the
    // call runs, so after two quick arrow taps both draws show the latest weapon.
    Screens::DelayReal([self] { self->ResetView(self->weaponIndex); }, kDrawDelay);
}

void WeaponSelectState::ResetView(int index) {
    // Must come before the clamp, whose upper bound would be -1 for an empty list, and std::clamp
    // is undefined when the bounds are reversed.
    if (weaponInfos.empty()) return;
    GameData& data = GameData::Instance();
    // With five weapons, an index of 7 becomes 4 and -1 becomes 0.
    weaponIndex = std::clamp(index, 0, int(weaponInfos.size()) - 1);
    weaponInfo = weaponInfos[std::size_t(weaponIndex)];
    // Read before ShowGroups, which shows the paint button only when this list has entries.
    paintInfos = data.GetPaintInfos(weaponInfo->ID);

    if (auto* adapter = panel->go->GetComponentInChildren<WeaponInfoAdapter>(true)) {
        // Has to be set before the rebuild, since each row compares its own index with it to
        // choose its colours.
        adapter->selectedIndex = weaponIndex;
        adapter->SetItems(weaponInfos);
        adapter->Reset();
    }
    detail->Reset(weaponInfo, "", false, true, true);
    if (engine::Transform* overview = WeaponDetailHolder::OverviewPoint()) GunCamera::Instance().LookAt(overview, true);
    ScrollTo(weaponIndex);
    ShowGroups();
    texture->Reset();
}

void WeaponSelectState::ScrollTo(int index) {
    // The delayed call holds a reference to the panel's object and asks for it again when it runs,
    // so a panel destroyed in the meantime ends the scroll quietly.
    engine::Ref<engine::GameObject> root = panel->go;
    Screens::DelayReal(
        [root, index] {
            engine::GameObject* live = root.TryGet();
            engine::GameObject* scroll = live ? live->FindChild(kScroll) : nullptr;
            auto* view = scroll ? scroll->GetComponent<engine::ScrollView>() : nullptr;
            auto* adapter = live ? live->GetComponentInChildren<WeaponInfoAdapter>(true) : nullptr;
            engine::GameObject* first = adapter ? adapter->GetView(0) : nullptr;
            auto* widget = first ? first->GetComponentInChildren<engine::Widget>(true) : nullptr;
            if (!view || !widget) return;
            // The first row's width stands for all of them: with rows 200 wide, index 3 scrolls to
            // -600.
            view->SpringTo({-float(index) * widget->width, 0});
        },
        kScrollDelay);
}

void WeaponSelectState::ShowGroups() {
    GameData& data = GameData::Instance();
    const WeaponInfo& weapon = *weaponInfo;
    // The flags from here to buyable form a chain in which each rules out the later ones: offer,
    // owned, locked by VIP, buyable. A weapon on offer therefore shows the offer even if it is
    // owned, and one that is not downloaded shows none of these groups.
    const bool downloaded = weapon.IsDownloaded();
    const bool offer = downloaded && weapon.IsLto();
    const bool owned = downloaded && !offer && data.IsOwned(weapon);
    const bool vipLocked = downloaded && !offer && !owned && weapon.IsVIPInavailable();
    const bool buyable = downloaded && !offer && !owned && !vipLocked;
    panel->GetChild(kBuy).SetActive(buyable);
    panel->GetChild(kUpgrade).SetActive(owned);
    // Equip stands beside upgrade for an owned weapon and goes away once that weapon is the one in
    // use.
    panel->GetChild(kEquip).SetActive(owned && !weapon.IsEquiped());
    panel->GetChild(kOffer).SetActive(offer);
    panel->GetChild(kVip).SetActive(vipLocked);
    if (offer) ShowOffer();
    if (owned) {
        WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kUpgrade, "weaponshop_01_upgrade01")),
                           weapon.IsUpperLimit("") ? "MAX" : "UPGRADE");
    }
    if (vipLocked) {
        WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kVip, "weaponshop_01_vip")),
                           "VIP " + std::to_string(weapon.VIP) + " Unlock");
    }
    if (buyable) {
        ShowPrices();
        // The lesson can start on any buyable weapon, as long as the one named by kFirstRifle is
        // not owned. This runs on each draw, so the check for a finished lesson keeps it from
        // starting again.
        if (!data.IsOwned(*data.GetWeaponInfo(kFirstRifle)) && !Screens::IsTutorialDone("WeaponBuyClick")) {
            Screens::StartTutorial("WeaponBuyClick");
        }
    }
    panel->GetChild("weaponshop_01_downloading").SetActive(weapon.IsDownloading());
    panel->GetChild(kPaint).SetActive(downloaded && !paintInfos.empty());
    // Comes after all the calls that show or hide a group, because the packing reads their active
    // flags.
    PackActionGroups();
}

void WeaponSelectState::PackActionGroups() {
    // The groups shown stand side by side from the right edge: the one that buys or upgrades outermost, then
    // equip, then paint, so that a weapon not yet bought shows its paints beside its prices.
    constexpr float kEdge = 20, kGap = 8;
    float right = kEdge;
    for (const char* path : {kBuy, kOffer, kVip, kUpgrade, kEquip, kPaint}) {
        engine::GameObject& group = panel->GetChild(path);
        auto* anchor = group.GetComponent<engine::Anchor>();
        auto* box = group.GetComponent<engine::Widget>();
        if (!group.IsActiveSelf() || !anchor || !box) continue;
        // Places the group by its centre. With widths of 200 and 100, the first sits at -(20 +
        // 100) = -120; the next begins at 20 + 200 + 8 = 228 and sits at -(228 + 50) = -278.
        // Hidden groups are skipped and leave no gap.
        anchor->pixelOffset.x = -(right + box->width * 0.5f);
        right += box->width + kGap;
    }
}

// Shows the item's own second price next to the offer's price. The offer and the time label are
// kept in fields because UpdateTime goes on using them after this draw.
void WeaponSelectState::ShowOffer() {
    GameData& data = GameData::Instance();
    ltoInfo = data.GetLtoInfoByKey(weaponInfo->ID);
    auto item = data.GetItemInfo(weaponInfo->ID);
    if (!ltoInfo || !item) return;
    WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kOffer, "weaponshop_01_nub2")),
                       std::to_string(item->price2_count));
    WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kOffer, "weaponshop_01_nub1")),
                       std::to_string(ltoInfo->price_count));
    WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kOffer, "weaponshop_01_frame03/weaponshop_01_info01")),
                       ltoInfo->discount);
    ltoTimeLabel = engine::Ref<engine::Label>(
        panel->GetComponent<engine::Label>(Path(kOffer, "weaponshop_01_frame04/weaponshop_01_info01")));
    WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>(Path(kOffer, "weaponshop_01_image01")),
                         IconOf(ltoInfo->price));
}

void WeaponSelectState::ShowPrices() {
    auto item = GameData::Instance().GetItemInfo(weaponInfo->ID);
    if (!item) return;
    WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>(Path(kBuy, "weaponshop_01_image01")), IconOf(item->price));
    WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kBuy, "weaponshop_01_nub1")),
                       std::to_string(item->price_count));
    WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>(Path(kBuy, "weaponshop_01_image02")),
                         IconOf(item->price2));
    WidgetRes::SetText(panel->GetComponent<engine::Label>(Path(kBuy, "weaponshop_01_nub2")),
                       std::to_string(item->price2_count));
}

// Called by the update handler for as long as the screen is subscribed; it has no effect until an
// offer has been shown.
void WeaponSelectState::UpdateTime() {
    if (ltoInfo && ltoTimeLabel) ltoTimeLabel->text = ltoInfo->GetTimeStr();
}

void WeaponSelectState::Buy(bool secondPrice) {
    GameData& data = GameData::Instance();
    auto item = data.GetItemInfo(weaponInfo->ID);
    if (!item) return;
    // A named object, so the batch lasts until the function returns and takes in both the purchase
    // and the equipping.
    const GameData::Batch boughtAndEquipped(data);
    const bool bought = secondPrice ? data.BuyItemInfo2(weaponInfo->ID, 1, 0) : data.BuyItemInfo(weaponInfo->ID, 1, 0);
    if (!bought) {
        // The price fields name the currency, so the payment screen opens on the one that was
        // short.
        Screens::Next("PaymentState", {secondPrice ? item->price2 : item->price});
        return;
    }
    data.SetEquipedWeaponInfo(*weaponInfo);
    GameContext& context = GameContext::Instance();
    context.st_weapon_owned(context.st_weapon_owned() + 1);
    // Without messages the weapon and the list stay, and the draw swaps the price buttons for
    // those of an owned weapon.
    Reset({});
    AnalyticsLogger::Instance().Weapon(weaponInfo->ID);
}

void WeaponSelectState::BuyOffer() {
    GameData& data = GameData::Instance();
    // Fetched again at the tap instead of using ltoInfo, so the purchase goes by the offer as
    // GameData has it now.
    auto offer = data.GetLtoInfoByKey(weaponInfo->ID);
    if (!offer) return;
    if (!data.BuyLtoInfo(offer)) {
        Screens::Next("PaymentState", {offer->price});
        return;
    }
    // An offer paid through the host is granted when the purchase comes back.
    if (offer->price == "USD") return;
    // An offer paid in game currency is granted here at once, then equipped like any other
    // purchase.
    data.UpdateItemInfo(weaponInfo->ID, 1, true);
    data.SetEquipedWeaponInfo(*weaponInfo);
    Reset({});
}

void WeaponSelectState::Equip() {
    GameData::Instance().SetEquipedWeaponInfo(*weaponInfo);
    Reset({});
}

void WeaponSelectState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    // The first draw is delayed, so a tap may arrive before a weapon is chosen; the branches below
    // rely on having one.
    if (!weaponInfo) return;
    const std::string name = go->GetName();
    const int last = int(weaponInfos.size()) - 1;
    if (name == "weaponshop_01_goldbtn101") {
        Buy(false);
    } else if (name == "weaponshop_01_goldbtn1012") {
        Buy(true);
    } else if (name == "weaponshop_01_goldbtn103") {
        Equip();
    } else if (name == "weaponshop_01_goldbtn102") {
        Screens::Next("WeaponUpgradeState", {weaponInfo});
    } else if (name == "weaponshop_01_goldbtn105") {
        Screens::Next("PaintSelectState", {weaponInfo, paintInfos});
    } else if (name == "weaponshop_01_goldbtn104") {
        BuyOffer();
    } else if (name == "weaponshop_01_goldbtn106") {
        Screens::Next("PlayerInfoState", {3});
    } else if (name == "weaponshop_01_arrow01") {
        // Stops at the ends instead of wrapping round: at index 4 of five weapons the arrow stays
        // on 4. The inner max keeps the bounds in order when the list is empty.
        weaponIndex = std::clamp(weaponIndex + 1, 0, std::max(last, 0));
        Reset({weaponType});
    } else if (name == "weaponshop_01_arrow02") {
        weaponIndex = std::clamp(weaponIndex - 1, 0, std::max(last, 0));
        Reset({weaponType});
    }
}
