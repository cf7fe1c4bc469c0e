#include "data/GameData.h"

#include "core/Logger.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/StartupError.h"
#include "engine/scene/Random.h"
#include "tables/install/ZazudaDevedaved.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<GameData*>& InstanceSlot() {
    static std::atomic<GameData*> instance{nullptr};
    return instance;
}

ZazudaDevedaved*& GeneratorSlot() {
    static ZazudaDevedaved* generator = nullptr;  // Kept for the process, across instances.
    return generator;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// Fixes the cash and gold amounts of the game to whole numbers the way the game always has: a product of an
// int and a single-precision factor, computed in single precision and cut towards zero. 5000 x 1.05f is 5250,
// where a product in double precision would give 5249.
int SinglePrecisionProduct(int count, float factor) {
    const float product = static_cast<float>(count) * factor;
    return static_cast<int>(product);
}

}  // namespace

GameData& GameData::Instance() {
    if (GameData* built = InstanceSlot().load(std::memory_order_acquire)) return *built;
    const std::lock_guard lock(InstanceMutex());
    if (GameData* built = InstanceSlot().load(std::memory_order_acquire)) return *built;
    auto* data = new GameData();  // Lives until the process ends, or until `Clear`.
    InstanceSlot().store(data, std::memory_order_release);
    return *data;
}

GameData* GameData::TryInstance() {
    return InstanceSlot().load(std::memory_order_acquire);
}

void GameData::Clear() {
    const std::lock_guard lock(InstanceMutex());
    GameData* data = InstanceSlot().exchange(nullptr, std::memory_order_acq_rel);
    if (data) data->SqliteOrmModel::CloseConnection();
    delete data;
}

ZazudaDevedaved& GameData::WorkaroundNewGenerator() {
    const std::lock_guard lock(InstanceMutex());
    if (!GeneratorSlot()) {
        FenraSqliteHelper::GetConnectionString("");
        GeneratorSlot() = new ZazudaDevedaved();
    }
    return *GeneratorSlot();
}

Generator& GameData::NewGenerator() {
    if (!GeneratorSlot()) GeneratorSlot() = new ZazudaDevedaved();
    return *GeneratorSlot();
}

GameData::GameData() {
    Init();
    if (!IsConnectionOpen()) {
        const std::string why = sqliteHelper->SqliteHelper().OpenError();
        sqliteHelper.reset();
        throw engine::StartupError(why.empty() ? "The game database cannot be opened." : why);
    }
    Prepare();
}

void GameData::CloseConnection() {
    SqliteOrmModel::CloseConnection();
    // The instance stays in memory: callers may still hold its records.
    InstanceSlot().store(nullptr, std::memory_order_release);
}

void GameData::Prepare() {
    if (isPrepared) return;
    isPrepared = true;
    for (const auto& achievement : SelectAll<AchievementInfo>()) achievement->Init();
    for (const auto& challenge : SelectAll<DailyChallengeInfo>()) challenge->Init();
    for (const auto& mission : GetMissionInfos()) {
        if (mission->mission_group > 998) continue;
        mission->missionGroup = GetMissionGroup(mission->mission_group - 1);
        if (mission->missionGroup && !mission->missionGroup->download_urls.empty()) {
            mission->asNames = Split(mission->missionGroup->download_urls, ',');
        }
    }
    for (const auto& weapon : GetWeaponInfos()) {
        weapon->asName = weapon->model_id + "_asl";
        weapon->partAsNames = Split(weapon->download_url, ',');
    }
}

// Items, currencies and energy.

std::shared_ptr<ItemInfo> GameData::GetItemInfo(const std::string& id) {
    return Find(&ItemInfo::ID, id);
}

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
        for (std::size_t at; (at = paintId.find("_Time")) != std::string::npos;) paintId.erase(at, 5);
        if (const auto paint = GetPaintInfo(paintId)) paint->TriggerTime();
    }
    const std::string source = services.SourceText();
    if (id == ID_GOLDS) {
        if (count > 0) {
            services.LogEvent("Gold_Out", {{"source", source}});
            return;
        }
        context.st_gold_spent(context.st_gold_spent() + 1);
        services.LogEvent("Gold_Spent", {{"source", source}, {"count", std::to_string(count)}});
    } else if (id == ID_BUCKS) {
        if (count > 0) {
            context.st_bucks_earned(context.st_bucks_earned() + 1);
            services.LogEvent("Cash_Out", {{"source", source}});
            return;
        }
        services.LogEvent("Cash_Spent", {{"source", source}, {"count", std::to_string(count)}});
    } else {
        if (id == ID_ENERGY) context.energy_count(item->count);
        return;
    }
    if (services.playEffect) services.playEffect("collect_gift");
}

std::vector<std::shared_ptr<ItemInfo>> GameData::GetItemInfos(const LtoInfo& ltoInfo) {
    std::vector<std::shared_ptr<ItemInfo>> items;
    for (const auto& reward : GetRewardInfos(ltoInfo.key)) {
        auto item = std::make_shared<ItemInfo>();
        item->ID = reward->item_id;
        if (const auto row = GetItemInfo(reward->item_id)) item->icon = row->icon;
        item->count = reward->item_count;
        items.push_back(std::move(item));
    }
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
    UpdateItemInfo(ID_ENERGY, -count, false);
    if (!services.HasBgTimer(TIMER_ENERGY)) services.AddOrUpdateBgTimer(TIMER_ENERGY, 0, 10, 0, "");
    return true;
}

int GameData::GetEnergyCostCount() {
    const auto energy = GetItemInfo(ID_ENERGY);
    return energy ? energy->price_count * (energy->count_limit - energy->count) : 0;
}

