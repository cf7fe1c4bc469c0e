#pragma once

// The record classes of the game database, one per table and named after it. Public fields are the columns,
// in table order; members without a column are marked `NotStored` or are not described. Rows are equal when
// their keys are. Each class describes its columns in its `Reflect`.

#include "data/orm/ColumnAttribute.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

class GameContextBoolExpression;
class ItemInfo;

/// The database's own key-value rows; "version" holds the installed content version.
class DbInfo {
public:
    std::string key;
    std::string value;

    bool operator==(const DbInfo& other) const { return key == other.key; }
    static void Reflect(engine::TypeBuilder<DbInfo>& type);
};

/// A grant made for a cause that is kept in the other file (a purchase the host reported, a background timer
/// that fell due): written in the same transaction as the grant, so that a cause which comes back after a crash
/// finds its grant made. `token` tells one cause of the kind from the next; `value` is what the grant left for
/// the steps that follow it in the other file.
class GrantRecord {
public:
    std::string key;
    std::string token;
    int value = 0;

    bool operator==(const GrantRecord& other) const { return key == other.key; }
    static void Reflect(engine::TypeBuilder<GrantRecord>& type);
};

/// One VIP level, reached at `vip_point` VIP points.
class VipInfo {
public:
    std::string ID;
    std::string name;
    std::string description;
    float mission_extra = 0;
    std::string daily_extra_id;
    int daily_extra_count = 0;
    std::string daily_extra_icon;
    float upgrade_cooldown = 0;
    float diamond_extra = 0;
    float slowmotion_extra = 0;
    int vip_point = 0;
    std::string condition;

    bool operator==(const VipInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<VipInfo>& type);
};

class WeaponUpgrade;
class PaintInfo;

/// A weapon's built-in stats and the player's part levels. The stats with upgrades and paint are computed by
/// `GameData::WeaponInfoCalc`, which callers run before they read them and after a level or the paint changed.
class WeaponInfo {
public:
    static constexpr int TYPE_RODUZA = 1;
    static constexpr int TYPE_ASSAULT = 2;
    static constexpr int TYPE_ASSUALT = 2;
    static constexpr int TYPE_PISTOL = 3;
    static constexpr const char* PART_MUZZLE = "muzzle";
    static constexpr const char* PART_BODY = "body";
    static constexpr const char* PART_SCOPE = "scope";
    static constexpr const char* PART_MAGAZINE = "magazine";
    /// The four parts in the order in which they are always visited.
    static constexpr const char* kParts[4] = {PART_MUZZLE, PART_BODY, PART_SCOPE, PART_MAGAZINE};
    /// The six stats.
    enum Stat { Damage, Reload, Zoom, Stability, Cart, Rating, StatCount };

    std::string ID;
    std::string name;
    int weapon_order = 0;
    bool isNewUnlock = false;
    int type = 0;
    int VIP = 0;
    int rating_init = 0;
    int damage = 0;
    int reload = 0;
    int zoom = 0;
    int stability = 0;
    int cart = 0;
    float fire_rate = 0;
    std::string model_id;
    std::string camera_id;
    std::string icon_id;
    std::string fire_id1;
    std::string fire_id2;
    std::string download_url;
    int partMuzzleLevel = 0;
    int partBodyLevel = 0;
    int partScopeLevel = 0;
    int partMagazineLevel = 0;

    // Set when the game data is prepared: the weapon's content bundle and its parts' bundles.
    std::string asName;
    std::vector<std::string> partAsNames;
    std::vector<std::string> downloaders;  // The downloads this weapon started.

    /// Every bundle the weapon needs is on the device; always on a device that plays with packaged models.
    bool IsDownloaded() const;
    bool IsDownloading() const;
    float GetDownloadProgress() const;
    void Download();
    void Download(const std::string& name);
    /// True once, when every download this weapon started has completed.
    bool IsAllDownloaderCompleted();

    /// Where a model comes from: a packaged resource, or a model inside a downloaded bundle ("r://" paths).
    struct ModelSource {
        std::string path;
        bool fromBundle = false;
        bool placeholder = false;  // The black stand-in shown while the weapon's bundle is missing.
    };
    /// The model to load for the weapon.
    ModelSource GetModelSource() const;
    /// The packaged model to load when the bundle gave no gun; empty for a model of no known kind.
    std::string GetFallbackModelPath() const;
    /// The model of a part; none while the part's bundle is registered but not on the device.
    std::optional<ModelSource> GetPartModelSource(const std::string& partPath) const;

