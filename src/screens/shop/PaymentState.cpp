/*
 * Fills a tabbed shop screen and starts its purchases. Reset turns the first message into `type`,
 * and that string decides which panel is filled, which tab is lit and, later, which product a
 * tapped pack stands for. Pack buttons are told apart by the name of their parent row, offer
 * buttons by the record carried in their click payload. A purchase that succeeds or fails on the
 * spot leads back through Reset, so the screen is drawn again from current data. Init subscribes
 * to offer changes and Destroy ends the subscription.
 */
#include "screens/shop/PaymentState.h"

#include "core/Logger.h"
#include "data/GameData.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "platform/bridge/PellamPlatform.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/shop/LtoInfoAdapter.h"
#include "screens/shop/ShopWidgets.h"
#include "ui/click/WidgetClick.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kTabSwitch = "_UI/Switch_Tab";
// Completed with a digit from 1 to 6. FillPacks and PackIndex both build row names from it, so a
// row is filled and bought under the same index.
constexpr const char* kPackRowPrefix = "buckgoldshop_itempanel0";
constexpr int kTabCash = 0;
constexpr int kTabGold = 1;
constexpr int kTabOffers = 2;

// An empty list or a first message that is not a string selects the offers, so Reset({}) lands
// there too.
std::string FirstText(const UIMessages& messages) {
    if (messages.empty() || !messages[0].Is<std::string>()) return PaymentState::TYPE_PACKAGE;
    return messages[0].As<std::string>();
}

/// 0 to 5 for the buy button of pack row 1 to 6; -1 under any other parent.
int PackIndex(engine::GameObject& button) {
    engine::Transform* parent = button.GetTransform()->GetParent();
    const std::string name = parent ? parent->GetGameObject()->GetName() : std::string();
    for (int i = 0; i < PaymentState::kPackRows; ++i) {
        if (name == kPackRowPrefix + std::to_string(i + 1)) return i;
    }
    return -1;
}

}  // namespace