bool GameData::FillEnergy() {
    const auto energy = GetItemInfo(ID_ENERGY);
    if (!energy) return false;
    // Energy at or above its limit has nothing to buy; the price would be nothing or less, and paying a
    // negative price would hand gold out.
    if (energy->count >= energy->count_limit) return false;
    const auto currency = GetItemInfo(energy->price);
    const int cost = energy->price_count * (energy->count_limit - energy->count);
    if (!currency || currency->count < cost) return false;
    UpdateItemInfo(energy->price, -cost, true);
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
    if (!currency || currency->count < item->price_count) return false;
    UpdateItemInfo(item->price, -item->price_count, true);
    UpdateItemInfo(id, count, true);
    return true;
}

bool GameData::BuyItemInfo(const std::string& id, int count, float off) {
    const auto item = GetItemInfo(id);
    if (!item) return false;
    const auto currency = GetItemInfo(item->price);
    const float cost = (1.0f - off) * static_cast<float>(count * item->price_count);
    if (!currency || cost > static_cast<float>(currency->count)) return false;
    UpdateItemInfo(item->price, -static_cast<int>(cost), true);
    UpdateItemInfo(id, count, true);
    return true;
}

bool GameData::BuyItemInfo2(const std::string& id, int count, float off) {
    const auto item = GetItemInfo(id);
    if (!item) return false;
    const auto currency = GetItemInfo(item->price2);
    const int cost = static_cast<int>((1.0f - off) * static_cast<float>(count * item->price2_count));
    if (!currency || currency->count < cost) return false;
    UpdateItemInfo(item->price2, -cost, true);
    UpdateItemInfo(id, count, true);
    return true;
}

bool GameData::GrantCurrencyPack(int productId) {
    std::shared_ptr<CurrencyPack> pack;
    std::string currency;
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
    const auto vip = GetCurrentVipInfo();
    UpdateItemInfo(currency, SinglePrecisionProduct(pack->count, vip ? vip->diamond_extra : 1.0f), true);
    GameContext& context = GameContext::Instance();
    context.st_vippoint(context.st_vippoint() + pack->vip_point);
    return true;
}

// VIP levels and player levels.

int GameData::GetCurrentVipInfoIndex() {
    const int points = GameContext::Instance().st_vippoint();
    const auto& vips = GetVipInfos();
    for (std::size_t i = vips.size(); i-- > 0;) {
        if (vips[i]->vip_point <= points) return static_cast<int>(i);
    }
    return 0;
}

std::shared_ptr<VipInfo> GameData::GetCurrentVipInfo() {
    return GetVipInfo(GetCurrentVipInfoIndex());
}

std::shared_ptr<VipInfo> GameData::GetNextVipInfo() {
    const int points = GameContext::Instance().st_vippoint();
    const auto& vips = GetVipInfos();
    for (const auto& vip : vips) {
        if (vip->vip_point > points) return vip;
    }
    return vips.empty() ? nullptr : vips.back();
}

std::shared_ptr<VipInfo> GameData::GetVipInfo(int index) {
    const auto& vips = GetVipInfos();
    if (vips.empty()) return nullptr;
    return vips[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(vips.size()) - 1))];
}

std::string GameData::GetVipName() {
    const auto vip = GetCurrentVipInfo();
    return vip && !vip->name.empty() ? vip->name.substr(vip->name.size() - 1) : std::string();
}

void GameData::VipReward() {
    if (const auto vip = GetCurrentVipInfo()) UpdateItemInfo(vip->daily_extra_id, vip->daily_extra_count, true);
}

void GameData::OnVipPoint() {
    if (services.postVipInfo) services.postVipInfo(GetCurrentVipInfo());
    const int index = GetCurrentVipInfoIndex();
    services.LogEvent("VIP", {{"index", std::to_string(index)}});
    if (index > 0 && services.setAdFree) services.setAdFree(true);
}

namespace {
// The level rows that a player can stand on: all but the terminal row, which has no key.
int Experience(GameData& data) {
    const auto exp = data.GetItemInfo(GameData::ID_EXP);
    return exp ? exp->count : 0;
}
}  // namespace

std::shared_ptr<Levelup> GameData::GetCurrentLevelup() {
    const int exp = Experience(*this);
    const auto& levels = GetLevelups();
    for (std::size_t i = levels.size(); i-- > 0;) {
        // The terminal row only bounds the last level: at its experience the player stays at the top level.
        if (levels[i]->ID.empty()) continue;
        if (levels[i]->exp <= exp) return levels[i];
    }
    return levels.empty() ? nullptr : levels.front();
}

std::shared_ptr<Levelup> GameData::GetNextLevelup() {
    const int exp = Experience(*this);
    const auto& levels = GetLevelups();
    for (const auto& level : levels) {
        if (level->exp > exp) return level;
    }
    // Past the terminal row's experience the next row is the terminal row itself, so the bar stays full.
    for (const auto& level : levels) {
        if (level->ID.empty()) return level;
    }
    return levels.empty() ? nullptr : levels.front();
}

float GameData::GetLevelupProgress() {
    const auto current = GetCurrentLevelup();
    const auto next = GetNextLevelup();
    if (!current || !next) return 0;
    const float progress = static_cast<float>(Experience(*this) - current->exp) /
                           static_cast<float>(std::max(next->exp - current->exp, 1));
    return std::min(progress, 1.0f);
}

int GameData::GetLastLevelupExp() {
    const int exp = Experience(*this);
    const auto& levels = GetLevelups();
    for (std::size_t i = levels.size(); i-- > 0;) {
        if (levels[i]->ID.empty()) continue;
        if (levels[i]->exp <= exp) return levels[i == 0 ? 0 : i - 1]->exp;
    }
    return 0;
}

