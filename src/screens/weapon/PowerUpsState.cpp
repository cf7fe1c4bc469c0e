/*
 * Shows the power-ups with the counts held and sells them in lots through a second dialog. A tap
 * on a buy button is traced to its panel, whose number picks the item, and that item's ID travels
 * as a message to PowerUpsBuyState. The dialog keeps the ID and the row, which also lets the
 * shop's extra panel reopen it without a message. A purchase changes the stock in GameData, and
 * item events received by the shop make it read and draw its rows again.
 */
#include "screens/weapon/PowerUpsState.h"

#include <fmt/format.h>
#include <cctype>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "framework/PellamVantor.h"
#include "platform/analytics/AnalyticsLogger.h"
#include "screens/bases/Screens.h"
#include "screens/parts/TopBarHolder.h"
#include "screens/weapon/WeaponScreens.h"
#include "ui/manager/WidgetManager.h"
#include "ui/styles/WidgetRes.h"

namespace {

constexpr const char* kBuyButton = "powerupshop_goldbtn03";
constexpr const char* kItemPanel = "powerupshop_itempanel0";
/// The panel with no power-up of its own: it opens the dialog on the one bought last.
constexpr int kAgainPanel = 4;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsPowerUp(const std::string& id) {
    return id == GameData::ID_EXPLODEBULLET || id == GameData::ID_UNLIMITBULLET || id == GameData::ID_EAGLEEYE;
}

}  // namespace

void PowerUpsState::Init() {
    auto self = std::static_pointer_cast<PowerUpsState>(shared_from_this());
    // The listener is registered before the panel is made, which is why OnItemInfo tests panel and
    // its object before it redraws.
    PellamVantor::Instance().EventRegister(IBus::Action<std::shared_ptr<ItemInfo>>{self, &PowerUpsState::OnItemInfo});
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
    topBar = TopBarHolder::Make(false);
    AddCompHolder(topBar);
}

void PowerUpsState::Destroy() {
    AbsRoduzaPanelState::Destroy();
    auto self = std::static_pointer_cast<PowerUpsState>(shared_from_this());
    // The action is built again from the same object and method as in Init, so that it names the
    // same listener.
    PellamVantor::Instance().EventUnregister(IBus::Action<std::shared_ptr<ItemInfo>>{self, &PowerUpsState::OnItemInfo});
}

void PowerUpsState::Reset(const UIMessages& messages) {
    topBar->Reset(messages);
    itemInfos = GameData::Instance().GetPowerUps();
    for (std::size_t i = 0; i < itemInfos.size(); ++i) {
        // Panels are numbered from 1 and rows from 0, so row 0 fills "powerupshop_itempanel01". A
        // null row leaves its panel as it was.
        if (itemInfos[i]) ResetViewItem(*itemInfos[i], panel->GetChild(kItemPanel + std::to_string(i + 1)));
    }
    panel->GetChild(kItemPanel + std::to_string(kAgainPanel)).SetActive(bool(LastBought()));
}

// Reads the dialog's itemInfo straight from the manager's map of states. It is set when the dialog
// opens, so it is there even if nothing was bought in the end.
std::shared_ptr<ItemInfo> PowerUpsState::LastBought() {
    const auto& states = WidgetManager::Instance().States();
    const auto found = states.find("PowerUpsBuyState");
    auto dialog = found == states.end() ? nullptr : std::dynamic_pointer_cast<PowerUpsBuyState>(found->second);
    return dialog ? dialog->itemInfo : nullptr;
}

void PowerUpsState::ResetViewItem(const ItemInfo& item, engine::GameObject& go) {
    if (auto* title = go.FindChild("powerupshop_packgetitle01")) {
        // The bracketed codes colour only the count: a name "Radar" with 3 held becomes
        // "RADAR[00FF00] x3[-]".
        WidgetRes::SetText(title->GetComponent<engine::Label>(),
                           Upper(item.name) + "[00FF00] x" + std::to_string(item.count) + "[-]");
    }
    if (auto* tips = go.FindChild("powerupshop_packgetitle02"))
        WidgetRes::SetText(tips->GetComponent<engine::Label>(), item.tips);
    if (auto* icon = go.FindChild("powerupshop_packge01"))
        WidgetRes::SetSprite(icon->GetComponent<engine::Sprite>(), item.icon);
}

// Item events also arrive for things other than power-ups, such as currencies, and those are
// filtered out by ID.
void PowerUpsState::OnItemInfo(const std::shared_ptr<ItemInfo>& itemInfo) {
    if (itemInfo && IsPowerUp(itemInfo->ID) && panel && panel->go) Reset({});
}

