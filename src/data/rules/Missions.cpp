/*
 * Answers which missions exist, which comes next and what is unlocked, and picks the guide offer
 * for a page. Mission queries go through GetMissionInfos(), which puts the shared list into
 * mission_order, so an index means a position in that order. Daily missions are handled apart,
 * since they come from GetDailyMission and not from a group. Guide offers need both a pack test
 * and a reuse test to pass, and TriggerGuideInfo and ResetDailyGuideInfos set and clear the marks
 * those tests read.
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

// Missions.

RecordList<MissionInfo>& GameData::GetMissionInfos() {
    auto& missions = SelectAll<MissionInfo>();
    // Sorts the list that SelectAll hands out, in place, and returns a reference to it, so a
    // caller that changes the result changes the shared list. Missions with equal mission_order
    // have no fixed order among themselves.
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
    // The group is ignored for daily missions; the list holds the one daily mission or nothing.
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
    // With no open mission left, the first one is returned, so a result may already be done. Only
    // an empty table gives null.
    return missions.empty() ? nullptr : missions.front();
}

// Picks what follows missionInfo, which must not be null. If it unlocks a group, the first open
// mission of that group comes next; otherwise it is the next one in mission_order. Daily and event
// missions are not part of that sequence, so they fall back to the first open mission.
std::shared_ptr<MissionInfo> GameData::GetNextMissionInfo(const std::shared_ptr<MissionInfo>& missionInfo) {
    if (missionInfo->type == MissionInfo::TYPE_DAILY || missionInfo->type == MissionInfo::TYPE_EVENT) {
        return GetNextMissionInfo();
    }
    std::string unlocked;
    for (const auto& unlock : SelectAll<MissionUnlock>()) {
        // There is no break, so if several rows name this mission the last one decides.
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
        // The unlocked group has no open mission left, so the given mission is returned and there
        // is no step along the order.
        return missionInfo;
    }
    for (std::size_t p = 0; p < missions.size(); ++p) {
        // The last mission has no successor and returns itself.
        if (missions[p]->ID == missionInfo->ID) return missions[std::min(p + 1, missions.size() - 1)];
    }
    return missionInfo;
}

std::shared_ptr<MissionInfo> GameData::GetLastMissionInfo(const std::shared_ptr<MissionInfo>& missionInfo) {
    const auto& missions = GetMissionInfos();
    for (std::size_t p = 0; p < missions.size(); ++p) {
        // Steps back by order alone, whatever the group or type; the first mission returns itself.
        if (missions[p]->ID == missionInfo->ID) return missions[p == 0 ? 0 : p - 1];
    }
    return missionInfo;
}

int GameData::GetMissionCount(int group, int type) {
    // Daily always counts as 1, even when GetMissionInfos would give an empty list.
    return type == MissionInfo::TYPE_DAILY ? 1 : static_cast<int>(GetMissionInfos(group, type).size());
}

std::shared_ptr<MissionInfo> GameData::GetMissionInfo(int group, int type, int index) {
    const auto missions = GetMissionInfos(group, type);
    if (missions.empty()) return nullptr;
    // A list position past either end is clamped to the nearest mission, while GetMissionInfo(int
    // index) gives null for it.
    return missions[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(missions.size()) - 1))];
}

std::shared_ptr<MissionInfo> GameData::GetMissionInfo(int group, int index) {
    const auto missions = GetMissionInfos(group);
    if (missions.empty()) return nullptr;
    return missions[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(missions.size()) - 1))];
}

std::shared_ptr<MissionInfo> GameData::GetMissionInfo(int index) {
    const auto& missions = GetMissionInfos();
    if (index < 0 || static_cast<std::size_t>(index) >= missions.size()) return nullptr;
    return missions[static_cast<std::size_t>(index)];
}

int GameData::GetIndex(const MissionInfo& missionInfo) {
    // The position counts only within the mission's own group and type, which is the index that
    // GetMissionInfo(group, type, index) takes. A mission that is not found gives 0, the same as
    // the first.
    const auto missions = GetMissionInfos(missionInfo.mission_group, missionInfo.type);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (missions[i]->ID == missionInfo.ID) return static_cast<int>(i);
    }
    return 0;
}

int GameData::GetNextMissionInfoIndex(int groupIndex, int type) {
    if (type == MissionInfo::TYPE_DAILY || type == MissionInfo::TYPE_EVENT) return 0;
    // groupIndex counts from 0 and mission_group from 1, so index 0 looks in group 1.
    const auto missions = GetMissionInfos(groupIndex + 1, type);
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (!missions[i]->is_done) return static_cast<int>(i);
    }
    return 0;
}

float GameData::GetMissionInfoProgress(int group, int type) {
    const auto missions = GetMissionInfos(group, type);
    // An empty selection counts as complete, which also avoids dividing by zero.
    if (missions.empty()) return 1;
    const auto done = std::count_if(missions.begin(), missions.end(), [](const auto& m) { return m->is_done; });
    return static_cast<float>(done) / static_cast<float>(missions.size());
}

std::string GameData::GetMissionInfoProgressStr(int group, int type) {
    const int count = GetMissionCount(group, type);
    // Shows the number of the mission being played, not of those finished: 2 of 5 done gives 3/5.
    // The cap keeps 5 of 5 at 5/5 instead of 6/5.
    return fmt::format("{}/{}", std::min(GetFinishMissionCount(group, type) + 1, count), count);
}

RecordList<MissionGroup> GameData::GetMissionGroups(bool highTier) {
    auto& groups = SelectAll<MissionGroup>();
    if (highTier || groups.empty()) return groups;
    // Without highTier only the first group is offered.
    return {groups.front()};
}

bool GameData::IsGroupUnlock(const MissionGroup& group) {
    for (const auto& unlock : SelectAll<MissionUnlock>()) {
        // The first unlock row for the group decides, and a condition naming an unknown mission
        // keeps it locked. A group without a row is open.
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
    // An index outside the table falls back to the first group, so null means that there are no
    // groups.
    if (index < 0 || static_cast<std::size_t>(index) >= groups.size()) return groups.front();
    return groups[static_cast<std::size_t>(index)];
}

std::shared_ptr<MissionUnlock> GameData::GetMissionUnlock(const std::string& id) {
    return Find(&MissionUnlock::mission_type, id);
}

bool GameData::IsMissionUnlock(const std::string& id) {
    const auto unlock = GetMissionUnlock(id);
    if (!unlock) return true;
    // One finished mission from the comma-separated list is enough, and unknown ids are passed
    // over. isMissionDone reads the same kind of list but needs every mission done and fails on an
    // unknown id.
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
    // Thrown so that a condition naming an unknown mission ends in the catch of IsPackTypeFit,
    // where the offer counts as not fitting.
    if (!first) throw std::invalid_argument("no mission " + ids[0]);
    if (!first->is_done) return false;
    if (ids.size() < 2) return true;
    const auto second = data.GetMissionInfo(ids[1]);
    if (!second) throw std::invalid_argument("no mission " + ids[1]);
    // Makes the offer a window: for "a,b" it opens once a is done and closes once b is done.
    return !second->is_done;
}

bool ConditionTrue(const std::string& condition) {
    return GameContextBoolExpression::Get(condition).Value();
}
}  // namespace

bool GameData::IsPackTypeFit(const GuideInfo& guideInfo) {
    // An exception while a condition is evaluated hides this one offer instead of ending the
    // search in GetAvailableGuideInfo.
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
            // Needs the condition and an unset daily mark. The mark is keyed by the condition
            // text, so guides with the same condition share it.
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
        // Table order is the priority: the first guide on the page that passes both tests is
        // shown.
        if (IsPackTypeFit(*guide) && IsReuseTypeFit(*guide)) return guide;
    }
    return nullptr;
}

void GameData::TriggerGuideInfo(const std::shared_ptr<GuideInfo>& guideInfo) {
    // Sets both marks whatever the reuse type: isDone serves the red and once types, the daily
    // mark serves the once-a-day type. Only isDone needs the Update call, since the other lives in
    // the preferences.
    guideInfo->isDone = true;
    GameContext::Instance().SetKvPref<bool>("daily_" + guideInfo->condition, true);
    Update(guideInfo);
}

std::shared_ptr<GuideInfo> GameData::GetGuideInfoByCondition(const std::string& condition) {
    for (const auto& guide : SelectAll<GuideInfo>()) {
        if (guide->condition == condition) return guide;
    }
    return nullptr;
}

RecordList<GuideInfo> GameData::GetGuideInfosReuseType(int reuseType) {
    RecordList<GuideInfo> guides;
    for (const auto& guide : SelectAll<GuideInfo>()) {
        if (guide->reuse_type == reuseType) guides.push_back(guide);
    }
    return guides;
}

void GameData::ResetDailyGuideInfos() {
    for (const auto& guide : SelectAll<GuideInfo>()) {
        // Once-a-day guides are judged by their preference mark, so that is what gets cleared, and
        // their isDone stays as it is. For the plain daily type isDone is cleared, because the red
        // pack test reads it and would keep the guide hidden.
        if (guide->reuse_type == GuideInfo::TYPE_REUSE_DAILY_ONCE) {
            GameContext::Instance().SetKvPref<bool>("daily_" + guide->condition, false);
        } else if (guide->reuse_type == GuideInfo::TYPE_REUSE_DAILY) {
            guide->isDone = false;
            Update(guide);
        }
    }
}