std::shared_ptr<DailyRewardInfo> GameData::GetDailyRewardInfo(int index) {
    auto& rewards = SelectAll<DailyRewardInfo>();
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return nullptr;
    return rewards[static_cast<std::size_t>(index)];
}

// Missions.

RecordList<MissionInfo>& GameData::GetMissionInfos() {
    auto& missions = SelectAll<MissionInfo>();
    std::sort(missions.begin(), missions.end(),
              [](const auto& a, const auto& b) { return a->mission_order < b->mission_order; });
    return missions;
}

RecordList<MissionInfo> GameData::GetMissionInfos(int group) {
    RecordList<MissionInfo> missions;
    for (const auto& mission : GetMissionInfos()) {
        if (mission->mission_group == group) missions.push_back(mission);
    }
    return missions;
}

RecordList<MissionInfo> GameData::GetMissionInfos(int group, int type) {
    RecordList<MissionInfo> missions;
    if (type == MissionInfo::TYPE_DAILY) {
        if (auto daily = GetDailyMission()) missions.push_back(std::move(daily));
        return missions;
    }
    for (const auto& mission : GetMissionInfos()) {
        if (mission->mission_group == group && mission->type == type) missions.push_back(mission);
    }
    return missions;
}

std::shared_ptr<MissionInfo> GameData::GetMissionInfo(const std::string& id) {
    return Find(&MissionInfo::ID, id);
}

std::shared_ptr<MissionInfo> GameData::GetNextMissionInfo() {
    const auto& missions = GetMissionInfos();
    for (const auto& mission : missions) {
        if (!mission->is_done && mission->type != MissionInfo::TYPE_DAILY && mission->type != MissionInfo::TYPE_EVENT) {
            return mission;
        }
    }
    return missions.empty() ? nullptr : missions.front();
}

std::shared_ptr<MissionInfo> GameData::GetNextMissionInfo(const std::shared_ptr<MissionInfo>& missionInfo) {
    if (missionInfo->type == MissionInfo::TYPE_DAILY || missionInfo->type == MissionInfo::TYPE_EVENT) {
        return GetNextMissionInfo();
    }
    std::string unlocked;
    for (const auto& unlock : SelectAll<MissionUnlock>()) {
        if (unlock->unlock_condition == missionInfo->ID) unlocked = unlock->mission_type;
    }
    std::shared_ptr<MissionGroup> group;
    for (const auto& candidate : SelectAll<MissionGroup>()) {
        if (candidate->ID == unlocked) group = candidate;
    }
    const auto& missions = GetMissionInfos();
    if (group) {
        for (const auto& mission : missions) {
            if (mission->mission_group == group->mission_group && !mission->is_done) return mission;
        }
        return missionInfo;
    }
    for (std::size_t p = 0; p < missions.size(); ++p) {
        if (missions[p]->ID == missionInfo->ID) return missions[std::min(p + 1, missions.size() - 1)];
    }
    return missionInfo;
}

std::shared_ptr<MissionInfo> GameData::GetLastMissionInfo(const std::shared_ptr<MissionInfo>& missionInfo) {
    const auto& missions = GetMissionInfos();
    for (std::size_t p = 0; p < missions.size(); ++p) {
        if (missions[p]->ID == missionInfo->ID) return missions[p == 0 ? 0 : p - 1];
    }
    return missionInfo;
}

int GameData::GetMissionCount(int group, int type) {
    return type == MissionInfo::TYPE_DAILY ? 1 : static_cast<int>(GetMissionInfos(group, type).size());
}

std::shared_ptr<MissionInfo> GameData::GetMissionInfo(int group, int type, int index) {
    const auto missions = GetMissionInfos(group, type);
    if (missions.empty()) return nullptr;
    return missions[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(missions.size()) - 1))];
}

std::shared_ptr<MissionInfo> GameData::GetMissionInfo(int group, int index) {
    const auto missions = GetMissionInfos(group);
    if (missions.empty()) return nullptr;
    return missions[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(missions.size()) - 1))];
}

int GameData::GetIndex(const MissionInfo& missionInfo) {
    const auto missions = GetMissionInfos(missionInfo.mission_group, missionInfo.type);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (missions[i]->ID == missionInfo.ID) return static_cast<int>(i);
    }
    return 0;
}

int GameData::GetNextMissionInfoIndex(int groupIndex, int type) {
    if (type == MissionInfo::TYPE_DAILY || type == MissionInfo::TYPE_EVENT) return 0;
    const auto missions = GetMissionInfos(groupIndex + 1, type);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (!missions[i]->is_done) return static_cast<int>(i);
    }
    return 0;
}

float GameData::GetMissionInfoProgress(int group, int type) {
    const auto missions = GetMissionInfos(group, type);
    if (missions.empty()) return 1;
    const auto done = std::count_if(missions.begin(), missions.end(), [](const auto& m) { return m->is_done; });
    return static_cast<float>(done) / static_cast<float>(missions.size());
}

std::string GameData::GetMissionInfoProgressStr(int group, int type) {
    const int count = GetMissionCount(group, type);
    return fmt::format("{}/{}", std::min(GetFinishMissionCount(group, type) + 1, count), count);
}

RecordList<MissionGroup> GameData::GetMissionGroups(bool highTier) {
    auto& groups = SelectAll<MissionGroup>();
    if (highTier || groups.empty()) return groups;
    return {groups.front()};
}

bool GameData::IsGroupUnlock(const MissionGroup& group) {
    for (const auto& unlock : SelectAll<MissionUnlock>()) {
        if (unlock->mission_type != group.ID) continue;
        const auto mission = GetMissionInfo(unlock->unlock_condition);
        return mission && mission->is_done;
    }
    return true;
}