    // Computed by `GameData::WeaponInfoCalc`.
    int upgraded[StatCount] = {};
    int maxima[StatCount] = {};
    std::vector<std::shared_ptr<WeaponUpgrade>> partUpgrades[4];
    std::shared_ptr<PaintInfo> paintInfo;

    /// The stat's base, plus its upgrades, plus the paint's bonus while the paint is available.
    int GetCurrent(Stat stat) const;
    /// The stat's gain at the part's next level.
    int GetNext(Stat stat, const std::string& partName) const;
    /// The stat's bar fill now, and after the part's next level; not clamped.
    float GetProgress(Stat stat) const;
    float GetProgressNext(Stat stat, const std::string& partName) const;
    int GetDamageCurrent() const { return GetCurrent(Damage); }
    int GetReloadCurrent() const { return GetCurrent(Reload); }
    int GetZoomCurrent() const { return GetCurrent(Zoom); }
    int GetStabilityCurrent() const { return GetCurrent(Stability); }
    int GetCartCurrent() const { return GetCurrent(Cart); }
    int GetRatingCurrent() const { return GetCurrent(Rating); }
    // The next gain, bar fill and bar fill after the next level of each stat by name.
#define RODUZA_WEAPON_STAT(Name)                                                               \
    int Get##Name##Next(const std::string& partName) const { return GetNext(Name, partName); } \
    float Get##Name##Progress() const { return GetProgress(Name); }                            \
    float Get##Name##ProgressNext(const std::string& partName) const { return GetProgressNext(Name, partName); }
    RODUZA_WEAPON_STAT(Damage)
    RODUZA_WEAPON_STAT(Reload)
    RODUZA_WEAPON_STAT(Zoom)
    RODUZA_WEAPON_STAT(Stability)
    RODUZA_WEAPON_STAT(Cart)
    RODUZA_WEAPON_STAT(Rating)
#undef RODUZA_WEAPON_STAT

    int GetPartLevel(const std::string& partName) const;
    int GetPartLevelWithoutUpgrading(const std::string& partName) const { return GetPartLevel(partName); }
    int GetPartMaxLevel(const std::string& partName) const;
    /// The part's row at its level, or at the level after it (the last row at the top).
    std::shared_ptr<WeaponUpgrade> GetPartUpgrade(const std::string& partName) const;
    std::shared_ptr<WeaponUpgrade> GetWeaponUpgradeNext(const std::string& partName) const;
    std::shared_ptr<WeaponUpgrade> GetMuzzleUpgrade() const { return GetPartUpgrade(PART_MUZZLE); }
    std::shared_ptr<WeaponUpgrade> GetBodyUpgrade() const { return GetPartUpgrade(PART_BODY); }
    std::shared_ptr<WeaponUpgrade> GetScopeUpgrade() const { return GetPartUpgrade(PART_SCOPE); }
    std::shared_ptr<WeaponUpgrade> GetMagazineUpgrade() const { return GetPartUpgrade(PART_MAGAZINE); }
    /// "3/6": the level counted from 1, and the part's row count.
    std::string PartStr(const std::string& partName) const;
    std::string PartMuzzleStr() const { return PartStr(PART_MUZZLE); }
    std::string PartBodyStr() const { return PartStr(PART_BODY); }
    std::string PartScopeStr() const { return PartStr(PART_SCOPE); }
    std::string PartMagazineStr() const { return PartStr(PART_MAGAZINE); }
    bool IsPartsMax() const;
    bool IsUpperLimit(const std::string& partName) const;
    /// Raises the part's level by one up to its top and returns it; 0 for a name that is no part. The row is
    /// not written.
    int PartLevelUpgrade(const std::string& partName);

