/*
 * Picks the daily mission, its weapon and the daily challenges, finds rewards waiting to be
 * collected, and swaps a daily reward that the player already holds. The picks are kept as IDs in
 * the preferences of GameContext, and the getters draw when nothing usable is stored, so a plain
 * question such as IsDailyMissionDone can write preferences and records. Drawing a mission also
 * tries for a weapon of the type it asks for. Two flags make the first mission and the first
 * weapon come from settings instead of chance.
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

// The daily mission and its weapon.

std::shared_ptr<MissionInfo> GameData::GetDailyMission() {
    GameContext& context = GameContext::Instance();
    const std::string key(GameContext::DAILY_MISSION);
    if (context.GetKvPref<std::string>(key).empty()) ResetDailyMission();
    // A stored ID that finds no mission falls back to the last mission, so the result is null only
    // when there are no missions at all.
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
        // The flag is set before the lookup, so the fixed mission is tried once. If its ID finds
        // nothing, this call returns null and the next one draws at random.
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
        // IsDailyMissionDone reads this flag from the record, so a mission finished earlier has to
        // be cleared and saved when it is drawn again.
        mission->is_done = false;
        Update(mission);
    }
    if (!mission) return nullptr;
    // Without a weapon the mission is still returned, and the weapon ID stored before stays in
    // place.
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
    // The limit of ten ends the search when every weapon is owned or ignored. After ten misses the
    // last weapon is offered unless it is owned; the ignore list is not consulted for it.
    for (int draw = 0; draw < 10; ++draw) {
        const auto& weapon = weapons[static_cast<std::size_t>(engine::Random::Range(0, last))];
        if (!IsOwned(*weapon) && ignored.find(weapon->ID) == std::string::npos) return weapon;
    }
    return IsOwned(*weapons.back()) ? nullptr : weapons.back();
}

// Daily challenges and achievements.

std::shared_ptr<DailyChallengeInfo> GameData::GetDailyChallenge(const std::string& id) {
    return Find(&DailyChallengeInfo::id, id);
}

RecordList<DailyChallengeInfo> GameData::GetDailyChallenges() {
    GameContext& context = GameContext::Instance();
    const std::string key(GameContext::DAILY_CHALLENGES);
    std::vector<std::string> ids = Split(context.GetKvPref<std::string>(key), ',');
    // A single piece is taken to mean that nothing is drawn yet, so a stored list of just one ID
    // is drawn anew as well.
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
    // Groups 1 to 8 give one challenge each, and a group without rows adds nothing, so the list
    // can be shorter than eight.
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
    // Repeated draws use up attempts, so fewer than `count` rows may come back. With two
    // candidates and a count of 2, `last` is 1, each draw gives index 0, and after 20 attempts one
    // row is returned. The floor of 1 keeps a lone candidate drawable.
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
        // A group is shown by its first row that is not both done and rewarded: of finished, open,
        // open it is the second. A group with all rows finished is shown by its last row, but only
        // once something else is on the list. Rows of a group must be adjacent, since its end is
        // seen by the next row's group_id.
        if ((!finished && !groupListed) || (lastOfGroup && !shown.empty() && !groupListed)) {
            shown.push_back(row);
            listed += row->group_id;
        }
    }
    return shown;
}

// The daily reward's substitute for a weapon or paint the player already holds.

bool DailyRewardInfo::Substituted() const {
    if (reward_id.find("Weapon") == std::string::npos && reward_id.find("Paint") == std::string::npos) return false;
    const auto item = GameData::Instance().GetItemInfo(reward_id);
    // The count is read afresh on each call, so ID, count and icon belong together only while it
    // does not change in between. Read all three before granting the item.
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
