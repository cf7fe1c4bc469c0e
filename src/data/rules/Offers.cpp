/*
 * Finds offers and festival events in the game tables, tells which offers are running, and takes a
 * bought offer through to its rewards. BuyLtoInfo settles a price in game items at once through
 * UpdateLtoInfo; for real money it stores the offer's key and asks the host to charge, and
 * GrantLtoPurchase later reads that key and joins the same path. Whether a timed offer runs
 * depends on both its is_offering flag and its background timer.
 */
#include "data/GameData.h"

#include "core/Logger.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/rules/RuleText.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Random.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Offers and events.

std::shared_ptr<LtoInfo> GameData::GetLtoInfoByKey(const std::string& key) {
    return Find(&LtoInfo::key, key);
}

RecordList<LtoInfo> GameData::GetLtoInfos(int type) {
    RecordList<LtoInfo> offers;
    for (const auto& offer : GetLtoInfos()) {
        if (offer->type == type) offers.push_back(offer);
    }
    return offers;
}

RecordList<LtoInfo> GameData::GetLtoInfos(const FestivalInfo& festivalInfo) {
    RecordList<LtoInfo> offers;
    for (const std::string& key : Split(festivalInfo.package_ids, ',')) {
        if (auto offer = GetLtoInfoByKey(key)) offers.push_back(std::move(offer));
    }
    return offers;
}

std::shared_ptr<LtoInfo> GameData::GetLtoInfo(const std::string& trigger) {
    return Find(&LtoInfo::trigger, trigger);
}

// Listing also changes state: a timed offer whose timer is gone loses its flag here, ahead of the
// weapon filter, so the lapse is taken in even for offers that the result leaves out. Offers whose
// weapons are all owned are dropped as well.
RecordList<LtoInfo> GameData::GetOfferingLtoInfos(bool withWeapons) {
    RecordList<LtoInfo> running;
    for (const auto& offer : GetLtoInfos()) {
        // Offering starts no timer for a TYPE_ONCE offer, so its flag alone decides.
        const bool timed = offer->type != LtoInfo::TYPE_ONCE;
        const bool runs = offer->is_offering && (!timed || services.HasBgTimer(offer->TimerKey()));
        if (!runs) {
            offer->is_offering = false;  // Lapsed: not running for the rest of the run; the row stays as stored.
            continue;
        }
        if (!withWeapons && offer->type == LtoInfo::TYPE_WEAPON) continue;
        if (!offer->IsWeaponOwned()) running.push_back(offer);
    }
    return running;
}

std::shared_ptr<WeaponInfo> GameData::GetOfferingWeaponInfo() {
    for (const auto& offer : GetOfferingLtoInfos()) {
        if (offer->type == LtoInfo::TYPE_WEAPON) return GetWeaponInfo(offer->trigger);
    }
    return nullptr;
}

bool GameData::IsOffering(int type) {
    const auto running = GetOfferingLtoInfos();
    return std::any_of(running.begin(), running.end(), [type](const auto& offer) { return offer->type == type; });
}

// Draws at most ten times, so null can also mean bad luck: with one idle offer among two, all ten
// draws miss about once in 1024 calls.
std::shared_ptr<LtoInfo> GameData::RandomLtoInfo(int type) {
    const auto offers = GetLtoInfos(type);
    if (offers.empty()) return nullptr;
    for (int draw = 0; draw < 10; ++draw) {
        const auto& offer = offers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(offers.size())))];
        if (!offer->is_offering) return offer;
    }
    return nullptr;
}

namespace {
// The host's product for a real-money price; none from 50 dollars on.
std::optional<int> ProductOfPrice(float dollars) {
    // Each bound belongs to the next product: 4.99 gives 12, 5 gives 13.
    if (dollars < 5) return 12;
    if (dollars < 10) return 13;
    if (dollars < 20) return 14;
    if (dollars < 50) return 15;
    return std::nullopt;
}
}  // namespace

