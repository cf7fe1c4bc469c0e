/*
 * Works out weapon stats from base values, part upgrades and paint, and runs the timed part
 * upgrades, paints and offers that change them. WeaponInfoCalc fills a weapon's upgrade rows, sums
 * and paint, and the WeaponInfo getters read those, so it has to run before them and again after a
 * level or paint changes. Upgrade and FinishNow move levels through background timers keyed by the
 * upgrade row's ID. The Check methods compare the finished stats with a mission's recommendations
 * and name a part worth upgrading.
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
#include <optional>

// Weapons and paints.

RecordList<WeaponInfo>& GameData::GetWeaponInfos() {
    auto& weapons = SelectAll<WeaponInfo>();
    // Sorts the list that SelectAll hands out, not a copy, and returns that same list, so callers
    // must not change it or call this while looping over it.
    std::sort(weapons.begin(), weapons.end(),
              [](const auto& a, const auto& b) { return a->rating_init < b->rating_init; });
    return weapons;
}

// Builds a separate list of shared rows. Its order matters to GetEquipedWeaponInfo, which falls
// back on the first entry.
RecordList<WeaponInfo> GameData::GetWeaponInfos(int type) {
    RecordList<WeaponInfo> weapons;
    for (const auto& weapon : SelectAll<WeaponInfo>()) {
        if (weapon->type == type) weapons.push_back(weapon);
    }
    std::sort(weapons.begin(), weapons.end(),
              [](const auto& a, const auto& b) { return a->weapon_order < b->weapon_order; });
    return weapons;
}

std::shared_ptr<WeaponInfo> GameData::GetWeaponInfo(const std::string& id) {
    return Find(&WeaponInfo::ID, id);
}

// Owning a weapon means having an item row under the weapon's ID with a count above zero.
bool GameData::IsOwned(const WeaponInfo& weapon) {
    const auto item = GetItemInfo(weapon.ID);
    return item && item->count > 0;
}

std::string_view GameData::PrefKeyOfType(int type) {
    switch (type) {
        case WeaponInfo::TYPE_RODUZA: return GameContext::PLAYER_EQUIPED_RODUZA;
        case WeaponInfo::TYPE_ASSAULT: return GameContext::PLAYER_EQUIPED_ASSUALT;
        case WeaponInfo::TYPE_PISTOL: return GameContext::PLAYER_EQUIPED_PISTOL;
        // An empty key marks a type without an equipment slot; callers test for it before they
        // touch the preferences.
        default: return {};
    }
}

// The stored ID counts only if it names a weapon of this type. Otherwise the first by weapon_order
// is returned and also stored, without asking whether the player owns it. Null means that the type
// has no weapons.
std::shared_ptr<WeaponInfo> GameData::GetEquipedWeaponInfo(int type) {
    const auto weapons = GetWeaponInfos(type);
    const std::string_view key = PrefKeyOfType(type);
    GameContext& context = GameContext::Instance();
    const std::string equipped = key.empty() ? std::string() : context.GetKvPref<std::string>(std::string(key));
    for (const auto& weapon : weapons) {
        if (weapon->ID == equipped) return weapon;
    }
    if (weapons.empty()) return nullptr;
    if (!key.empty()) context.SetKvPref<std::string>(std::string(key), weapons.front()->ID);
    return weapons.front();
}

void GameData::SetEquipedWeaponInfo(const WeaponInfo& weapon) {
    const std::string_view key = PrefKeyOfType(weapon.type);
    if (!key.empty()) GameContext::Instance().SetKvPref<std::string>(std::string(key), weapon.ID);
}

std::shared_ptr<WeaponUpgrade> GameData::GetWeaponUpgrade(const std::string& id) {
    return Find(&WeaponUpgrade::ID, id);
}

// Rows come in table order, and the other methods use the position as the level, so the table must
// list each part's rows from the lowest level up.
RecordList<WeaponUpgrade> GameData::GetWeaponUpgrades(const std::string& weaponId, const std::string& partName) {
    RecordList<WeaponUpgrade> rows;
    for (const auto& row : SelectAll<WeaponUpgrade>()) {
        if (row->weapon_id == weaponId && row->type == partName) rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<WeaponUpgrade> GameData::GetWeaponUpgrade(const std::string& weaponId, const std::string& partName,
                                                          int level) {
    const auto rows = GetWeaponUpgrades(weaponId, partName);
    if (rows.empty()) return nullptr;
    // With five rows, level 7 gives row 4 and level -1 gives row 0. The empty test above has to
    // come first, since clamp needs an upper bound that is not below the lower one.
    return rows[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))];
}

namespace {
int Gain(const WeaponUpgrade& row, int stat) {
    // The position is the Stat value, so this order must follow the enum; WeaponInfoCalc,
    // GetCurrent and PaintInfo::Bonus list their values in the same order.
    const int gains[] = {row.damage, row.reload, row.zoom, row.stability, row.cart, row.rating};
    return gains[stat];
}
}  // namespace

// Maxima take the base and every row of every part, while upgraded takes only rows 0 up to and
// including the current level, without the base. With base damage 50 and one part with gains 0, 5
// and 10 at level 1, the maximum is 65 and upgraded is 5. Paint enters neither sum.
WeaponInfo& GameData::WeaponInfoCalc(WeaponInfo& weapon) {
    const int bases[] = {weapon.damage, weapon.reload, weapon.zoom, weapon.stability, weapon.cart, weapon.rating_init};
    // Starting from zero and the bases lets the method run repeatedly on one weapon without adding
    // the gains twice.
    for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) {
        weapon.upgraded[stat] = 0;
        weapon.maxima[stat] = bases[stat];
    }
    for (int part = 0; part < 4; ++part) {
        auto& rows = weapon.partUpgrades[part];
        rows = GetWeaponUpgrades(weapon.ID, WeaponInfo::kParts[part]);
        if (rows.empty()) continue;
        const int level =
            std::clamp(weapon.GetPartLevel(WeaponInfo::kParts[part]), 0, static_cast<int>(rows.size()) - 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (int stat = 0; stat < WeaponInfo::StatCount; ++stat) {
                weapon.maxima[stat] += Gain(*rows[i], stat);
                if (static_cast<int>(i) <= level) weapon.upgraded[stat] += Gain(*rows[i], stat);
            }
        }
    }
    weapon.paintInfo = GetPaintInfoByWeapon(weapon.ID);
    return weapon;
}

std::shared_ptr<PaintInfo> GameData::GetPaintInfoByWeapon(const std::string& weaponId) {
    for (const auto& paint : SelectAll<PaintInfo>()) {
        // Returns an installed paint even if its time or count has run out; GetCurrent tests that
        // when it adds the bonus.
        if (paint->weapon_id == weaponId && paint->install) return paint;
    }
    return nullptr;
}

std::shared_ptr<PaintInfo> GameData::GetPaintInfo(const std::string& id) {
    return Find(&PaintInfo::ID, id);
}

RecordList<PaintInfo> GameData::GetPaintInfos(const std::string& weaponId) {
    RecordList<PaintInfo> paints;
    for (const auto& paint : SelectAll<PaintInfo>()) {
        if (paint->weapon_id == weaponId) paints.push_back(paint);
    }
    return paints;
}

// One pass sets the chosen paint and clears the weapon's others, so at most one stays installed.
// Uninstall passes an empty ID to clear them all.
void GameData::InstallPaintInfo(const std::string& weaponId, const std::string& paintId) {
    for (const auto& paint : GetPaintInfos(weaponId)) {
        paint->install = paint->ID == paintId;
        Update(paint);
    }
}

// What weapons and paints compute themselves.

int WeaponInfo::PartIndex(const std::string& partName) {
    for (int part = 0; part < 4; ++part) {
        if (partName == kParts[part]) return part;
    }
    return -1;
}

int* WeaponInfo::PartLevelField(int part) {
    // Must stand in the order of kParts, because PartIndex supplies the position.
    int* levels[] = {&partMuzzleLevel, &partBodyLevel, &partScopeLevel, &partMagazineLevel};
    return part < 0 ? nullptr : levels[part];
}

const int* WeaponInfo::PartLevelField(int part) const {
    // The cast only lets both overloads share one table; the caller still gets a pointer to const.
    return const_cast<WeaponInfo*>(this)->PartLevelField(part);
}

// Levels count from zero, and an unknown part name also gives 0.
int WeaponInfo::GetPartLevel(const std::string& partName) const {
    const int* level = PartLevelField(PartIndex(partName));
    return level ? *level : 0;
}

// This is the number of rows, one more than the highest level, and it is 0 until WeaponInfoCalc
// has filled partUpgrades.
int WeaponInfo::GetPartMaxLevel(const std::string& partName) const {
    const int part = PartIndex(partName);
    return part < 0 ? 0 : static_cast<int>(partUpgrades[part].size());
}

std::shared_ptr<WeaponUpgrade> WeaponInfo::GetPartUpgrade(const std::string& partName) const {
    const int part = PartIndex(partName);
    if (part < 0 || partUpgrades[part].empty()) return nullptr;
    const auto& rows = partUpgrades[part];
    return rows[static_cast<std::size_t>(std::clamp(GetPartLevel(partName), 0, static_cast<int>(rows.size()) - 1))];
}

// At the top level the clamp gives the last row again, not null: with four rows and level 3, index
// 4 becomes 3. Null means an unknown part or one without rows, so use IsUpperLimit to learn
// whether a part is finished.
std::shared_ptr<WeaponUpgrade> WeaponInfo::GetWeaponUpgradeNext(const std::string& partName) const {
    const int part = PartIndex(partName);
    if (part < 0 || partUpgrades[part].empty()) return nullptr;
    const auto& rows = partUpgrades[part];
    return rows[static_cast<std::size_t>(std::clamp(GetPartLevel(partName) + 1, 0, static_cast<int>(rows.size()) - 1))];
}

std::string WeaponInfo::PartStr(const std::string& partName) const {
    // Shown counting from one: level 0 of five rows reads 1/5.
    return fmt::format("{}/{}", GetPartLevel(partName) + 1, GetPartMaxLevel(partName));
}

bool WeaponInfo::IsPartsMax() const {
    for (const char* part : kParts) {
        if (GetPartLevel(part) + 1 != GetPartMaxLevel(part)) return false;
    }
    return true;
}

bool WeaponInfo::IsUpperLimit(const std::string& partName) const {
    // A name that is no part, such as an empty one, asks about the whole weapon: all parts must be
    // at their limit. A part without rows counts as at its limit, since 0 is not below -1.
    if (PartIndex(partName) < 0) {
        for (const char* part : kParts) {
            if (GetPartLevel(part) < GetPartMaxLevel(part) - 1) return false;
        }
        return true;
    }
    return GetPartLevel(partName) >= GetPartMaxLevel(partName) - 1;
}

// Raises the level in memory only, so the caller has to store the row, as FinishNow does. The cap
// comes from the loaded rows, which WeaponInfoCalc must have filled: with four rows, level 3 stays
// 3.
int WeaponInfo::PartLevelUpgrade(const std::string& partName) {
    int* level = PartLevelField(PartIndex(partName));
    if (!level) return 0;
    *level = std::min(*level + 1, GetPartMaxLevel(partName) - 1);
    return *level;
}

// Paint is tested at each call, so a bonus ends with its timer without a new WeaponInfoCalc. Base
// 50, upgrades 5 and a paint bonus of 3 give 58; once the paint runs out, 55.
int WeaponInfo::GetCurrent(Stat stat) const {
    const int bases[] = {damage, reload, zoom, stability, cart, rating_init};
    const int bonus = paintInfo && paintInfo->IsAavailable() ? paintInfo->Bonus(stat) : 0;
    return bases[stat] + upgraded[stat] + bonus;
}

// This is the gain of the next row alone, not a new total; GetProgressNext adds it to the current
// value.
int WeaponInfo::GetNext(Stat stat, const std::string& partName) const {
    const auto next = GetWeaponUpgradeNext(partName);
    return next ? Gain(*next, stat) : 0;
}

namespace {
float BarMaximum(WeaponInfo::Stat stat) {
    GameContext& context = GameContext::Instance();
    switch (stat) {
        case WeaponInfo::Damage: return static_cast<float>(context.damage_max());
        case WeaponInfo::Reload: return static_cast<float>(context.reload_max());
        case WeaponInfo::Zoom: return static_cast<float>(context.zoom_max());
        case WeaponInfo::Stability: return static_cast<float>(context.stability_max());
        case WeaponInfo::Cart: return static_cast<float>(context.cart_max());
        default: return 1000.0f;
    }
}
}  // namespace

float WeaponInfo::GetProgress(Stat stat) const {
    // The ratio is not clamped, so a stat above the bar's maximum gives more than 1.
    return static_cast<float>(GetCurrent(stat)) / BarMaximum(stat);
}

float WeaponInfo::GetProgressNext(Stat stat, const std::string& partName) const {
    return (static_cast<float>(GetCurrent(stat)) + static_cast<float>(GetNext(stat, partName))) / BarMaximum(stat);
}

// A timer, if there is one, decides alone; the item count matters only without it, and a missing
// item row counts as empty.
bool PaintInfo::IsNeedRecharge() const {
    GameData& data = GameData::Instance();
    if (const auto left = data.Services().BgTimerSecondsLeft(ID)) return *left <= 0;
    const auto item = data.GetItemInfo(ID);
    return !item || item->count < 1;
}

// A paint with no time set gets no timer and is used up by count through Cost.
void PaintInfo::TriggerTime() const {
    if (time > 0) GameData::Instance().Services().AddOrUpdateBgTimer(ID, time, 0, 0, "");
}

void PaintInfo::Install() const {
    GameData::Instance().InstallPaintInfo(weapon_id, ID);
}
void PaintInfo::Uninstall() const {
    GameData::Instance().InstallPaintInfo(weapon_id, "");
}

void PaintInfo::Cost() const {
    GameData& data = GameData::Instance();
    const auto item = data.GetItemInfo(ID);
    // Stops at zero, so the stored count cannot go negative here.
    if (!item || item->count <= 0) return;
    item->count -= 1;
    data.Update(item);
}

namespace {
std::string PaintInfoText(const PaintInfo& paint, const char* suffix) {
    GameData& data = GameData::Instance();
    if (const auto left = data.Services().BgTimerSecondsLeft(paint.ID)) {
        const long long seconds = std::max(0LL, static_cast<long long>(*left));
        // Hours are not split into days: 90000 seconds read 25:00:00, where TimeSpanText would
        // give 1.01:00:00.
        return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    const auto item = data.GetItemInfo(paint.ID);
    return item ? std::to_string(item->count) + suffix : std::string();
}
}  // namespace

std::string PaintInfo::GetInfo() const {
    return PaintInfoText(*this, " MISSIONS LEFT");
}
std::string PaintInfo::GetInfoShort() const {
    return PaintInfoText(*this, " LEFT");
}

std::optional<PaintInfo::PartInfo> PaintInfo::GetPartInfo(int c) const {
    const std::vector<PartInfo> parts = {{damage, "UI/2_all_01.gunstyle_05"},
                                         {reload, "UI/2_all_01.gunstyle_03"},
                                         {zoom, "UI/2_all_01.gunstyle_02"},
                                         {stability, "UI/2_all_01.gunstyle_04"},
                                         {cart, "UI/2_all_01.gunstyle_01"}};
    return GetPartInfo(parts, c);
}

// Counts only positive values, starting from one. With damage 0, reload 5 and zoom 3, a c of 1
// gives reload, 2 gives zoom and 3 gives nothing, while 0 or less gives the first entry whatever
// its value.
std::optional<PaintInfo::PartInfo> PaintInfo::GetPartInfo(const std::vector<PartInfo>& partInfos, int c) {
    if (c <= 0) return partInfos.empty() ? std::nullopt : std::optional<PartInfo>(partInfos.front());
    int counted = 0;
    for (const PartInfo& part : partInfos) {
        if (part.value > 0 && ++counted == c) return part;
    }
    return std::nullopt;
}

bool PaintInfo::IsAavailable() const {
    GameData& data = GameData::Instance();
    // Asked before recharge, so a timer that has run out but is still present makes even a
    // rechargeable paint unavailable.
    if (const auto left = data.Services().BgTimerSecondsLeft(ID)) return *left > 0;
    if (recharge) return true;
    const auto item = data.GetItemInfo(ID);
    return item && item->count > 0;
}

int PaintInfo::Bonus(WeaponInfo::Stat stat) const {
    const int bonuses[] = {damage, reload, zoom, stability, cart, rating_init};
    return bonuses[stat];
}

// Runs once per object and starts the timer again for an offer stored as running whose timer is
// missing. If GetOfferingLtoInfos has cleared the flag first, nothing is restarted.
void LtoInfo::Init() {
    if (inited) return;
    inited = true;
    if (!is_offering) return;
    if (!GameData::Instance().Services().HasBgTimer(TimerKey())) Offering(true);
}

void LtoInfo::Offering(bool offering) {
    GameData& data = GameData::Instance();
    is_offering = offering;
    if (type != TYPE_ONCE) {
        if (offering) {
            data.Services().AddOrUpdateBgTimer(TimerKey(), time, 0, 0, trigger);
        } else {
            data.Services().RemoveBgTimer(TimerKey());
        }
    }
    // Update takes a shared pointer, so the row to store is looked up by key.
    data.Update(data.GetLtoInfoByKey(key));
}

bool LtoInfo::IsWeaponOwned() const {
    GameData& data = GameData::Instance();
    const auto weapons = data.GetWeaponInfosByLtoKey(key);
    // An offer without weapons must not count as owned; all_of would say true for an empty list,
    // and GetOfferingLtoInfos would then hide the offer.
    if (weapons.empty()) return false;
    return std::all_of(weapons.begin(), weapons.end(), [&data](const auto& w) { return w && data.IsOwned(*w); });
}

// Timed part upgrades.

int WeaponUpgrade::GetCd() const {
    const auto vip = GameData::Instance().GetCurrentVipInfo();
    // The VIP factor shortens the time and the fraction is cut: 600 at a factor of 0.5 gives 300.
    return static_cast<int>(static_cast<float>(time) * (vip ? vip->upgrade_cooldown : 1.0f));
}

bool WeaponUpgrade::IsUpgrading() const {
    const auto left = GameData::Instance().Services().BgTimerSecondsLeft(ID);
    return left && *left > 0;
}

// Under three minutes is free; beyond that a quadratic in the minutes is cut to a whole number.
// Ten minutes: 4.315 - 0.27 - 0.0397 = 4.0053, so 4. The steps stay in single precision, and
// regrouping them could change a result close to a whole number.
int WeaponUpgrade::CdPriceOfMinutes(int minutes) {
    if (minutes < 3) return 0;
    const float m = static_cast<float>(minutes);
    const float a = m * 0.4315f;
    const float b = m * -0.0027f;
    float sum = a + b * m;
    sum = sum + -0.0397f;
    return static_cast<int>(sum);
}

int WeaponUpgrade::GetCdPrice() const {
    const auto left = GameData::Instance().Services().BgTimerSecondsLeft(ID);
    if (!left) return 0;
    // Started minutes are dropped: 179 seconds count as 2 minutes and cost nothing.
    return CdPriceOfMinutes(static_cast<int>(*left / 60.0));
}

// The timer runs under the ID of the row being upgraded to, so it must be looked up before the
// level rises.
bool WeaponInfo::IsUpgrading(const std::string& partName) const {
    const auto next = GetWeaponUpgradeNext(partName);
    return next && next->IsUpgrading();
}

int WeaponInfo::GetPartLevelUpgradeTime(const std::string& partName) const {
    const auto next = GetWeaponUpgradeNext(partName);
    return next ? next->GetCd() : 0;
}

// Starts the timed upgrade, or, when one is already running for this part, pays gold to finish it.
// True means that either happened; false leaves price and level untouched.
bool WeaponInfo::Upgrade(const std::string& partName) {
    if (IsUpgrading(partName)) return FinishNow(partName);
    const auto next = GetWeaponUpgradeNext(partName);
    if (!next) return false;
    GameData& data = GameData::Instance();
    // A timer that is due but not yet taken in has been paid for: the level follows at the next timer check.
    if (data.Services().BgTimerSecondsLeft(next->ID)) return false;
    const auto currency = data.GetItemInfo(next->price_type);
    // Tested before the timer starts, because nothing after that point turns the upgrade back.
    if (!currency || currency->count < next->price) return false;
    // The timer first: the two are kept in different files, and a crash between them must not take the price
    // without the upgrade.
    data.Services().AddOrUpdateBgTimer(next->ID, 0, 0, next->GetCd(), partName);
    data.UpdateItemInfo(next->price_type, -next->price, true);
    GameContext& context = GameContext::Instance();
    context.st_weapon_upgrade(context.st_weapon_upgrade() + 1);
    return true;
}

bool WeaponInfo::FinishNow(const std::string& partName) {
    // Kept from before the level goes up: asked for again afterwards, the next row could be
    // another one, and the timer removed at the end would be the wrong one.
    const auto next = GetWeaponUpgradeNext(partName);
    if (!next || !next->IsUpgrading()) return false;
    GameData& data = GameData::Instance();
    const int price = next->GetCdPrice();
    const auto gold = data.GetItemInfo(WeaponUpgrade::GetCdPriceType());
    if (!gold || gold->count < price) return false;
    {
        // Keeps the payment and the raised level in one batch, and the inner block closes it
        // before the timer is removed.
        const GameData::Batch paidAndRaised(data);
        data.UpdateItemInfo(WeaponUpgrade::GetCdPriceType(), -price, true);
        PartLevelUpgrade(partName);
        data.Update(data.GetWeaponInfo(ID));
    }
    // A crash before the timer goes leaves it to fall due later, when it finds the level already raised.
    data.Services().RemoveBgTimer(next->ID);
    return true;
}

bool GameData::IsSale(int weaponType) {
    for (const auto& weapon : GetWeaponInfos()) {
        // IsLto calls Init, so this question can start an offer's timer.
        if (weapon->type == weaponType && weapon->IsLto()) return true;
    }
    return false;
}

RecordList<WeaponInfo> GameData::GetWeaponInfos(const FestivalInfo& festival) {
    RecordList<WeaponInfo> weapons;
    auto add = [&weapons](const std::shared_ptr<WeaponInfo>& weapon) {
        // Comparing pointers is enough to drop duplicates, because the lookups hand out shared
        // rows. Event rewards come first, then the weapons of the offers.
        if (weapon && std::find(weapons.begin(), weapons.end(), weapon) == weapons.end()) weapons.push_back(weapon);
    };
    for (const auto& event : GetEventInfos(festival)) {
        if (event->reward_id.find("WeaponInfo") != std::string::npos) add(GetWeaponInfo(event->reward_id));
    }
    for (const auto& offer : GetLtoInfos(festival)) {
        for (const auto& weapon : GetWeaponInfosByLtoKey(offer->key)) add(weapon);
    }
    return weapons;
}

bool WeaponInfo::IsLto() const {
    // A weapon's own offer is the one whose key equals the weapon's ID.
    const auto offer = GameData::Instance().GetLtoInfoByKey(ID);
    if (!offer) return false;
    offer->Init();
    return offer->is_offering;
}

bool WeaponInfo::IsEquiped() const {
    GameData& data = GameData::Instance();
    // Needed because GetEquipedWeaponInfo may store a default weapon that the player does not own.
    if (!data.IsOwned(*this)) return false;
    GameContext& context = GameContext::Instance();
    for (const std::string_view key : {GameContext::PLAYER_EQUIPED_RODUZA, GameContext::PLAYER_EQUIPED_ASSUALT,
                                       GameContext::PLAYER_EQUIPED_PISTOL}) {
        if (context.GetKvPref<std::string>(std::string(key)) == ID) return true;
    }
    return false;
}

// A VIP of 0 or less asks for nothing; a VIP of 2 shuts out index 1 and admits index 2.
bool WeaponInfo::IsVIPInavailable() const {
    return VIP >= 1 && GameData::Instance().GetCurrentVipInfoIndex() < VIP;
}

namespace {
// The stat that a recommendation key names.
std::optional<WeaponInfo::Stat> StatOfKey(const std::string& key) {
    if (key == MissionInfo::KEY_DAMAGE) return WeaponInfo::Damage;
    if (key == MissionInfo::KEY_RELOAD) return WeaponInfo::Reload;
    if (key == MissionInfo::KEY_ZOOM) return WeaponInfo::Zoom;
    if (key == MissionInfo::KEY_STABILITY) return WeaponInfo::Stability;
    if (key == MissionInfo::KEY_CART) return WeaponInfo::Cart;
    return std::nullopt;
}
}  // namespace

// Takes the first part in kParts order with a positive gain, not the one with the largest.
std::string WeaponInfo::Check(const std::function<int(const std::string& partName)>& gain) {
    if (!gain) return {};
    for (const char* part : kParts) {
        if (gain(part) > 0) return part;
    }
    return {};
}

std::string WeaponInfo::GetNextPart(const std::string& key) const {
    const auto stat = StatOfKey(key);
    if (!stat) return {};
    return Check([this, stat](const std::string& part) { return GetNext(*stat, part); });
}

std::string WeaponInfo::Check(const std::pair<std::string, int>& recommendation) const {
    const auto stat = StatOfKey(recommendation.first);
    return stat && GetCurrent(*stat) < recommendation.second ? GetNextPart(recommendation.first) : std::string();
}

// Red means far below the recommendation: for a zoom of 60, 51 or less. TYPE_RODUZA damage uses a
// ratio instead, so with 130 recommended, 90 is red and 110 is not. The result is also empty when
// no part's next row raises the stat.
std::string WeaponInfo::CheckRed(const std::string& key, int value) const {
    const auto stat = StatOfKey(key);
    if (!stat) return {};
    const int current = GetCurrent(*stat);
    bool red = false;
    switch (*stat) {
        case Damage:
            red = type == TYPE_RODUZA ? static_cast<float>(value) / 1.3f > static_cast<float>(current)
                                      : current <= value - 3;
            break;
        case Reload: red = current <= value - 4; break;
        case Zoom: red = current <= value - 9; break;
        case Stability: red = current <= value - 5; break;
        default: red = current <= value - 3; break;
    }
    return red ? GetNextPart(key) : std::string();
}

// Yellow means just short: for a zoom of 60, 52 to 59. For TYPE_RODUZA damage with 130
// recommended, 110 is yellow, lying between 130 / 1.3 and 130.
std::string WeaponInfo::CheckYellow(const std::string& key, int value) const {
    const auto stat = StatOfKey(key);
    if (!stat) return {};
    const int current = GetCurrent(*stat);
    bool yellow = false;
    switch (*stat) {
        case Damage:
            yellow = type == TYPE_RODUZA
                         ? current < value && static_cast<float>(value) / 1.3f < static_cast<float>(current)
                         : value - 2 <= current && current < value;
            break;
        case Zoom: yellow = value - 8 <= current && current < value; break;
        case Stability: yellow = value - 4 <= current && current < value; break;
        default: yellow = value - 2 <= current && current < value; break;
    }
    return yellow ? GetNextPart(key) : std::string();
}

// Goes from the last recommendation to the first, and looks for any red before the first yellow,
// so a red early entry beats a yellow later one. checkType becomes 2 for red, 1 for yellow and 0
// with an empty result.
std::string WeaponInfo::Check(const std::vector<std::pair<std::string, int>>& recommendations, int& checkType) const {
    for (auto it = recommendations.rbegin(); it != recommendations.rend(); ++it) {
        if (std::string part = CheckRed(it->first, it->second); !part.empty()) {
            checkType = 2;
            return part;
        }
    }
    for (auto it = recommendations.rbegin(); it != recommendations.rend(); ++it) {
        if (std::string part = CheckYellow(it->first, it->second); !part.empty()) {
            checkType = 1;
            return part;
        }
    }
    checkType = 0;
    return {};
}

std::string WeaponUpgrade::GetCdPriceStr() const {
    const int price = GetCdPrice();
    return price < 1 ? "FREE" : std::to_string(price);
}

std::string WeaponUpgrade::GetTimeStr() const {
    return "INSTALL TIME:" + TimeSpanText(GetCd());
}

std::string WeaponUpgrade::GetTimeLeftStr() const {
    // A timer that is due but still present shows 00:00:00; without a timer only the label is
    // returned.
    const auto left = GameData::Instance().Services().BgTimerSecondsLeft(ID);
    if (!left) return "TIME LEFT:";
    return "TIME LEFT:  " + TimeSpanText(std::max(0LL, static_cast<long long>(*left)));
}
