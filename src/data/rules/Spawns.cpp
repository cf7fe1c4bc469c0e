/*
 * Prepares a mission's spawn rows, picks the wanted target among them and gives characters their
 * looks. GetSpawnInfos hands out copies of the rows, GetWantedInfo then rewrites tags and props in
 * such a list with an index from RandomEasterTarget, and GetCharacterInfo keeps each random look
 * in a cache under its spawn id.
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

// Spawn rows, looks and properties.

std::vector<std::shared_ptr<SpawnInfo>> GameData::GetSpawnInfos(const std::string& missionId) {
    std::vector<std::shared_ptr<SpawnInfo>> rows;
    const std::string key = missionId + "_";
    for (const auto& row : SelectAll<SpawnInfo>()) {
        // Copies, because GetWantedInfo writes tag and prop into the rows; shared rows would carry
        // one mission's target over into the table.
        if (row->ID.find(key) != std::string::npos) rows.push_back(std::make_shared<SpawnInfo>(*row));
    }
    return rows;
}

// Tries ten random rows, then takes the first of group 2.0. Zero also stands for an empty list or
// for no such row, so GetWantedInfo checks the group again before it tags anything.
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

// The first egg or RandomTarget row in list order settles the matter by a draw. Without one,
// exactly one tagged row is the answer; no tag, or two and more, give null.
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
                // The upper bound is left out, so the names run from easter_eggs_01 to
                // easter_eggs_05.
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
    // A spawn keeps the look it drew first for as long as the cache holds it.
    if (const auto cached = cachedRandomCharacterInfo.find(spawnId); cached != cachedRandomCharacterInfo.end()) {
        return cached->second;
    }
    // The last row is never drawn. Only the rows that can be drawn are looked at, so that a table without a
    // random look among them gives none instead of drawing for ever.
    std::vector<std::size_t> eligible;
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        if (characters[i]->ID.find("_R") != std::string::npos) eligible.push_back(i);
    }
    // Past this test at least one row qualifies, which is what lets the loop below end.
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