int GameData::GetFinishMissionCount(int group, int type) {
    if (type == MissionInfo::TYPE_DAILY) return IsDailyMissionDone() ? 1 : 0;
    const auto missions = GetMissionInfos(group, type);
    return static_cast<int>(std::count_if(missions.begin(), missions.end(), [](const auto& m) { return m->is_done; }));
}

std::shared_ptr<MissionGroup> GameData::GetMissionGroup(int index) {
    auto& groups = SelectAll<MissionGroup>();
    if (groups.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size()) return groups.front();
    return groups[static_cast<std::size_t>(index)];
}

std::shared_ptr<MissionUnlock> GameData::GetMissionUnlock(const std::string& id) {
    return Find(&MissionUnlock::mission_type, id);
}

bool GameData::IsMissionUnlock(const std::string& id) {
    const auto unlock = GetMissionUnlock(id);
    if (!unlock) return true;
    for (const std::string& missionId : Split(unlock->unlock_condition, ',')) {
        const auto mission = GetMissionInfo(missionId);
        if (mission && mission->is_done) return true;
    }
    return false;
}

bool GameData::isMissionDone(const std::string& condition) {
    for (const std::string& missionId : Split(condition, ',')) {
        const auto mission = GetMissionInfo(missionId);
        if (!mission || !mission->is_done) return false;
    }
    return true;
}

// Spawn rows, looks and properties.

std::vector<std::shared_ptr<SpawnInfo>> GameData::GetSpawnInfos(const std::string& missionId) {
    std::vector<std::shared_ptr<SpawnInfo>> rows;
    const std::string key = missionId + "_";
    for (const auto& row : SelectAll<SpawnInfo>()) {
        if (row->ID.find(key) != std::string::npos) rows.push_back(std::make_shared<SpawnInfo>(*row));
    }
    return rows;
}

int GameData::RandomEasterTarget(const std::vector<std::shared_ptr<SpawnInfo>>& spawnInfos) {
    if (spawnInfos.empty()) return 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int index = engine::Random::Range(0, static_cast<int>(spawnInfos.size()));
        if (spawnInfos[static_cast<std::size_t>(index)]->group_id == "2.0") return index;
    }
    for (std::size_t i = 0; i < spawnInfos.size(); ++i) {
        if (spawnInfos[i]->group_id == "2.0") return static_cast<int>(i);
    }
    return 0;
}

std::shared_ptr<SpawnInfo> GameData::GetWantedInfo(std::vector<std::shared_ptr<SpawnInfo>>& spawnInfos) {
    std::shared_ptr<SpawnInfo> wanted;
    int targets = 0;
    auto pick = [&](bool easter) {
        const int chosen = RandomEasterTarget(spawnInfos);
        for (std::size_t i = 0; i < spawnInfos.size(); ++i) {
            SpawnInfo& row = *spawnInfos[i];
            if (row.path != "items/man/man" || row.group_id != "2.0") continue;
            if (static_cast<int>(i) == chosen) {
                row.tag = SpawnInfo::TAG_TARGET;
                if (easter) row.prop = fmt::format("easter_eggs_{:02}", engine::Random::Range(1, 6));
                wanted = spawnInfos[i];
            } else {
                row.tag.clear();
            }
        }
        return wanted;
    };
    for (const auto& row : spawnInfos) {
        const bool target = row->tag == SpawnInfo::TAG_TARGET;
        if (target) wanted = row;
        if (row->path == "items/Easter/EasterEgg") return pick(true);
        if (target) ++targets;
        if (row->path == "items/RandomTarget") return pick(false);
    }
    return targets == 1 ? wanted : nullptr;
}

std::shared_ptr<CharacterInfo> GameData::GetCharacterInfo(const std::string& spawnId, const std::string& id) {
    auto& characters = SelectAll<CharacterInfo>();
    if (id != RANDOM_CHARACTER) return Find(&CharacterInfo::ID, id);
    if (const auto cached = cachedRandomCharacterInfo.find(spawnId); cached != cachedRandomCharacterInfo.end()) {
        return cached->second;
    }
    // The last row is never drawn. Only the rows that can be drawn are looked at, so that a table without a
    // random look among them gives none instead of drawing for ever.
    std::vector<std::size_t> eligible;
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        if (characters[i]->ID.find("_R") != std::string::npos) eligible.push_back(i);
    }
    if (eligible.empty()) return nullptr;
    std::shared_ptr<CharacterInfo> drawn;
    do {
        drawn = characters[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(characters.size()) - 1))];
    } while (drawn->ID.find("_R") == std::string::npos);
    cachedRandomCharacterInfo[spawnId] = drawn;
    return drawn;
}

std::shared_ptr<PropertyInfo> GameData::GetPropertyInfo(const std::string& id) {
    return Find(&PropertyInfo::ID, id);
}

// Weapons and paints.

RecordList<WeaponInfo>& GameData::GetWeaponInfos() {
    auto& weapons = SelectAll<WeaponInfo>();
    std::sort(weapons.begin(), weapons.end(),
              [](const auto& a, const auto& b) { return a->rating_init < b->rating_init; });
    return weapons;
}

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

bool GameData::IsOwned(const WeaponInfo& weapon) {
    const auto item = GetItemInfo(weapon.ID);
    return item && item->count > 0;
}

std::string_view GameData::PrefKeyOfType(int type) {
    switch (type) {
        case WeaponInfo::TYPE_RODUZA: return GameContext::PLAYER_EQUIPED_RODUZA;
        case WeaponInfo::TYPE_ASSAULT: return GameContext::PLAYER_EQUIPED_ASSUALT;
        case WeaponInfo::TYPE_PISTOL: return GameContext::PLAYER_EQUIPED_PISTOL;
        default: return {};
    }
}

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
    return rows[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))];
}

