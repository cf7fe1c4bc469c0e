/*
 * Turns two running totals, VIP points and experience, into levels. No level is stored here: each
 * call compares the total with the thresholds of the table rows, which must be in ascending order
 * for the searches to work. The current level is found from the top down and the next one from the
 * bottom up.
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

// VIP levels and player levels.

int GameData::GetCurrentVipInfoIndex() {
    const int points = GameContext::Instance().st_vippoint();
    const auto& vips = GetVipInfos();
    // The first row from the top whose threshold is reached wins: with thresholds 0, 100 and 300,
    // 150 points give index 1. Index 0 is also the answer for an empty table, so it does not prove
    // that a row exists.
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
    // At the top level there is no higher row, so the last one is returned and equals the current
    // one.
    return vips.empty() ? nullptr : vips.back();
}

std::shared_ptr<VipInfo> GameData::GetVipInfo(int index) {
    const auto& vips = GetVipInfos();
    if (vips.empty()) return nullptr;
    // Out-of-range indexes are clamped to the first or last row; only an empty table gives null.
    return vips[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(vips.size()) - 1))];
}

std::string GameData::GetVipName() {
    const auto vip = GetCurrentVipInfo();
    // Only the last character of the name is used, so a name ending in 3 gives "3".
    return vip && !vip->name.empty() ? vip->name.substr(vip->name.size() - 1) : std::string();
}

void GameData::VipReward() {
    // Each call adds the amount again, so how often it is paid is up to the caller.
    if (const auto vip = GetCurrentVipInfo()) UpdateItemInfo(vip->daily_extra_id, vip->daily_extra_count, true);
}

void GameData::OnVipPoint() {
    if (services.postVipInfo) services.postVipInfo(GetCurrentVipInfo());
    const int index = GetCurrentVipInfoIndex();
    AnalyticsLogger::Instance().VIP(index);
    // Any level above the first turns ads off; nothing here turns them back on.
    if (index > 0 && services.setAdFree) services.setAdFree(true);
}

namespace {
// The level rows that a player can stand on: all but the terminal row, which has no key.
int Experience(GameData& data) {
    const auto exp = data.GetItemInfo(GameData::ID_EXP);
    // A missing experience item counts as 0 experience.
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
    // Share of the way between the two thresholds: 150 experience between 100 and 300 gives 0.25.
    // The floor of 1 avoids division by zero when both rows have the same threshold, and the cap
    // below holds the bar at full past the terminal row.
    const float progress = static_cast<float>(Experience(*this) - current->exp) /
                           static_cast<float>(std::max(next->exp - current->exp, 1));
    return std::min(progress, 1.0f);
}

int GameData::GetLastLevelupExp() {
    const int exp = Experience(*this);
    const auto& levels = GetLevelups();
    for (std::size_t i = levels.size(); i-- > 0;) {
        if (levels[i]->ID.empty()) continue;
        // Gives the threshold of the row before the current one: with 0, 100 and 300, 150
        // experience gives 0. The first row stands in for its own predecessor.
        if (levels[i]->exp <= exp) return levels[i == 0 ? 0 : i - 1]->exp;
    }
    return 0;
}

std::shared_ptr<DailyRewardInfo> GameData::GetDailyRewardInfo(int index) {
    auto& rewards = SelectAll<DailyRewardInfo>();
    // Unlike the VIP lookup, an index outside the table gives null instead of the nearest row.
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return nullptr;
    return rewards[static_cast<std::size_t>(index)];
}