void PaymentState::Init() {
    tabs = WidgetCompHolder::Make("buckgoldshoptabpanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(tabs);
    packPanel = WidgetCompHolder::Make("buckgoldshoppanel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(packPanel);
    salePanel = WidgetCompHolder::Make("sale_01panel", {0.5f, 0.5f}, {1, 1});
    AddCompHolder(salePanel);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
    Subscribe(true);
}

// The object must already be held by a shared_ptr, in Destroy as well as in Init, because
// shared_from_this needs a living owner. Both directions build the listener from the same object
// and method.
void PaymentState::Subscribe(bool on) {
    auto self = std::static_pointer_cast<PaymentState>(shared_from_this());
    const IBus::Action<std::shared_ptr<LtoInfo>> listener{self, &PaymentState::OnLtoInfo};
    if (on)
        PellamVantor::Instance().EventRegister(listener);
    else
        PellamVantor::Instance().EventUnregister(listener);
}

void PaymentState::Destroy() {
    AbsRoduzaPanelState::Destroy();
    Subscribe(false);
}

void PaymentState::Reset(const UIMessages& messages) {
    AbsRoduzaPanelState::Reset(messages);
    topBar->Reset(messages);
    GameData& data = GameData::Instance();
    // The tables are read once and kept; one that came back empty is queried again at the next
    // Reset.
    if (bucks.empty()) bucks = data.SelectAll<Bucks>();
    if (golds.empty()) golds = data.SelectAll<Golds>();
    // Set before the pages are drawn and kept afterwards: OnClick hands it to Payment to choose
    // the product range.
    type = FirstText(messages);
    auto* tab = tabs->GetComponent<UISwitcher>(kTabSwitch);
    if (type == GameData::ID_BUCKS) {
        FillPacks(bucks);
        if (tab) tab->Switch(kTabCash);
    } else if (type == GameData::ID_GOLDS) {
        FillPacks(golds);
        if (tab) tab->Switch(kTabGold);
    } else {
        ShowOffers();
        if (tab) tab->Switch(kTabOffers);
    }
    // Has to follow FillPacks, whose recursive activation switches on everything under the pack
    // panel, this button included.
    if (engine::GameObject* video = packPanel->go->FindChild(kGoldVideo)) {
        video->SetActive(type == GameData::ID_GOLDS);
    }
}

template <class Pack>
void PaymentState::FillPacks(const RecordList<Pack>& packs) {
    // Packs beyond the sixth are not shown. With fewer than six, the remaining rows keep what they
    // held.
    for (int i = 0; i < int(packs.size()) && i < kPackRows; ++i) {
        // Caught per row, so one that cannot be filled is logged and the others still appear.
        try {
            FillPack(packPanel->GetChild(kPackRowPrefix + std::to_string(i + 1)), *packs[std::size_t(i)]);
        } catch (const std::exception& error) {
            Logger::E(error);
        }
    }
    packPanel->go->SetActiveRecursively(true);
    salePanel->go->SetActiveRecursively(false);
}

void PaymentState::FillPack(engine::GameObject& row, const CurrencyPack& pack) {
    GameData& data = GameData::Instance();
    // Without a current VIP record the factor is 1 and the pack's own count is shown as granted.
    const auto vip = data.GetCurrentVipInfo();
    const float factor = vip ? vip->diamond_extra : 1.0f;
    // What the purchase will grant: the same single-precision product, cut toward zero.
    const int granted = int(factor * float(pack.count));
    const std::string vipExp = "VIP EXP+" + std::to_string(pack.vip_point);
    ShopWidgets::SetText(row, "buckgoldshop_panelsale01/buckgoldshop_sale01", vipExp);
    ShopWidgets::SetText(row, "buckgoldshop_packgetitle01", "=" + ItemInfo::GetStr(granted));
    ShopWidgets::SetText(row, "buckgoldshop_packgetitle02", vipExp);
    ShopWidgets::SetText(row, "buckgoldshop_packgetitle03",
                         ItemInfo::GetStr(pack.count) + " [ffa200]x " + ShopWidgets::TwoDecimals(factor) + "[-]");
    ShopWidgets::SetText(row, "buckgoldshop_nub03", pack.price_dollars);
    ShopWidgets::SetText(row, "buckgoldshop_packgetitle04", "VIP " + data.GetVipName());
    WidgetRes::SetSprite(ShopWidgets::SpriteAt(row, "buckgoldshop_moneyicon01"), pack.icon);
}

void PaymentState::ShowOffers() {
    // The panels are switched before the adapter is looked up, so a missing adapter leaves the
    // sale panel showing, only without refreshed rows.
    packPanel->go->SetActiveRecursively(false);
    salePanel->go->SetActiveRecursively(true);
    auto* adapter = salePanel->go->GetComponent<LtoInfoAdapter>();
    if (!adapter) {
        Logger::E("sale_01panel: no LtoInfoAdapter on its root");
        return;
    }
    adapter->SetItems(GameData::Instance().GetOfferingLtoInfosWithoutWeapon());
    adapter->Reset();
    // Decided after the recursive activation, which would otherwise leave the notice showing above
    // a filled list.
    if (engine::GameObject* empty = salePanel->go->FindChild("sale_empty"))
        empty->SetActive(adapter->GetItemCount() == 0);
    if (engine::Transform* rows = adapter->GetRowParent()) ShopWidgets::RouteClicks(*this, *rows->GetGameObject());
}

// Row index 2 asks for product 2 on the cash page and product 8 on the gold page. Any other type
// asks for nothing.
void PaymentState::Payment(const std::string& paymentType, int index) {
    if (paymentType == GameData::ID_BUCKS)
        PellamPlatform::Purchase(index);
    else if (paymentType == GameData::ID_GOLDS)
        PellamPlatform::Purchase(index + kFirstGoldProduct);
}

void PaymentState::OnLtoInfo(const std::shared_ptr<LtoInfo>&) {
    // The empty message means the shop moves to the offers even if a pack page was open.
    if (Screens::CurrentKey() == Key()) Reset({});
}

void PaymentState::BuyOffer(const std::shared_ptr<LtoInfo>& offer) {
    GameData& data = GameData::Instance();
    // On refusal the price's currency id becomes the page message: an offer priced in gold opens
    // the gold packs, where the player can get more.
    if (!data.BuyLtoInfo(offer)) {
        Reset({engine::Value(offer->price)});
        return;
    }
    // A real-money offer is granted when the host confirms the purchase.
    if (offer->price == GameData::ID_USD) return;
    // The shop is redrawn before the reward screen opens over it, so the list already reflects the
    // purchase.
    Reset({});
    Screens::Next("RewardState", {engine::Value(offer->name), engine::Value(data.GetItemInfos(*offer))});
    AnalyticsLogger::Instance().LTO(offer->name);
}

void PaymentState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    const std::string& name = go->GetName();
    if (name == "buckgoldshop_btn06_bucks") {
        Reset({engine::Value(std::string(GameData::ID_BUCKS))});
    } else if (name == "buckgoldshop_btn06_golds") {
        Reset({engine::Value(std::string(GameData::ID_GOLDS))});
    } else if (name == "buckgoldshop_btn06") {
        // This string matches neither currency id, which is what sends Reset to the offers.
        Reset({engine::Value(std::string(TYPE_PACKAGE))});
    } else if (name == "buckgoldshop_goldbtn03") {
        if (const int index = PackIndex(*go); index >= 0) Payment(type, index);
    } else if (name == "shop_goldbtn03") {
        auto* click = go->GetComponent<WidgetClick>();
        // The payload's type is tested before it is read, and a null offer is ignored.
        if (click && click->obj.Is<std::shared_ptr<LtoInfo>>()) {
            if (auto offer = click->obj.As<std::shared_ptr<LtoInfo>>()) BuyOffer(offer);
        }
    }
}