namespace {
int Gain(const WeaponUpgrade& row, int stat) {
    const int gains[] = {row.damage, row.reload, row.zoom, row.stability, row.cart, row.rating};
    return gains[stat];
}
}  // namespace

WeaponInfo& GameData::WeaponInfoCalc(WeaponInfo& weapon) {
    const int bases[] = {weapon.damage, weapon.reload, weapon.zoom, weapon.stability, weapon.cart, weapon.rating_init};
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

void GameData::InstallPaintInfo(const std::string& weaponId, const std::string& paintId) {
    for (const auto& paint : GetPaintInfos(weaponId)) {
        paint->install = paint->ID == paintId;
        Update(paint);
    }
}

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

RecordList<LtoInfo> GameData::GetOfferingLtoInfos(bool withWeapons) {
    RecordList<LtoInfo> running;
    for (const auto& offer : GetLtoInfos()) {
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

bool GameData::IsOffering(int type) {
    const auto running = GetOfferingLtoInfos();
    return std::any_of(running.begin(), running.end(), [type](const auto& offer) { return offer->type == type; });
}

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
    if (dollars < 5) return 12;
    if (dollars < 10) return 13;
    if (dollars < 20) return 14;
    if (dollars < 50) return 15;
    return std::nullopt;
}
}  // namespace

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
    GameContext::Instance().SetKvPref<std::string>(PREF_PURCHASE_LTO_KEY, ltoInfo->key);
    if (services.purchase) services.purchase(*product);
    return true;
}

void GameData::UpdateLtoInfo(const std::shared_ptr<LtoInfo>& ltoInfo) {
    ltoInfo->Offering(false);
    Update(ltoInfo);
    if (ltoInfo->price != ID_USD) UpdateItemInfo(ltoInfo->price, -static_cast<int>(ltoInfo->price_count), true);
    for (const auto& reward : GetRewardInfos(ltoInfo->key)) {
        UpdateItemInfo(reward->item_id, reward->item_count, false);
        if (reward->item_id.find("WeaponInfo") != std::string::npos) {
            if (const auto weapon = GetWeaponInfo(reward->item_id)) SetEquipedWeaponInfo(*weapon);
        }
    }
    GameContext& context = GameContext::Instance();
    context.st_vippoint(context.st_vippoint() + ltoInfo->vip_point);
}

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

// The daily reward's substitute for a weapon or paint the player already holds.

bool DailyRewardInfo::Substituted() const {
    if (reward_id.find("Weapon") == std::string::npos && reward_id.find("Paint") == std::string::npos) return false;
    const auto item = GameData::Instance().GetItemInfo(reward_id);
    return item && item->count > 0;
}

std::string DailyRewardInfo::GetRewardId() const {
    return Substituted() ? reward_id2 : reward_id;
}
int DailyRewardInfo::GetRewardCount() const {
    return Substituted() ? reward_count2 : reward_count;
}
std::string DailyRewardInfo::GetRewardIcon() const {
    return Substituted() ? icon2 : icon;
}

// What weapons and paints compute themselves.

int WeaponInfo::PartIndex(const std::string& partName) {
    for (int part = 0; part < 4; ++part) {
        if (partName == kParts[part]) return part;
    }
    return -1;
}

int* WeaponInfo::PartLevelField(int part) {
    int* levels[] = {&partMuzzleLevel, &partBodyLevel, &partScopeLevel, &partMagazineLevel};
    return part < 0 ? nullptr : levels[part];
}

const int* WeaponInfo::PartLevelField(int part) const {
    return const_cast<WeaponInfo*>(this)->PartLevelField(part);
}

int WeaponInfo::GetPartLevel(const std::string& partName) const {
    const int* level = PartLevelField(PartIndex(partName));
    return level ? *level : 0;
}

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

std::shared_ptr<WeaponUpgrade> WeaponInfo::GetWeaponUpgradeNext(const std::string& partName) const {
    const int part = PartIndex(partName);
    if (part < 0 || partUpgrades[part].empty()) return nullptr;
    const auto& rows = partUpgrades[part];
    return rows[static_cast<std::size_t>(std::clamp(GetPartLevel(partName) + 1, 0, static_cast<int>(rows.size()) - 1))];
}

std::string WeaponInfo::PartStr(const std::string& partName) const {
    return fmt::format("{}/{}", GetPartLevel(partName) + 1, GetPartMaxLevel(partName));
}

bool WeaponInfo::IsPartsMax() const {
    for (const char* part : kParts) {
        if (GetPartLevel(part) + 1 != GetPartMaxLevel(part)) return false;
    }
    return true;
}

bool WeaponInfo::IsUpperLimit(const std::string& partName) const {
    if (PartIndex(partName) < 0) {
        for (const char* part : kParts) {
            if (GetPartLevel(part) < GetPartMaxLevel(part) - 1) return false;
        }
        return true;
    }
    return GetPartLevel(partName) >= GetPartMaxLevel(partName) - 1;
}

int WeaponInfo::PartLevelUpgrade(const std::string& partName) {
    int* level = PartLevelField(PartIndex(partName));
    if (!level) return 0;
    *level = std::min(*level + 1, GetPartMaxLevel(partName) - 1);
    return *level;
}

int WeaponInfo::GetCurrent(Stat stat) const {
    const int bases[] = {damage, reload, zoom, stability, cart, rating_init};
    const int bonus = paintInfo && paintInfo->IsAavailable() ? paintInfo->Bonus(stat) : 0;
    return bases[stat] + upgraded[stat] + bonus;
}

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
    return static_cast<float>(GetCurrent(stat)) / BarMaximum(stat);
}

float WeaponInfo::GetProgressNext(Stat stat, const std::string& partName) const {
    return (static_cast<float>(GetCurrent(stat)) + static_cast<float>(GetNext(stat, partName))) / BarMaximum(stat);
}