    /// Pays for and starts the part's next level, or finishes a running one at once. False when the player
    /// cannot pay, and when the last upgrade of the part is due but not yet taken in: it is paid for already.
    bool Upgrade(const std::string& partName);
    /// An offer keyed by the weapon runs.
    bool IsLto() const;
    /// Owned, and the equipped weapon of any type.
    bool IsEquiped() const;
    bool IsVIP() const { return VIP > 0; }
    /// Needs a VIP level the player has not reached.
    bool IsVIPInavailable() const;
    /// The first part whose next level raises the recommended stat, whatever its value now; empty for a key
    /// that names no stat.
    std::string GetNextPart(const std::string& key) const;
    /// The part to upgrade when the stat is far below the recommendation (red) or a little below (yellow).
    std::string CheckRed(const std::string& key, int value) const;
    std::string CheckYellow(const std::string& key, int value) const;
    /// The hint of a mission: the part to upgrade and 2 red, 1 yellow or 0 none.
    std::string Check(const std::vector<std::pair<std::string, int>>& recommendations, int& checkType) const;
    /// The part to upgrade when the stat is below the recommendation at all; else empty.
    std::string Check(const std::pair<std::string, int>& recommendation) const;
    /// The first part whose next level gains something by `gain` (one stat's next gain by part); empty without
    /// a function.
    static std::string Check(const std::function<int(const std::string& partName)>& gain);
    bool IsUpgrading(const std::string& partName) const;
    /// Ends the running upgrade of the part for gold; false when none runs or the gold does not reach.
    bool FinishNow(const std::string& partName);
    int GetPartLevelUpgradeTime(const std::string& partName) const;

    bool operator==(const WeaponInfo& other) const { return ID == other.ID; }

private:
    static int PartIndex(const std::string& partName);
    int* PartLevelField(int part);
    const int* PartLevelField(int part) const;

public:
    static void Reflect(engine::TypeBuilder<WeaponInfo>& type);
};

/// One level of one part of a weapon: its price, duration, gains and part model.
class WeaponUpgrade {
public:
    std::string ID;
    std::string weapon_id;
    std::string type;
    int part = 0;
    std::string price_type;
    int price = 0;
    int time = 0;
    int damage = 0;
    int reload = 0;
    int zoom = 0;
    int stability = 0;
    int cart = 0;
    int rating = 0;
    std::string accessory;
    int cd = 0;
    std::string cd_price_type;
    int cd_price = 0;

    /// The duration in seconds with the VIP factor, fraction dropped.
    int GetCd() const;
    /// Its timer runs and is not yet due.
    bool IsUpgrading() const;
    static constexpr const char* GetCdPriceType() { return "item02"; }
    /// The gold that finishes the upgrade now, by the whole minutes left.
    int GetCdPrice() const;
    /// "FREE" below 1 gold, else the price.
    std::string GetCdPriceStr() const;
    /// "INSTALL TIME:00:04:00".
    std::string GetTimeStr() const;
    /// "TIME LEFT:  00:03:10", or "TIME LEFT:" without a timer.
    std::string GetTimeLeftStr() const;
    static int CdPriceOfMinutes(int minutes);

    bool operator==(const WeaponUpgrade& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<WeaponUpgrade>& type);
};

/// A paint skin of a weapon with its bonuses.
class PaintInfo {
public:
    std::string ID;
    std::string weapon_id;
    int paint_order = 0;
    std::string res_id;
    std::string accessory;
    int rating_init = 0;
    int damage = 0;
    int reload = 0;
    int zoom = 0;
    int stability = 0;
    int cart = 0;
    int time = 0;
    int time_left = 0;
    bool install = false;
    bool recharge = false;

    /// One stat bonus of the paint and its icon.
    struct PartInfo {
        int value = 0;
        std::string icon;
    };

    /// Whether the paint's bonuses apply now: while its timer runs, or without one while it refills itself or
    /// has uses left.
    bool IsAavailable() const;
    /// Used up, or its time has run out.
    bool IsNeedRecharge() const;
    /// Starts or restarts the timer of a timed paint.
    void TriggerTime() const;
    void Install() const;
    void Uninstall() const;
    /// Uses up one mission of the paint.
    void Cost() const;
    std::string GetInfo() const;
    std::string GetInfoShort() const;
    static std::string GetInfoShort2() { return "5 MISSIONS"; }
    /// The c-th bonus above 0 (from 1), or none.
    std::optional<PartInfo> GetPartInfo(int c) const;
    static std::optional<PartInfo> GetPartInfo(const std::vector<PartInfo>& partInfos, int c);
    /// The bonus of a stat.
    int Bonus(WeaponInfo::Stat stat) const;

    bool operator==(const PaintInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<PaintInfo>& type);
};

