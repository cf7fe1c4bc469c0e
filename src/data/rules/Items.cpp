/*
 * Changes the player's stock of items and sells, refills and grants them. Purchases first check
 * the balance, then open a Batch and call UpdateItemInfo twice, once to charge and once to
 * deliver. UpdateItemInfo is where a count is changed, and it also posts the item, stores it and
 * runs the side effects tied to certain ids. Prices name their currency by item id, so a currency
 * is itself an item row.
 */
#include "data/GameData.h"

#include "core/Logger.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/rules/RuleText.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Random.h"
#include "platform/analytics/AnalyticsLogger.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Items, currencies and energy.

std::shared_ptr<ItemInfo> GameData::GetItemInfo(const std::string& id) {
    return Find(&ItemInfo::ID, id);
}

// Adds count, which may be negative, to the stored amount; an unknown id is ignored. With limit
// set the result is held between 0 and count_limit: 95 plus 10 with a limit of 100 gives 100.
// Without it the caller has to keep the amount in range.
void GameData::UpdateItemInfo(const std::string& id, int count, bool limit) {
    const std::shared_ptr<ItemInfo> item = GetItemInfo(id);
    if (!item) return;
    item->count += count;
    if (limit) item->count = std::max(0, std::min(item->count, item->count_limit));
    if (services.postItemInfo) services.postItemInfo(item);
    Update(item);

    GameContext& context = GameContext::Instance();
    if (item->ID.find("Weapon") != std::string::npos) {
        const auto weapon = GetWeaponInfo(id);
        if (weapon && weapon->type == WeaponInfo::TYPE_RODUZA) context.st_roduza_owned(context.st_roduza_owned() + 1);
    }
    if (item->ID.find("PaintInfo") != std::string::npos && item->ID.find("_Time") != std::string::npos) {
        std::string paintId = item->ID;
        // Removes each "_Time" (five characters) to get from the timed item's id to the id of the
        // paint it belongs to.
        for (std::size_t at; (at = paintId.find("_Time")) != std::string::npos;) paintId.erase(at, 5);
        if (const auto paint = GetPaintInfo(paintId)) paint->TriggerTime();
    }
    const std::string source = services.SourceText();
    // Gold and bucks gains return early after their analytics call, and other items return as
    // well, so the effect at the end is reached only by a gold or bucks change of zero or less.
    if (id == ID_GOLDS) {
        if (count > 0) {
            AnalyticsLogger::Instance().Gold_Out(source);
            return;
        }
        context.st_gold_spent(context.st_gold_spent() + 1);
        AnalyticsLogger::Instance().Gold_Spent(source, std::to_string(count));
    } else if (id == ID_BUCKS) {
        if (count > 0) {
            context.st_bucks_earned(context.st_bucks_earned() + 1);
            AnalyticsLogger::Instance().Cash_Out(source);
            return;
        }
        AnalyticsLogger::Instance().Cash_Spent(source, std::to_string(count));
    } else {
        // Mirrors the new energy amount into the context, after clamping, so both hold the same
        // number.
        if (id == ID_ENERGY) context.energy_count(item->count);
        return;
    }
    if (services.playEffect) services.playEffect("collect_gift");
}

std::vector<std::shared_ptr<ItemInfo>> GameData::GetItemInfos(const LtoInfo& ltoInfo) {
    std::vector<std::shared_ptr<ItemInfo>> items;
    for (const auto& reward : GetRewardInfos(ltoInfo.key)) {
        // Builds new records rather than handing out stored rows, because count here means the
        // offered amount and not what the player owns. A reward whose item has no row is still
        // listed, without an icon.
        auto item = std::make_shared<ItemInfo>();
        item->ID = reward->item_id;
        if (const auto row = GetItemInfo(reward->item_id)) item->icon = row->icon;
        item->count = reward->item_count;
        items.push_back(std::move(item));
    }
    // VIP points come from the offer itself and not from its reward rows, so they are appended as
    // one more item.
    if (ltoInfo.vip_point > 0) {
        auto vip = std::make_shared<ItemInfo>();
        vip->ID = ID_VIP;
        vip->icon = "UI/2_all_01.ic_vip";
        vip->count = ltoInfo.vip_point;
        items.push_back(std::move(vip));
    }
    return items;
}

std::vector<std::shared_ptr<ItemInfo>> GameData::GetPowerUps() {
    return {GetItemInfo(ID_UNLIMITBULLET), GetItemInfo(ID_EXPLODEBULLET), GetItemInfo(ID_EAGLEEYE)};
}

bool GameData::CostEnergy(int count) {
    const auto energy = GetItemInfo(ID_ENERGY);
    if (!energy || energy->count < count) return false;
    // The balance was checked above, so no lower clamp is needed. Passing true would also cut
    // energy held above its limit: spending 10 of 120 with a limit of 100 would leave 100 instead
    // of 110.
    UpdateItemInfo(ID_ENERGY, -count, false);
    // A timer that is already running is left alone, so spending again does not restart it.
    if (!services.HasBgTimer(TIMER_ENERGY)) services.AddOrUpdateBgTimer(TIMER_ENERGY, 0, 10, 0, "");
    return true;
}

