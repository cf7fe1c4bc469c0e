/*
 * Builds, publishes and tears down the one game data object. `Instance` constructs it under a
 * mutex and puts the pointer in an atomic slot, so that later calls read it without locking. The
 * constructor opens the database, checks that tables are installed and only then links the
 * records. A build that ends in a start-up error leaves the slot empty and its reason in a text,
 * and the next call tries again.
 */
#include "data/GameData.h"

#include "core/Logger.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/rules/RuleText.h"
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

// Not recursive: code that runs while it is held, the constructor included, must not call
// `Instance`, `Clear` or `StartupFailure`. `TryInstance` takes no lock.
std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Why the last build failed; guarded by the instance mutex.
std::string& FailureText() {
    static std::string text;
    return text;
}

std::atomic<GameData*>& InstanceSlot() {
    static std::atomic<GameData*> instance{nullptr};
    return instance;
}

ZazudaDevedaved*& GeneratorSlot() {
    static ZazudaDevedaved* generator = nullptr;  // Kept for the process, across instances.
    return generator;
}

}  // namespace

GameData& GameData::Instance() {
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
    // linked records. The second load, under the lock, catches a build that another thread
    // finished while this one waited.
    if (GameData* built = InstanceSlot().load(std::memory_order_acquire)) return *built;
    const std::lock_guard lock(InstanceMutex());
    if (GameData* built = InstanceSlot().load(std::memory_order_acquire)) return *built;
    try {
        auto* data = new GameData();  // Lives until the process ends, or until `Clear`.
        FailureText().clear();
        InstanceSlot().store(data, std::memory_order_release);
        return *data;
    } catch (const engine::StartupError& error) {
        FailureText() = error.what();
        throw;
    }
}

std::string GameData::StartupFailure() {
    const std::lock_guard lock(InstanceMutex());
    return FailureText();
}

GameData* GameData::TryInstance() {
    return InstanceSlot().load(std::memory_order_acquire);
}

void GameData::Clear() {
    const std::lock_guard lock(InstanceMutex());
    GameData* data = InstanceSlot().exchange(nullptr, std::memory_order_acq_rel);
    // The slot is already empty here, so the base version is called by name, past the override
    // that would empty it again.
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

// Takes no lock, since a build inside `Instance` already holds the mutex.
Generator& GameData::NewGenerator() {
    if (!GeneratorSlot()) GeneratorSlot() = new ZazudaDevedaved();
    return *GeneratorSlot();
}

GameData::GameData() {
    Init();
    if (!IsConnectionOpen()) {
        // The reason is copied out before the reset lets go of the helper that reports it.
        const std::string why = sqliteHelper->SqliteHelper().OpenError();
        sqliteHelper.reset();
        throw engine::StartupError(why.empty() ? "The game database cannot be opened." : why);
    }
    // A failed refresh keeps the tables of the last complete install; a first install cut short (a full disk)
    // leaves nothing to play with, and is tried again at the next start.
    if (!Generated() && !ZazudaDevedaved::StoredVersion(*sqliteHelper)) {
        sqliteHelper.reset();
        throw engine::StartupError("The game data could not be installed (is the disk full?).");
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
        // Group numbers start at 1 and the lookup index at 0, so group 3 takes index 2. Groups
        // from 999 up were skipped above and get no link.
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