bool PaintInfo::IsNeedRecharge() const {
    GameData& data = GameData::Instance();
    if (const auto left = data.Services().BgTimerSecondsLeft(ID)) return *left <= 0;
    const auto item = data.GetItemInfo(ID);
    return !item || item->count < 1;
}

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
    if (!item || item->count <= 0) return;
    item->count -= 1;
    data.Update(item);
}

namespace {
std::string PaintInfoText(const PaintInfo& paint, const char* suffix) {
    GameData& data = GameData::Instance();
    if (const auto left = data.Services().BgTimerSecondsLeft(paint.ID)) {
        const long long seconds = std::max(0LL, static_cast<long long>(*left));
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
    if (const auto left = data.Services().BgTimerSecondsLeft(ID)) return *left > 0;
    if (recharge) return true;
    const auto item = data.GetItemInfo(ID);
    return item && item->count > 0;
}

int PaintInfo::Bonus(WeaponInfo::Stat stat) const {
    const int bonuses[] = {damage, reload, zoom, stability, cart, rating_init};
    return bonuses[stat];
}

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
    data.Update(data.GetLtoInfoByKey(key));
}

bool LtoInfo::IsWeaponOwned() const {
    GameData& data = GameData::Instance();
    const auto weapons = data.GetWeaponInfosByLtoKey(key);
    if (weapons.empty()) return false;
    return std::all_of(weapons.begin(), weapons.end(), [&data](const auto& w) { return w && data.IsOwned(*w); });
}

// Timed part upgrades.

int WeaponUpgrade::GetCd() const {
    const auto vip = GameData::Instance().GetCurrentVipInfo();
    return static_cast<int>(static_cast<float>(time) * (vip ? vip->upgrade_cooldown : 1.0f));
}

bool WeaponUpgrade::IsUpgrading() const {
    const auto left = GameData::Instance().Services().BgTimerSecondsLeft(ID);
    return left && *left > 0;
}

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
    return CdPriceOfMinutes(static_cast<int>(*left / 60.0));
}

bool WeaponInfo::IsUpgrading(const std::string& partName) const {
    const auto next = GetWeaponUpgradeNext(partName);
    return next && next->IsUpgrading();
}

int WeaponInfo::GetPartLevelUpgradeTime(const std::string& partName) const {
    const auto next = GetWeaponUpgradeNext(partName);
    return next ? next->GetCd() : 0;
}

bool WeaponInfo::Upgrade(const std::string& partName) {
    if (IsUpgrading(partName)) return FinishNow(partName);
    const auto next = GetWeaponUpgradeNext(partName);
    if (!next) return false;
    GameData& data = GameData::Instance();
    // A timer that is due but not yet taken in has been paid for: the level follows at the next timer check.
    if (data.Services().BgTimerSecondsLeft(next->ID)) return false;
    const auto currency = data.GetItemInfo(next->price_type);
    if (!currency || currency->count < next->price) return false;
    data.UpdateItemInfo(next->price_type, -next->price, true);
    data.Services().AddOrUpdateBgTimer(next->ID, 0, 0, next->GetCd(), partName);
    GameContext& context = GameContext::Instance();
    context.st_weapon_upgrade(context.st_weapon_upgrade() + 1);
    return true;
}

bool WeaponInfo::FinishNow(const std::string& partName) {
    const auto next = GetWeaponUpgradeNext(partName);
    if (!next || !next->IsUpgrading()) return false;
    GameData& data = GameData::Instance();
    const int price = next->GetCdPrice();
    const auto gold = data.GetItemInfo(WeaponUpgrade::GetCdPriceType());
    if (!gold || gold->count < price) return false;
    data.UpdateItemInfo(WeaponUpgrade::GetCdPriceType(), -price, true);
    PartLevelUpgrade(partName);
    data.Update(data.GetWeaponInfo(ID));
    data.Services().RemoveBgTimer(next->ID);
    return true;
}

// Daily challenges and achievements.

std::shared_ptr<DailyChallengeInfo> GameData::GetDailyChallenge(const std::string& id) {
    return Find(&DailyChallengeInfo::id, id);
}

RecordList<DailyChallengeInfo> GameData::GetDailyChallenges() {
    GameContext& context = GameContext::Instance();
    const std::string key(GameContext::DAILY_CHALLENGES);
    std::vector<std::string> ids = Split(context.GetKvPref<std::string>(key), ',');
    if (ids.size() == 1) {
        ResetDailyChallenge();
        ids = Split(context.GetKvPref<std::string>(key), ',');
    }
    RecordList<DailyChallengeInfo> challenges;
    for (const std::string& id : ids) {
        if (auto challenge = GetDailyChallenge(id)) challenges.push_back(std::move(challenge));
    }
    return challenges;
}

void GameData::ResetDailyChallenge() {
    std::vector<std::string> ids;
    for (int group = 1; group <= 8; ++group) {
        for (const auto& challenge : RandomDailyChallenge(group, 1)) ids.push_back(challenge->id);
    }
    GameContext::Instance().SetKvPref<std::string>(std::string(GameContext::DAILY_CHALLENGES),
                                                   fmt::format("{}", fmt::join(ids, ",")));
}

RecordList<DailyChallengeInfo> GameData::RandomDailyChallenge(int group, int count) {
    RecordList<DailyChallengeInfo> candidates;
    for (const auto& challenge : SelectAll<DailyChallengeInfo>()) {
        if (challenge->group_id == group) candidates.push_back(challenge);
    }
    RecordList<DailyChallengeInfo> chosen;
    if (candidates.empty()) return chosen;
    for (int attempt = 0; attempt < count * 10 && static_cast<int>(chosen.size()) < count; ++attempt) {
        // The group's last row is never drawn, as the daily draw has always had it.
        const int last = std::max(static_cast<int>(candidates.size()) - 1, 1);
        const auto& candidate = candidates[static_cast<std::size_t>(engine::Random::Range(0, last))];
        if (std::find(chosen.begin(), chosen.end(), candidate) != chosen.end()) continue;
        candidate->Reset();
        Update(candidate);
        chosen.push_back(candidate);
    }
    return chosen;
}