/// The model parts that dress a spawned person; an empty part is none.
class CharacterInfo {
public:
    std::string ID;
    std::string hat;
    std::string clothes_in;
    std::string clothes_out;
    std::string pants_in;
    std::string pants_out;
    std::string shoes;
    std::string beard;
    std::string hair;
    std::string hand;
    std::string head;
    std::string accessory;
    std::string item;
    std::string prop;

    bool operator==(const CharacterInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<CharacterInfo>& type);
};

/// What unlocks a mission type or a mission group.
class MissionUnlock {
public:
    std::string mission_type;
    std::string unlock_condition;
    std::string lock_describe;

    bool operator==(const MissionUnlock& other) const { return mission_type == other.mission_type; }
    static void Reflect(engine::TypeBuilder<MissionUnlock>& type);
};

/// A region of missions and the content bundles it needs.
class MissionGroup {
public:
    std::string ID;
    std::string group_title;
    std::string group_info;
    std::string group_icon;
    std::string group_size;
    int mission_group = 0;
    std::string download_urls;

    bool operator==(const MissionGroup& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<MissionGroup>& type);
};

/// An offer or hint shown after progress.
class GuideInfo {
public:
    static constexpr int TYPE_PACK_RED = 0;
    static constexpr int TYPE_PACK_MISSION = 1;
    static constexpr int TYPE_PACK_GC = 2;
    static constexpr int TYPE_PACK_WEAPON = 3;
    static constexpr int TYPE_PACK_ONETIMEOFFER = 4;
    static constexpr int TYPE_REUSE_RED = 0;
    static constexpr int TYPE_REUSE_ONCE = 1;
    static constexpr int TYPE_REUSE_DAILY = 2;
    static constexpr int TYPE_REUSE_DAILY_ONCE = 3;

    std::string id;
    std::string title;
    int pack_type = 0;
    int reuse_type = 0;
    std::string ui_page;
    std::string describe;
    std::string btn_action;
    std::string condition;
    std::string icon;
    std::string btn_txt;
    bool isDone = false;

    bool operator==(const GuideInfo& other) const { return id == other.id; }
    static void Reflect(engine::TypeBuilder<GuideInfo>& type);
};

/// One mission: its content, limits, rewards and end conditions, and the player's lock and completion.
class MissionInfo {
public:
    static constexpr int TYPE_RODUZA = 1;
    static constexpr int TYPE_ASSAULT = 2;
    static constexpr int TYPE_PISTOL = 3;
    static constexpr int TYPE_DAILY = 4;
    static constexpr int TYPE_BLACKOPS = 5;
    static constexpr int TYPE_EVENT = 6;
    static constexpr int GROUP_DAILY = 999;
    static constexpr int GROUP_EASTER = 1000;
    static constexpr const char* KEY_DAMAGE = "KEY_DAMAGE";
    static constexpr const char* KEY_RELOAD = "KEY_RELOAD";
    static constexpr const char* KEY_ZOOM = "KEY_ZOOM";
    static constexpr const char* KEY_STABILITY = "KEY_STABILITY";
    static constexpr const char* KEY_CART = "KEY_CART";

    /// A recommended stat or power-up and its value.
    struct RecommendInfo {
        std::string key;
        int value = 0;
        bool operator==(const RecommendInfo&) const = default;
    };

    std::string ID;
    int mission_order = 0;
    bool is_locked = false;
    int mission_group = 0;
    std::string mission_code;
    std::string name;
    std::string description;
    std::string description_fail;
    int energy_cost = 0;
    float time = 0;
    int weapon_type = 0;
    int damage_lmt = 0;
    int reload_lmt = 0;
    int zoom_lmt = 0;
    int stability_lmt = 0;
    int cart_lmt = 0;
    std::string powerup_lmt;
    std::string reward_type;
    int reward_num = 0;
    int exp = 0;
    std::string win_trigger;
    std::string lose_trigger;
    std::string tasks;
    int type = 0;
    std::string mission_blocks;
    std::string mission_lightmap;
    bool is_done = false;

    // Set when the game data is prepared, for missions of a region.
    std::shared_ptr<MissionGroup> missionGroup;
    std::vector<std::string> asNames;
    // The downloads this mission started, and whether one runs.
    std::vector<std::string> downloaders;
    bool downloading = false;

    /// The mission's content is on the device: its region's bundles, or the daily weapon's for the daily
    /// mission; the Easter missions need none.
    bool IsDownloaded() const;
    bool IsDownloading() const;
    float GetDownloadProgress() const;
    /// Starts the downloads of the content that is missing.
    void Download();
    /// True once, when every download this mission started has completed.
    bool IsAllDownloaderCompleted();

