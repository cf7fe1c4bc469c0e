#pragma once

#include "data/GameDataServices.h"
#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ZazudaDevedaved;

/// The single entry to the game database and every game rule over its tables. Building it opens "game.db",
/// installs or refreshes the built-in tables and links the records; the start-up does that on a worker thread
/// while the main thread waits, and from then on the game uses it from the main thread only. Rules change the
/// cached records in place and write the changed row at once; they are defined in data/rules/, a file per topic.
class GameData : public SqliteOrmModel {
public:
    static constexpr const char* TIMER_ENERGY = "TIMER_ENERGY";
    static constexpr const char* TIMER_SESSION = "TIMER_SESSION";
    static constexpr const char* TIMER_LTO_ = "TIMER_LTO_";
    static constexpr const char* TIMER_WEAPONUPGRADE_ = "WeaponUpgrade_";
    static constexpr const char* ID_USD = "USD";
    static constexpr const char* ID_BUCKS = "item01";
    static constexpr const char* ID_GOLDS = "item02";
    static constexpr const char* ID_ENERGY = "item03";
    static constexpr const char* ID_EXPLODEBULLET = "item04";
    static constexpr const char* ID_UNLIMITBULLET = "item05";
    static constexpr const char* ID_EAGLEEYE = "item06";
    static constexpr const char* ID_EXP = "itemexp";
    static constexpr const char* ID_VIP = "vip";
    static constexpr const char* ID_UNLOCK_BOP = "bop";
    static constexpr const char* ID_UNLOCK_ASSAULT = "assault";
    static constexpr const char* ID_UNLOCK_PISTOL = "pistol";
    static constexpr const char* ID_UNLOCK_DAILY = "daily";
    static constexpr int TYPE_GREEN = 0;
    static constexpr int TYPE_YELLOW = 1;
    static constexpr int TYPE_RED = 2;
    static constexpr const char* DB_NAME = "game.db";
    static constexpr const char* DIR_CHARACTER = "Character/";
    /// The character id that asks for a random look.
    static constexpr const char* RANDOM_CHARACTER = "CharacterInfo_000";

    /// The game data, built on first use. Throws `engine::StartupError` when the database cannot be opened
    /// or is damaged; such a file is left as it was.
    static GameData& Instance();
    /// The instance once it has been built, else none. Safe from any thread.
    static GameData* TryInstance();
    /// Why the last build failed, for the line that the start-up prints; empty when it did not.
    static std::string StartupFailure();
    /// Closes the instance; the next `Instance` builds a new one.
    static void Clear();
    /// Makes the generator on the main thread before the worker builds the game data.
    static ZazudaDevedaved& WorkaroundNewGenerator();

    std::string GetDbName() override { return DB_NAME; }
    Generator& NewGenerator() override;
    void CloseConnection() override;
    /// Links the loaded records; runs once.
    void Prepare();

    /// The hooks into the rest of the game.
    GameDataServices& Services() { return services; }

    // Items, currencies and energy.
    std::shared_ptr<ItemInfo> GetItemInfo(const std::string& id);
    /// Adds `count` (negative to take) to the holding; with `limit` it is kept within 0 and the item's limit.
    void UpdateItemInfo(const std::string& id, int count, bool limit);
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos(const LtoInfo& ltoInfo);
    std::vector<std::shared_ptr<ItemInfo>> GetPowerUps();
    bool CostEnergy(int count);
    int GetEnergyCostCount();
    /// Buys the missing energy with gold; false when it is full already or the gold does not reach.
    bool FillEnergy();
    bool IsEnergyFull();
    bool BuyItemInfoPack(const std::string& id, int count);
    bool BuyItemInfo(const std::string& id, int count, float off);
    bool BuyItemInfo2(const std::string& id, int count, float off);
    /// Grants the currency pack that the host reports bought: products 0 to 5 are the cash packs, 6 to 11 the
    /// gold packs. The amount is the pack's count times the VIP factor, in single precision, fraction dropped.
    bool GrantCurrencyPack(int productId);

    // Grants whose cause is kept in the preference store.
    /// The grant of this kind made and not yet closed, or none.
    std::shared_ptr<GrantRecord> GetGrant(const std::string& key);
    /// Runs `grant` and records it under `key` with `token` and the value that `grant` returns, in one
    /// transaction, unless that token is recorded already: a cause that outlives a crash in the other file (a
    /// pending purchase, a fired timer) is granted once. `grant` writes to this database only. Returns whether
    /// it granted now.
    bool GrantOnce(const std::string& key, const std::string& token, const std::function<int()>& grant);
    /// Drops the record of a grant whose steps in the other file are all done.
    void CloseGrant(const std::string& key);