bool GameData::IsAvailableDailyChallenge() {
    const auto challenges = GetDailyChallenges();
    return std::any_of(challenges.begin(), challenges.end(),
                       [](const auto& c) { return c->IsDone() && !c->is_rewarded; });
}

bool GameData::IsAvailableAchievement() {
    const auto& achievements = SelectAll<AchievementInfo>();
    return std::any_of(achievements.begin(), achievements.end(),
                       [](const auto& a) { return a->IsDone() && !a->is_rewarded; });
}

RecordList<AchievementInfo> GameData::GetAchievementInfos() {
    const auto& rows = SelectAll<AchievementInfo>();
    RecordList<AchievementInfo> shown;
    std::string listed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const bool groupListed = listed.find(row->group_id) != std::string::npos;
        const bool finished = row->IsDone() && row->is_rewarded;
        const bool lastOfGroup = i + 1 == rows.size() || rows[i + 1]->group_id != row->group_id;
        if ((!finished && !groupListed) || (lastOfGroup && !shown.empty() && !groupListed)) {
            shown.push_back(row);
            listed += row->group_id;
        }
    }
    return shown;
}

// The daily mission and its weapon.

std::shared_ptr<MissionInfo> GameData::GetDailyMission() {
    GameContext& context = GameContext::Instance();
    const std::string key(GameContext::DAILY_MISSION);
    if (context.GetKvPref<std::string>(key).empty()) ResetDailyMission();
    if (auto mission = GetMissionInfo(context.GetKvPref<std::string>(key))) return mission;
    const auto& missions = GetMissionInfos();
    return missions.empty() ? nullptr : missions.back();
}

bool GameData::IsDailyMissionDone() {
    const auto mission = GetDailyMission();
    return mission && mission->is_done;
}

void GameData::ResetDailyMission() {
    const auto mission = RandomDailyMission();
    if (!mission) return;
    Logger::D("id:" + mission->ID);
    GameContext::Instance().SetKvPref<std::string>(std::string(GameContext::DAILY_MISSION), mission->ID);
}

std::shared_ptr<MissionInfo> GameData::RandomDailyMission() {
    GameContext& context = GameContext::Instance();
    std::shared_ptr<MissionInfo> mission;
    const std::string first(GameContext::TMP_FIRST_MISSION);
    if (!context.GetKvPref<bool>(first, false)) {
        context.SetKvPref<bool>(first, true);
        mission = GetMissionInfo(context.daily_first_mission());
    } else {
        RecordList<MissionInfo> daily;
        for (const auto& candidate : GetMissionInfos()) {
            if (candidate->mission_group == MissionInfo::GROUP_DAILY) daily.push_back(candidate);
        }
        if (daily.empty()) return nullptr;
        const int last = std::max(static_cast<int>(daily.size()) - 1, 1);
        mission = daily[static_cast<std::size_t>(engine::Random::Range(0, last))];
        mission->is_done = false;
        Update(mission);
    }
    if (!mission) return nullptr;
    if (const auto weapon = RandomRecommendWeaponInfo(mission->weapon_type)) {
        context.daily_weapon_id(weapon->ID);
        context.SetKvPref<std::string>(std::string(GameContext::DAILY_WEAPON), weapon->ID);
        context.SetKvPref<bool>(std::string(GameContext::TMP_DAILY_WEAPON), true);
    }
    return mission;
}

std::shared_ptr<WeaponInfo> GameData::RandomRecommendWeaponInfo(int type) {
    GameContext& context = GameContext::Instance();
    const std::string first(GameContext::TMP_FIRST_WEAPON);
    if (!context.GetKvPref<bool>(first, false)) {
        context.SetKvPref<bool>(first, true);
        return GetWeaponInfo(context.daily_first_weapon());
    }
    const auto weapons = GetWeaponInfos(type);
    if (weapons.empty()) return nullptr;
    const std::string ignored = context.daily_ingore_weapon();
    const int last = std::max(static_cast<int>(weapons.size()) - 1, 1);
    for (int draw = 0; draw < 10; ++draw) {
        const auto& weapon = weapons[static_cast<std::size_t>(engine::Random::Range(0, last))];
        if (!IsOwned(*weapon) && ignored.find(weapon->ID) == std::string::npos) return weapon;
    }
    return IsOwned(*weapons.back()) ? nullptr : weapons.back();
}

// Guide offers.

RecordList<GuideInfo> GameData::GetGuideInfosByPage(const std::string& stateName) {
    RecordList<GuideInfo> guides;
    for (const auto& guide : SelectAll<GuideInfo>()) {
        if (guide->ui_page == stateName) guides.push_back(guide);
    }
    return guides;
}

namespace {
// The first listed mission is done and, when a second is listed, that one is not.
bool MissionPair(GameData& data, const std::string& condition) {
    const std::vector<std::string> ids = Split(condition, ',');
    const auto first = data.GetMissionInfo(ids[0]);
    if (!first) throw std::invalid_argument("no mission " + ids[0]);
    if (!first->is_done) return false;
    if (ids.size() < 2) return true;
    const auto second = data.GetMissionInfo(ids[1]);
    if (!second) throw std::invalid_argument("no mission " + ids[1]);
    return !second->is_done;
}

bool ConditionTrue(const std::string& condition) {
    return GameContextBoolExpression::Get(condition).Value();
}
}  // namespace