    /// The stats, then the power-up, recommended for the mission; those of 0 are left out.
    std::vector<RecommendInfo> GetRecommendInfos() const;
    static void NewRecommendInfo(std::string key, int value, std::vector<RecommendInfo>& recommendInfos);
    /// The recommendations as a weapon's `Check` takes them.
    static std::vector<std::pair<std::string, int>> RecommendPairs(const std::vector<RecommendInfo>& recommendInfos);

    bool operator==(const MissionInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<MissionInfo>& type);
};

/// The hit points, attack and rage of a spawned person.
class PropertyInfo {
public:
    std::string ID;
    int hp = 0;
    int attack = 0;
    float rage = 0;

    int currentHp = 0;  // The spawned person's remaining hit points.

    bool operator==(const PropertyInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<PropertyInfo>& type);
};

/// A daily goal measured as the growth of a statistic since the challenge started.
class DailyChallengeInfo {
public:
    std::string id;
    int group_id = 0;
    std::string name;
    std::string description;
    std::string icon;
    std::string target_key;
    int target_value = 0;
    std::string target_type;
    std::string reward_id;
    int reward_count = 0;
    int init_value = 0;
    bool is_rewarded = false;

    void Init() {}
    /// Starts over from the statistic's value now.
    void Reset();
    bool IsDone() const;

    bool operator==(const DailyChallengeInfo& other) const { return id == other.id; }
    static void Reflect(engine::TypeBuilder<DailyChallengeInfo>& type);
};

/// Every countable thing the player holds: currencies, energy, power-ups, experience, weapons and paints.
class ItemInfo {
public:
    std::string ID;
    std::string name;
    std::string icon;
    int count = 0;
    int count_limit = 0;
    std::string tips;
    std::string price;
    int price_count = 0;
    std::string price2;
    int price2_count = 0;

    std::string GetCountStr() const { return GetStr(count); }
    /// The count as shown: 999, then 1.00K from 1000 on.
    static std::string GetStr(int count);

    bool operator==(const ItemInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<ItemInfo>& type);
};

/// A lifetime goal written as a condition.
class AchievementInfo {
public:
    std::string id;
    std::string group_id;
    std::string name;
    std::string description;
    std::string condition;
    std::string reward_id;
    int reward_count = 0;
    bool isComplete = false;
    bool is_rewarded = false;

    GameContextBoolExpression* expression = nullptr;  // Shared, and kept for the run.

    /// Binds the row to its condition; a condition that does not parse leaves it unbound.
    void Init();
    bool IsDone() const;

    bool operator==(const AchievementInfo& other) const { return id == other.id; }
    static void Reflect(engine::TypeBuilder<AchievementInfo>& type);
};

/// A limited-time offer.
class LtoInfo {
public:
    static constexpr int TYPE_MISSION = 1;
    static constexpr int TYPE_48H = 2;
    static constexpr int TYPE_DAILY = 3;
    static constexpr int TYPE_WEAPON = 4;
    static constexpr int TYPE_ONCE = 5;
    static constexpr const char* TRIGGER_48H = "48H";

    std::string key;
    std::string name;
    std::string description;
    int time = 0;
    int type = 0;
    std::string price;
    float price_count = 0;
    std::string discount;
    int vip_point = 0;
    std::string trigger;
    std::string icon;
    bool is_offering = false;

    bool inited = false;  // `Init` has run in this process.

    /// The name of the offer's background timer.
    std::string TimerKey() const { return "TIMER_LTO_" + key; }
    /// Once per run: an offer stored as running whose timer was lost is started afresh.
    void Init();
    /// Starts or ends the offer, with its timer unless it runs once, and writes the row.
    void Offering(bool offering);
    /// The player owns every weapon of the offer; false for an offer of no weapon.
    bool IsWeaponOwned() const;
    /// The time the offer has left, "05:07:09"; empty without a timer.
    std::string GetTimeStr() const;

    bool operator==(const LtoInfo& other) const { return key == other.key; }
    static void Reflect(engine::TypeBuilder<LtoInfo>& type);
};

/// A festival that groups events and offer packages.
class FestivalInfo {
public:
    std::string ID;
    std::string name;
    std::string description;
    std::string icon1;
    std::string icon2;
    std::string event_ids;
    std::string package_ids;