int GameData::GetEnergyCostCount() {
    const auto energy = GetItemInfo(ID_ENERGY);
    // The price is per missing unit: at price 2, with 70 of 100 held, a refill costs 60.
    return energy ? energy->price_count * (energy->count_limit - energy->count) : 0;
}

bool GameData::FillEnergy() {
    const auto energy = GetItemInfo(ID_ENERGY);
    if (!energy) return false;
    // Energy at or above its limit has nothing to buy; the price would be nothing or less, and paying a
    // negative price would hand gold out.
    if (energy->count >= energy->count_limit) return false;
    const auto currency = GetItemInfo(energy->price);
    // Uses the same formula as GetEnergyCostCount, so the price shown and the price charged must
    // be changed together.
    const int cost = energy->price_count * (energy->count_limit - energy->count);
    if (!currency || currency->count < cost) return false;
    const Batch paidAndGranted(*this);
    UpdateItemInfo(energy->price, -cost, true);
    // Adds a full limit's worth and lets the clamp cut it back: 70 plus 100 ends at 100.
    UpdateItemInfo(ID_ENERGY, energy->count_limit, true);
    return true;
}

bool GameData::IsEnergyFull() {
    const auto energy = GetItemInfo(ID_ENERGY);
    return energy && energy->count >= energy->count_limit;
}

bool GameData::BuyItemInfoPack(const std::string& id, int count) {
    const auto item = GetItemInfo(id);
    if (!item) return false;
    const auto currency = GetItemInfo(item->price);
    // price_count is the price of the whole pack here; count only sets how many units are
    // delivered and does not multiply the cost.
    if (!currency || currency->count < item->price_count) return false;
    const Batch paidAndGranted(*this);
    UpdateItemInfo(item->price, -item->price_count, true);
    UpdateItemInfo(id, count, true);
    return true;
}

bool GameData::BuyItemInfo(const std::string& id, int count, float off) {
    const auto item = GetItemInfo(id);
    if (!item) return false;
    const auto currency = GetItemInfo(item->price);
    // Here price_count is per unit and off is the fraction taken off. The balance is compared with
    // the unrounded cost, while the charge drops the fraction: 3 units at 50 with off 0.25 cost
    // 112.5, so 113 must be held and 112 are taken.
    const float cost = (1.0f - off) * static_cast<float>(count * item->price_count);
    if (!currency || cost > static_cast<float>(currency->count)) return false;
    const Batch paidAndGranted(*this);
    UpdateItemInfo(item->price, -static_cast<int>(cost), true);
    UpdateItemInfo(id, count, true);
    return true;
}

bool GameData::BuyItemInfo2(const std::string& id, int count, float off) {
    const auto item = GetItemInfo(id);
    if (!item) return false;
    const auto currency = GetItemInfo(item->price2);
    // Same sale in the item's second currency, but the fraction is dropped before the check, so a
    // cost of 112.5 needs and takes 112.
    const int cost = static_cast<int>((1.0f - off) * static_cast<float>(count * item->price2_count));
    if (!currency || currency->count < cost) return false;
    const Batch paidAndGranted(*this);
    UpdateItemInfo(item->price2, -cost, true);
    UpdateItemInfo(id, count, true);
    return true;
}

bool GameData::GrantCurrencyPack(int productId) {
    std::shared_ptr<CurrencyPack> pack;
    std::string currency;
    // Product ids 0 to 5 are positions in the Bucks table and 6 to 11 positions in Golds, so id 7
    // is the second gold pack. Reordering either table changes what an id delivers.
    if (productId >= 0 && productId < 6) {
        auto& bucks = SelectAll<Bucks>();
        if (static_cast<std::size_t>(productId) < bucks.size()) pack = bucks[static_cast<std::size_t>(productId)];
        currency = ID_BUCKS;
    } else if (productId >= 6 && productId < 12) {
        auto& golds = SelectAll<Golds>();
        if (static_cast<std::size_t>(productId - 6) < golds.size())
            pack = golds[static_cast<std::size_t>(productId - 6)];
        currency = ID_GOLDS;
    }
    if (!pack) return false;
    // Read before the pack's points are added, so the bonus follows the VIP level held before this
    // purchase. Without a VIP row the factor is 1.
    const auto vip = GetCurrentVipInfo();
    UpdateItemInfo(currency, SinglePrecisionProduct(pack->count, vip ? vip->diamond_extra : 1.0f), true);
    GameContext& context = GameContext::Instance();
    context.st_vippoint(context.st_vippoint() + pack->vip_point);
    return true;
}