void PowerUpsState::OnClick(engine::GameObject* go) {
    AbsRoduzaPanelState::OnClick(go);
    if (go->GetName() != kBuyButton) return;
    // The buy buttons of all panels share one name, so only the parent's name tells which power-up
    // was meant.
    engine::GameObject* parent = go->GetParent();
    const std::string owner = parent ? parent->GetName() : std::string();
    for (std::size_t i = 0; i < itemInfos.size(); ++i) {
        if (owner == kItemPanel + std::to_string(i + 1) && itemInfos[i]) {
            Screens::Next("PowerUpsBuyState", {itemInfos[i]->ID});
            return;
        }
    }
    if (owner == kItemPanel + std::to_string(kAgainPanel)) {
        // Without a power-up chosen before, the dialog would have nothing to sell.
        if (LastBought()) Screens::Next("PowerUpsBuyState");
    }
}

void PowerUpsBuyState::Init() {
    panel = WidgetCompHolder::Make(kPanel, {0.5f, 0.5f}, {1, 1});
    AddCompHolder(panel);
}

void PowerUpsBuyState::Reset(const UIMessages& messages) {
    std::string id;
    // Without an ID in the message the dialog keeps the power-up of its last opening, which is
    // what the shop's extra panel relies on.
    if (messages.size() == 1 && WeaponScreens::Read(messages, 0, id)) {
        powerUpId = id;
        itemInfo = GameData::Instance().GetItemInfo(powerUpId);
    }
    if (!itemInfo) return;
    const std::string root = "buyitem_01_panel01/buyitem_01_";
    for (int lot = 0; lot < 3; ++lot) {
        const auto path = [&](std::string_view name, int number) { return fmt::format("{}{}{}", root, name, number); };
        WidgetRes::SetText(panel->GetComponent<engine::Label>(path("itemtxt", lot + 1)), itemInfo->name);
        // One naming series holds both columns: labels 1 to 3 carry the item's name and labels 4
        // to 6 the lot's size.
        WidgetRes::SetText(panel->GetComponent<engine::Label>(path("itemtxt", lot + 4)),
                           fmt::format("[00FF00] + {}[-]", kLots[lot].count));
        // The price shown is a whole-number product, separate from Cost, so shownFactor must equal
        // count times discount: 10 at 0.8 gives 8, 50 at 0.6 gives 30. At a unit price of 100 the
        // lots read 100, 800 and 3000.
        WidgetRes::SetText(panel->GetComponent<engine::Label>(path("nub0", lot + 1)),
                           std::to_string(kLots[lot].shownFactor * itemInfo->price_count));
        WidgetRes::SetSprite(panel->GetComponent<engine::Sprite>(path("image0", lot + 1)), itemInfo->icon);
    }
    WidgetRes::SetText(panel->GetComponent<engine::Label>(root + "itemtxtdes"), itemInfo->tips);
}

// A lot of 10 at a unit price of 100 and a discount of 0.8 costs 800. The fraction is dropped,
// never rounded up.
int PowerUpsBuyState::Cost(int count, int unitPrice, float discount) {
    return int(float(count * unitPrice) * discount);
}

bool PowerUpsBuyState::BuyPowerUp(int count, float discount) {
    GameData& data = GameData::Instance();
    auto powerUp = data.GetItemInfo(powerUpId);
    // The price field holds the ID of the item that is paid with, so the currency is looked up
    // like any other item.
    auto paying = powerUp ? data.GetItemInfo(powerUp->price) : nullptr;
    // Logged ahead of the checks, so the event counts attempts, including those that end without a
    // purchase.
    AnalyticsLogger::Instance().POWER_UP(powerUpId + std::to_string(count));
    if (!powerUp || !paying) return false;
    // A full stock takes nothing more, so it is not paid for either.
    if (powerUp->count >= powerUp->count_limit) return false;
    const int cost = Cost(count, powerUp->price_count, discount);
    if (paying->count < cost) {
        // The dialog closes before the payment screen opens, so it does not stay beneath it.
        Screens::Last();
        Screens::Next("PaymentState", {paying->ID});
        return false;
    }
    {
        // The inner block limits the batch to the grant and the payment; it ends before the
        // purchase counter is raised.
        const GameData::Batch paidAndGranted(data);
        data.UpdateItemInfo(powerUp->ID, count, true);
        data.UpdateItemInfo(paying->ID, -cost, true);
    }
    GameContext& context = GameContext::Instance();
    context.st_powerup_purchase(context.st_powerup_purchase() + 1);
    return true;
}

void PowerUpsBuyState::OnClick(engine::GameObject* go) {
    AbsRoduzaDialogState::OnClick(go);
    const std::string name = go->GetName();
    if (name == "buyitem_01_close") {
        Screens::Last();
        return;
    }
    for (int lot = 0; lot < 3; ++lot) {
        if (name == "buyitem_01_goldbtn0" + std::to_string(lot + 1)) BuyPowerUp(kLots[lot].count, kLots[lot].discount);
    }
}