// For a real-money price, true means only that the purchase was asked for; the rewards follow in
// GrantLtoPurchase.
bool GameData::BuyLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo) {
    if (const auto item = GetItemInfo(ltoInfo->price)) {
        if (ltoInfo->price_count > static_cast<float>(item->count)) return false;
        UpdateLtoInfo(ltoInfo);
        return true;
    }
    if (ltoInfo->price != ID_USD) return false;
    // A price that no product stands for cannot be bought; saying it was would leave the player waiting.
    const std::optional<int> product = ProductOfPrice(ltoInfo->price_count);
    if (!product) return false;
    // Stored before the host is called, because GrantLtoPurchase finds the offer by this key
    // alone.
    GameContext::Instance().SetKvPref<std::string>(PREF_PURCHASE_LTO_KEY, ltoInfo->key);
    if (services.purchase) services.purchase(*product);
    return true;
}

void GameData::UpdateLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo) {
    int points = 0;
    {
        const Batch paidAndGranted(*this);
        points = PayLtoInfo(ltoInfo);
    }
    GameContext& context = GameContext::Instance();
    context.st_vippoint(context.st_vippoint() + points);
}

int GameData::PayLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo) {
    ltoInfo->Offering(false);
    Update(ltoInfo);
    // A real-money price is charged by the host, so only a price in items is taken here.
    if (ltoInfo->price != ID_USD) UpdateItemInfo(ltoInfo->price, -static_cast<int>(ltoInfo->price_count), true);
    for (const auto& reward : GetRewardInfos(ltoInfo->key)) {
        UpdateItemInfo(reward->item_id, reward->item_count, false);
        // A weapon reward is equipped at once; of two for the same slot, the later row wins.
        if (reward->item_id.find("WeaponInfo") != std::string::npos) {
            if (const auto weapon = GetWeaponInfo(reward->item_id)) SetEquipedWeaponInfo(*weapon);
        }
    }
    return ltoInfo->vip_point;
}

// The range matches ProductOfPrice, but the number only admits the call: the stored key names the
// offer. That key is deleted before the rewards are given, so a repeated report of the same
// purchase finds no key and returns false.
bool GameData::GrantLtoPurchase(int productId) {
    if (productId < 12 || productId > 15) return false;
    GameContext& context = GameContext::Instance();
    const std::string key = context.GetKvPref<std::string>(PREF_PURCHASE_LTO_KEY);
    const auto offer = key.empty() ? nullptr : GetLtoInfoByKey(key);
    if (!offer) return false;
    engine::PlayerPrefs::DeleteKey(PREF_PURCHASE_LTO_KEY);
    UpdateLtoInfo(offer);
    return true;
}

std::vector<std::shared_ptr<WeaponInfo>> GameData::GetWeaponInfosByLtoKey(const std::string& key) {
    std::vector<std::shared_ptr<WeaponInfo>> weapons;
    for (const auto& reward : GetRewardInfos(key)) {
        // The lookup result goes in unchecked, so callers must test each entry for null, as
        // IsWeaponOwned does.
        if (reward->item_id.find("WeaponInfo") != std::string::npos) weapons.push_back(GetWeaponInfo(reward->item_id));
    }
    return weapons;
}

RecordList<RewardInfo> GameData::GetRewardInfos(const std::string& key) {
    RecordList<RewardInfo> rewards;
    for (const auto& reward : SelectAll<RewardInfo>()) {
        if (reward->key == key) rewards.push_back(reward);
    }
    return rewards;
}

RecordList<EventInfo> GameData::GetEventInfos(const FestivalInfo& festival) {
    RecordList<EventInfo> events;
    for (const std::string& id : Split(festival.event_ids, ',')) {
        if (auto event = Find(&EventInfo::ID, id)) events.push_back(std::move(event));
    }
    return events;
}

// Empty without a timer. A timer that is overdue but still present shows 00:00:00, and 90061
// seconds show as 1.01:01:01.
std::string LtoInfo::GetTimeStr() const {
    const auto left = GameData::Instance().Services().BgTimerSecondsLeft(TimerKey());
    return left ? TimeSpanText(std::max(0LL, static_cast<long long>(*left))) : std::string();
}