    /// Until the end of its last event at `now`: "05:07:09" under a day (with a minus sign when over), else
    /// "3 DAYS LEFT".
    std::string GetTimeStr(std::chrono::system_clock::time_point now) const;
    std::string GetTimeStr() const { return GetTimeStr(std::chrono::system_clock::now()); }

    bool operator==(const FestivalInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<FestivalInfo>& type);
};

/// An event with a start, a duration, a completion condition and a reward.
class EventInfo {
public:
    std::string ID;
    std::string name;
    std::string description;
    std::string icon;
    int event_type = 0;
    std::string event_group;
    std::string event_params;
    std::string time_start;
    int time = 0;
    std::string condition;
    std::string reward_id;
    int reward_count = 0;

    GameContextBoolExpression* gcbe = nullptr;  // The parsed condition, made on first need.

    using Clock = std::chrono::system_clock;
    /// "3/27/2018 12:00:00 AM", read as UTC; none when it does not read.
    static std::optional<Clock::time_point> ParseTime(const std::string& text);

    /// The first player-state key of the condition.
    std::string GetConditionKey();
    bool IsDone();
    /// Started and not yet over at `now`.
    bool IsAvailable(Clock::time_point now) const;
    bool IsExpired(Clock::time_point now) const;
    /// "[decf9d](3/25)[-]": the condition key's value and the target.
    std::string GetProgressStr();
    /// The player holds the reward already.
    bool IsRewarded() const;
    /// Grants the reward unless it is held; returns an unstored item to show it.
    std::shared_ptr<ItemInfo> Reward() const;
    std::string GetStartStr() const;
    std::string GetDeadlineStr() const;

    bool operator==(const EventInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<EventInfo>& type);
};

/// One item of an offer's contents.
class RewardInfo {
public:
    std::string ID;
    std::string item_id;
    int item_count = 0;
    std::string key;

    bool operator==(const RewardInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<RewardInfo>& type);
};

/// One day of the seven-day login reward, with a substitute for a weapon or paint already owned.
class DailyRewardInfo {
public:
    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    std::string icon2;
    std::string reward_id;
    int reward_count = 0;
    std::string reward_id2;
    int reward_count2 = 0;

    std::string GetRewardId() const;
    int GetRewardCount() const;
    std::string GetRewardIcon() const;

    bool operator==(const DailyRewardInfo& other) const { return id == other.id; }
    static void Reflect(engine::TypeBuilder<DailyRewardInfo>& type);

private:
    bool Substituted() const;
};

/// A pack of currency sold for real money. `Golds` and `Bucks` share the columns.
class CurrencyPack {
public:
    std::string id;
    std::string price_dollars;
    int count = 0;
    std::string icon;
    bool adfree = false;
    int vip_point = 0;

    bool operator==(const CurrencyPack& other) const { return id == other.id; }
};

class Golds : public CurrencyPack {
public:
    static void Reflect(engine::TypeBuilder<Golds>& type);
};

class Bucks : public CurrencyPack {
public:
    static void Reflect(engine::TypeBuilder<Bucks>& type);
};

/// A player level: the experience it needs, its rank and its reward.
class Levelup {
public:
    std::string ID;
    int level = 0;
    int exp = 0;
    int hp = 0;
    std::string type;
    int count = 0;
    std::string rank;

    bool operator==(const Levelup& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<Levelup>& type);
};

/// A collection of items to gather. The game installs no table for it and nothing reads one.
class CollectionInfo {
public:
    std::string id;
    std::string item_id;
    int item_count = 0;
    std::string item_icon;
    std::string collection_01;
    int collection_01_count = 0;
    std::string collection_02;
    int collection_02_count = 0;
    std::string collection_03;
    int collection_03_count = 0;
    std::string collection_04;
    int collection_04_count = 0;

    bool operator==(const CollectionInfo& other) const { return id == other.id; }
    static void Reflect(engine::TypeBuilder<CollectionInfo>& type);
};

/// A task of the player. The game installs no table for it and no rule reads one.
class TaskInfo {
public:
    std::string ID;
    std::string name;
    std::string description;
    std::string condition;

    bool operator==(const TaskInfo& other) const { return ID == other.ID; }
    static void Reflect(engine::TypeBuilder<TaskInfo>& type);
};

/// Makes the record classes known to the type registry.
void RegisterRecordTypes();