    // VIP levels and player levels.
    RecordList<VipInfo>& GetVipInfos() { return SelectAll<VipInfo>(); }
    std::shared_ptr<VipInfo> GetCurrentVipInfo();
    int GetCurrentVipInfoIndex();
    std::shared_ptr<VipInfo> GetNextVipInfo();
    std::shared_ptr<VipInfo> GetVipInfo(int index);
    std::shared_ptr<VipInfo> GetVipInfoOffset(int offset) { return GetVipInfo(offset); }
    std::string GetVipName();
    void VipReward();
    /// The reaction to a change of VIP points.
    void OnVipPoint();
    RecordList<Levelup>& GetLevelups() { return SelectAll<Levelup>(); }
    std::shared_ptr<Levelup> GetCurrentLevelup();
    std::shared_ptr<Levelup> GetNextLevelup();
    float GetLevelupProgress();
    int GetLastLevelupExp();
    std::shared_ptr<DailyRewardInfo> GetDailyRewardInfo(int index);

    // Missions.
    /// Every mission in mission order: the cached list, sorted in place.
    RecordList<MissionInfo>& GetMissionInfos();
    RecordList<MissionInfo> GetMissionInfos(int group);
    RecordList<MissionInfo> GetMissionInfos(int group, int type);
    std::shared_ptr<MissionInfo> GetMissionInfo(const std::string& id);
    std::shared_ptr<MissionInfo> GetNextMissionInfo();
    std::shared_ptr<MissionInfo> GetNextMissionInfo(const std::shared_ptr<MissionInfo>& missionInfo);
    std::shared_ptr<MissionInfo> GetLastMissionInfo(const std::shared_ptr<MissionInfo>& missionInfo);
    std::shared_ptr<MissionInfo> GetMissionInfo(int group, int type, int index);
    std::shared_ptr<MissionInfo> GetMissionInfo(int group, int index);
    /// The mission at the index in mission order; none for an index outside the list.
    std::shared_ptr<MissionInfo> GetMissionInfo(int index);
    int GetIndex(const MissionInfo& missionInfo);
    /// Where the mission screen opens a region and type: its first mission not done.
    int GetNextMissionInfoIndex(int groupIndex, int type);
    float GetMissionInfoProgress(int group, int type);
    std::string GetMissionInfoProgressStr(int group, int type);
    /// Every region on a device of the high tier, else the first alone.
    RecordList<MissionGroup> GetMissionGroups(bool highTier);
    /// Whether the region is open: by its unlock row's mission, or always without one.
    bool IsGroupUnlock(const MissionGroup& group);
    int GetMissionCount(int group, int type);
    int GetFinishMissionCount(int group, int type);
    std::shared_ptr<MissionGroup> GetMissionGroup(int index);
    std::shared_ptr<MissionUnlock> GetMissionUnlock(const std::string& id);
    bool IsMissionUnlock(const std::string& id);
    bool isMissionDone(const std::string& condition);

    // Spawn rows, looks and properties.
    /// Private copies of the mission's spawn rows, in table order.
    std::vector<std::shared_ptr<SpawnInfo>> GetSpawnInfos(const std::string& missionId);
    std::shared_ptr<SpawnInfo> GetWantedInfo(std::vector<std::shared_ptr<SpawnInfo>>& spawnInfos);
    int RandomEasterTarget(const std::vector<std::shared_ptr<SpawnInfo>>& spawnInfos);
    /// The named look, or a random one that stays the spawn row's until the mission is won or lost.
    std::shared_ptr<CharacterInfo> GetCharacterInfo(const std::string& spawnId, const std::string& id);
    /// Forgets the random looks; the mission controller calls it when a mission is won or lost.
    void ClearRandomCharacterInfos() { cachedRandomCharacterInfo.clear(); }
    std::shared_ptr<PropertyInfo> GetPropertyInfo(const std::string& id);

    // Weapons and paints.
    RecordList<WeaponInfo>& GetWeaponInfos();
    RecordList<WeaponInfo> GetWeaponInfos(int type);
    std::shared_ptr<WeaponInfo> GetWeaponInfo(const std::string& id);
    bool IsOwned(const WeaponInfo& weapon);
    /// Some weapon of the type is on a running offer.
    bool IsSale(int weaponType);
    /// The weapons that a festival's events and packages hand out, each once.
    RecordList<WeaponInfo> GetWeaponInfos(const FestivalInfo& festival);
    std::shared_ptr<WeaponInfo> GetEquipedWeaponInfo(int type);
    void SetEquipedWeaponInfo(const WeaponInfo& weapon);
    std::shared_ptr<WeaponUpgrade> GetWeaponUpgrade(const std::string& id);
    RecordList<WeaponUpgrade> GetWeaponUpgrades(const std::string& weaponId, const std::string& partName);
    std::shared_ptr<WeaponUpgrade> GetWeaponUpgrade(const std::string& weaponId, const std::string& partName,
                                                    int level);
    /// Computes the weapon's stats with its part levels and installed paint.
    WeaponInfo& WeaponInfoCalc(WeaponInfo& weapon);
    /// The paint installed on the weapon, or none.
    std::shared_ptr<PaintInfo> GetPaintInfoByWeapon(const std::string& weaponId);
    std::shared_ptr<PaintInfo> GetPaintInfo(const std::string& id);
    RecordList<PaintInfo> GetPaintInfos(const std::string& weaponId);
    void InstallPaintInfo(const std::string& weaponId, const std::string& paintId);