bool GameData::IsPackTypeFit(const GuideInfo& guideInfo) {
    try {
        switch (guideInfo.pack_type) {
            case GuideInfo::TYPE_PACK_RED: return isMissionDone(guideInfo.condition) && !guideInfo.isDone;
            case GuideInfo::TYPE_PACK_MISSION:
            case GuideInfo::TYPE_PACK_ONETIMEOFFER: return MissionPair(*this, guideInfo.condition);
            case GuideInfo::TYPE_PACK_GC:
            case GuideInfo::TYPE_PACK_WEAPON: return ConditionTrue(guideInfo.condition);
            default: return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

bool GameData::IsReuseTypeFit(const GuideInfo& guideInfo) {
    try {
        switch (guideInfo.reuse_type) {
            case GuideInfo::TYPE_REUSE_RED: return isMissionDone(guideInfo.condition) && !guideInfo.isDone;
            case GuideInfo::TYPE_REUSE_ONCE: return !guideInfo.isDone;
            case GuideInfo::TYPE_REUSE_DAILY: return ConditionTrue(guideInfo.condition);
            case GuideInfo::TYPE_REUSE_DAILY_ONCE:
                return ConditionTrue(guideInfo.condition) &&
                       !GameContext::Instance().GetKvPref<bool>("daily_" + guideInfo.condition, false);
            default: return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<GuideInfo> GameData::GetAvailableGuideInfo(const std::string& stateName) {
    for (const auto& guide : GetGuideInfosByPage(stateName)) {
        if (IsPackTypeFit(*guide) && IsReuseTypeFit(*guide)) return guide;
    }
    return nullptr;
}

void GameData::TriggerGuideInfo(const std::shared_ptr<GuideInfo>& guideInfo) {
    guideInfo->isDone = true;
    GameContext::Instance().SetKvPref<bool>("daily_" + guideInfo->condition, true);
    Update(guideInfo);
}

void GameData::ResetDailyGuideInfos() {
    for (const auto& guide : SelectAll<GuideInfo>()) {
        if (guide->reuse_type == GuideInfo::TYPE_REUSE_DAILY_ONCE) {
            GameContext::Instance().SetKvPref<bool>("daily_" + guide->condition, false);
        } else if (guide->reuse_type == GuideInfo::TYPE_REUSE_DAILY) {
            guide->isDone = false;
            Update(guide);
        }
    }
}

// Festivals and events.

std::shared_ptr<EventInfo> GameData::GetEventInfo(const std::string& id) {
    return Find(&EventInfo::ID, id);
}

std::vector<std::string> GameData::GetEventGroups(const FestivalInfo& festivalInfo) {
    std::vector<std::string> groups;
    for (const auto& event : GetEventInfos(festivalInfo)) {
        if (std::find(groups.begin(), groups.end(), event->event_group) == groups.end())
            groups.push_back(event->event_group);
    }
    return groups;
}

// What events compute themselves.

std::optional<EventInfo::Clock::time_point> EventInfo::ParseTime(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char meridiem[3] = {};
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &month, &day, &year, &hour, &minute, &second, meridiem) !=
        7) {
        return std::nullopt;
    }
    const std::string half(meridiem);
    if ((half != "AM" && half != "PM") || hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (half == "PM" ? 12 : 0);
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

std::string EventInfo::GetConditionKey() {
    if (!gcbe) gcbe = &GameContextBoolExpression::Get(condition);
    return gcbe->GameContextKeys().empty() ? std::string() : gcbe->GameContextKeys().front();
}

bool EventInfo::IsDone() {
    if (!gcbe) gcbe = &GameContextBoolExpression::Get(condition);
    return gcbe->Value();
}

bool EventInfo::IsAvailable(Clock::time_point now) const {
    const auto start = ParseTime(time_start);
    if (!start) return false;
    const auto elapsed = now - *start;
    return elapsed > Clock::duration::zero() && elapsed < std::chrono::hours(time);
}

bool EventInfo::IsExpired(Clock::time_point now) const {
    const auto start = ParseTime(time_start);
    return start && now - *start > std::chrono::hours(time);
}

std::string EventInfo::GetProgressStr() {
    if (!gcbe) gcbe = &GameContextBoolExpression::Get(condition);
    const auto& values = gcbe->Values();
    const int target = values.size() > 1 ? std::atoi(values[1].c_str()) : 0;
    return fmt::format("[decf9d]({}/{})[-]", GameContext::Instance().GetKvPref<int>(GetConditionKey()), target);
}

bool EventInfo::IsRewarded() const {
    const auto item = GameData::Instance().GetItemInfo(reward_id);
    return item && item->count >= reward_count;
}

std::shared_ptr<ItemInfo> EventInfo::Reward() const {
    GameData& data = GameData::Instance();
    if (!IsRewarded()) data.UpdateItemInfo(reward_id, reward_count, true);
    auto shown = std::make_shared<ItemInfo>();
    shown->ID = reward_id;
    if (const auto item = data.GetItemInfo(reward_id)) {
        shown->icon = item->icon;
        shown->name = item->name;
    }
    shown->count = reward_count;
    return shown;
}

namespace {
std::string MonthDay(std::chrono::system_clock::time_point time) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    return fmt::format("{}.{:02}", kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()));
}
}  // namespace

std::string EventInfo::GetStartStr() const {
    const auto start = ParseTime(time_start);
    return start ? "[1F2C61]Start Time[-]: " + MonthDay(*start) : std::string();
}

std::string EventInfo::GetDeadlineStr() const {
    const auto start = ParseTime(time_start);
    return start ? "[1F2C61]Deadline[-]: " + MonthDay(*start + std::chrono::hours(time)) : std::string();
}