    // The daily mission and its weapon.
    std::shared_ptr<MissionInfo> GetDailyMission();
    bool IsDailyMissionDone();
    void ResetDailyMission();
    std::shared_ptr<MissionInfo> RandomDailyMission();
    /// A weapon of the type that the player lacks, to offer; the very first offer is a fixed weapon.
    std::shared_ptr<WeaponInfo> RandomRecommendWeaponInfo(int type);

    // Guide offers.
    RecordList<GuideInfo> GetGuideInfosByPage(const std::string& stateName);
    bool IsPackTypeFit(const GuideInfo& guideInfo);
    bool IsReuseTypeFit(const GuideInfo& guideInfo);
    /// The first tip of the screen whose rules hold now, or none.
    std::shared_ptr<GuideInfo> GetAvailableGuideInfo(const std::string& stateName);
    void TriggerGuideInfo(const std::shared_ptr<GuideInfo>& guideInfo);
    void ResetDailyGuideInfos();
    /// The first tip with exactly this condition, or none.
    std::shared_ptr<GuideInfo> GetGuideInfoByCondition(const std::string& condition);
    RecordList<GuideInfo> GetGuideInfosReuseType(int reuseType);

    // Festivals and events.
    RecordList<FestivalInfo>& GetFestivalInfos() { return SelectAll<FestivalInfo>(); }
    std::shared_ptr<EventInfo> GetEventInfo(const std::string& id);
    std::vector<std::string> GetEventGroups(const FestivalInfo& festivalInfo);

    // Daily challenges and achievements.
    std::shared_ptr<DailyChallengeInfo> GetDailyChallenge(const std::string& id);
    /// Today's challenges, drawn first when none are stored.
    RecordList<DailyChallengeInfo> GetDailyChallenges();
    /// Draws one challenge of each group, resets and writes them, and stores their ids.
    void ResetDailyChallenge();
    RecordList<DailyChallengeInfo> RandomDailyChallenge(int group, int count);
    bool IsAvailableDailyChallenge();
    bool IsAvailableAchievement();
    /// At most one achievement per group: the first step not yet done and rewarded.
    RecordList<AchievementInfo> GetAchievementInfos();

    // Offers and events.
    /// The preference that holds the key of the offer being paid for with real money, so that a purchase the
    /// host confirms after a restart is still granted.
    static constexpr const char* PREF_PURCHASE_LTO_KEY = "PURCHASE_LTO_KEY";
    RecordList<LtoInfo>& GetLtoInfos() { return SelectAll<LtoInfo>(); }
    RecordList<LtoInfo> GetLtoInfos(int type);
    RecordList<LtoInfo> GetLtoInfos(const FestivalInfo& festivalInfo);
    std::shared_ptr<LtoInfo> GetLtoInfo(const std::string& trigger);
    std::shared_ptr<LtoInfo> GetLtoInfoByKey(const std::string& key);
    /// The running offers, but those whose weapons the player all owns; offers whose timer has gone are
    /// cleared in memory.
    RecordList<LtoInfo> GetOfferingLtoInfos(bool withWeapons = true);
    RecordList<LtoInfo> GetOfferingLtoInfosWithoutWeapon() { return GetOfferingLtoInfos(false); }
    bool IsOffering(int type);
    /// The weapon of the first running weapon sale, or none.
    std::shared_ptr<WeaponInfo> GetOfferingWeaponInfo();
    std::shared_ptr<LtoInfo> RandomLtoInfo(int type);
    /// Buys the offer with its item price, or asks the host to sell it for real money. False when the price
    /// cannot be paid, or is a real-money price that no product stands for.
    bool BuyLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo);
    /// Completes a purchase: ends the offer, pays an item price and grants the rewards and VIP points.
    void UpdateLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo);
    /// The part of `UpdateLtoInfo` kept in this database: the offer ended, its price taken, its rewards given
    /// and a rewarded weapon equipped. Returns the offer's VIP points, which the caller adds.
    int PayLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo);
    /// Grants the offer whose real-money purchase the host confirmed (products 12 to 15).
    bool GrantLtoPurchase(int productId);
    std::vector<std::shared_ptr<WeaponInfo>> GetWeaponInfosByLtoKey(const std::string& key);
    RecordList<RewardInfo> GetRewardInfos(const std::string& key);
    RecordList<EventInfo> GetEventInfos(const FestivalInfo& festival);

    /// The lookup by key of every getter: the first record whose key is `id`.
    template <class T, class K>
    std::shared_ptr<T> Find(K T::* key, const std::string& id) {
        for (const auto& record : SelectAll<T>()) {
            if ((*record).*key == id) return record;
        }
        return nullptr;
    }

    GameData();

private:
    static std::string_view PrefKeyOfType(int type);

    bool isPrepared = false;
    std::map<std::string, std::shared_ptr<CharacterInfo>> cachedRandomCharacterInfo;
    GameDataServices services;
};
