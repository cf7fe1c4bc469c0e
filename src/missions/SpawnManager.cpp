/*
 * Turns the mission's spawn rows into scene items, one row per step of a routine, and wakes them
 * when their conditions hold. Init starts InitC, which arms a row, spawns its item inactive,
 * reports progress and finally calls onLoaded; the rows and onLoaded therefore have to be set
 * before Init. A firing condition reaches OnTrigger and then WakeUp, which may park an item until
 * WakeDeferred releases it. They share nextRow, the first row not yet handled. Items are held by
 * references that can go dead, so lookups skip such entries.
 */
#include "missions/SpawnManager.h"

#include "engine/navigation/PathFollower.h"
#include "engine/scene/GameObject.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/PathOperator.h"
#include "missions/props/MissionProps.h"
#include "missions/props/Placement.h"

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "core/res/ResManager.h"
#include "core/utils/OrrinHelper.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/InputPlayerController.h"
#include "ui/manager/WidgetManager.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

void SpawnManager::OnCreate() {
    SingletonScript::OnCreate();
    if (!IsInstance()) return;
    // The lookup finds the manager anew at each call instead of capturing this one, and answers
    // null when there is none.
    AbsSpawnItem::sFindSpawnItem = [](const std::string& id) -> AbsSpawnItem* {
        SpawnManager* manager = SpawnManager::TryInstance();
        return manager ? manager->GetSpawnItem(id) : nullptr;
    };
}

void SpawnManager::OnDestroyed() {
    // A duplicate that is not the instance must leave the live manager's lookup in place.
    if (!IsInstance()) return;
    Clear();
    AbsSpawnItem::sFindSpawnItem = nullptr;
}

void SpawnManager::Init() {
    StartRoutine(InitC(), "InitC");
}

engine::Routine SpawnManager::InitC() {
    // Items that already stand in the scene are not spawned again: their rows are armed, their
    // generateTime is reset, and all but the static ones are hidden until woken.
    if (!spawnItems.empty()) {
        for (const auto& row : spawnInfos) Retain(row);
        for (const auto& entry : spawnItems) {
            AbsSpawnItem* item = entry.TryGet();
            if (!item) continue;
            if (item->spawnInfo) item->spawnInfo->generateTime = -1;
            if (!dynamic_cast<AbsSpawnStaticItem*>(item)) item->GetGameObject()->SetActiveRecursively(false);
        }
        co_yield nullptr;
        if (onLoaded) onLoaded();
        co_return;
    }
    const std::size_t n = spawnInfos.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<SpawnInfo> row = spawnInfos[i];
        if (!row) continue;
        Retain(row);
        Spawn(row, false);
        // Moved on right after the spawn, even a failed one, so that YetToSpawn looks only at
        // later rows and an operator does not wait for an item that will not come.
        nextRow = i + 1;
        WakeDeferred(false);
        if (WidgetManager* ui = WidgetManager::TryInstance()) {
            // The spawn share is added on top of the two earlier loading stages. With 4 rows, the
            // third has i = 2 and shows half of the share; the casts keep 2 / 4 from becoming 0.
            ui->SetProgress(WidgetManager::sPlayingProgress + WidgetManager::sSceneProgress +
                                float(double(i) / double(n)) * WidgetManager::sSpawnProgress,
                            false);
        }
        co_yield nullptr;
    }
    // Null rows at the end do not advance nextRow in the loop, so it is set here before everything
    // still waiting is released.
    nextRow = n;
    WakeDeferred(true);
    if (onLoaded) onLoaded();
}

namespace {

constexpr std::string_view kWalkPath = "_WalkPathOperator";
constexpr std::string_view kDrivePath = "_PathOperator";

bool IsPathTemplate(const std::string& path) {
    // The leading underscore keeps the two endings apart: a name ending in "_WalkPathOperator"
    // does not also end in "_PathOperator".
    return path.ends_with(kWalkPath) || path.ends_with(kDrivePath);
}

/// An operator's path template holds only its nodes, "node_01", "node_02", ... in the frame of the city: the
/// kind of operator follows from the template's name, and the nodes, in name order, become its path.
AbsSpawnItem* MakePathOperator(const std::string& path) {
    engine::GameObject* object = ResManager::Instantiate(path);
    object->SetActive(false);
    // A template that already carries its own spawn item is used as it is, without building a
    // path.
    if (auto* item = object->GetComponent<AbsSpawnItem>()) return item;
    PathOperator* op =
        path.ends_with(kWalkPath) ? object->AddComponent<WalkPathOperator>() : object->AddComponent<PathOperator>();
    std::vector<engine::GameObject*> nodes;
    for (const auto& child : object->Children()) {
        if (child->GetName().starts_with("node_")) nodes.push_back(child.get());
    }
    // The names are compared as text, so the numbers need equal width: "node_02" sorts before
    // "node_10", but "node_2" would come after it.
    std::sort(nodes.begin(), nodes.end(),
              [](const engine::GameObject* a, const engine::GameObject* b) { return a->GetName() < b->GetName(); });
    auto* tween = object->AddComponent<engine::TweenPath>();
    for (const engine::GameObject* node : nodes) tween->nodes.push_back(node->GetTransform()->GetLocalPosition());
    op->tweenPath = engine::Ref<engine::TweenPath>(tween);
    return op;
}

}  // namespace

void SpawnManager::Spawn(const std::shared_ptr<SpawnInfo>& spawnInfo, bool runInMissionBuilder) {
    // Without at least a middling device, car spawners are left out; the row still counts as
    // handled.
    if (spawnInfo->path.find("CarSpawner") != std::string::npos && !SysInfoManager::IsSysLevelHighOrMid()) return;
    try {
        if (spawnInfo->path.empty()) throw std::runtime_error("Spawn row " + spawnInfo->ID + " names no template");
        AbsSpawnItem* item = IsPathTemplate(spawnInfo->path)
                                 ? MakePathOperator(spawnInfo->path)
                                 : ResManager::InstantiateComponent<AbsSpawnItem>(spawnInfo->path);
        if (!item)
            throw std::runtime_error("The template " + spawnInfo->path + " of " + spawnInfo->ID + " is no spawn item");
        engine::GameObject* object = item->GetGameObject();
        object->SetName("_" + spawnInfo->ID + "_" + SimpleTypeName(typeid(*item)));
        item->spawnInfo = spawnInfo;
        object->GetTransform()->SetParent(GetTransform());
        item->awake = false;
        if (auto* man = dynamic_cast<AbsManController*>(item)) {
            // In play a person dresses when he wakes; one laid out for editing is dressed at once.
            man->inited = false;
            if (runInMissionBuilder) man->Init(true);
        }
        object->GetTransform()->SetPosition(OrrinHelper::StrToVector3(spawnInfo->spawn_position));
        object->GetTransform()->SetEulerAngles(OrrinHelper::StrToVector3(spawnInfo->spawn_rotaion));
        object->SetActiveRecursively(runInMissionBuilder);
        item->LoadFromSpawnInfo();
        // Listed last, so an item whose setup threw is neither found by ID nor counted as a
        // target. The error is logged and the next row goes on.
        spawnItems.emplace_back(item);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
}

void SpawnManager::Retain(const std::shared_ptr<SpawnInfo>& row) {
    // Rows are told apart by address, not by ID, so arming the same row object twice keeps its
    // first listener.
    if (FindArmed(*row)) return;
    Armed& entry = armed.emplace_back();
    entry.row = row;
    if (row->gen_condition.empty()) return;  // Nothing will ever wake it.
    const std::weak_ptr<SpawnInfo> weak = row;
    entry.trigger = GameContextBoolExpression::Trigger::Owned(this, [this, weak](const std::string&, const auto&) {
        if (const auto live = weak.lock()) OnTrigger(live);
    });
    try {
        GameContextBoolExpression& condition = GameContextBoolExpression::Get(row->gen_condition);
        condition.StartListening(entry.trigger);
        // Set only once listening has begun; Clear takes a row without it as having nothing to
        // stop.
        row->genExpression = &condition;
    } catch (const std::exception& error) {
        // A condition that does not read never holds: its row sleeps, and the rest of the mission comes up.
        Logger::E("Spawn row " + row->ID + ": the condition \"" + row->gen_condition +
                  "\" does not read: " + error.what());
    }
}

SpawnManager::Armed* SpawnManager::FindArmed(const SpawnInfo& row) {
    for (Armed& entry : armed) {
        if (entry.row.get() == &row) return &entry;
    }
    return nullptr;
}

void SpawnManager::OnTrigger(const std::shared_ptr<SpawnInfo>& spawnInfo) {
    Armed* entry = FindArmed(*spawnInfo);
    if (!entry || !entry->callback) return;
    // Indexed: waking may append clones to the list.
    for (std::size_t i = 0; i < spawnItems.size(); ++i) {
        AbsSpawnItem* item = spawnItems[i].TryGet();
        // Matching goes by ID, so every item sharing it wakes, including clones with that ID
        // appended during the loop.
        if (!item || !item->spawnInfo || item->spawnInfo->ID != spawnInfo->ID) continue;
        WakeUp(item);
        // Spent only when an item was found: a condition that fires before its item exists can
        // still wake it on a later firing.
        if (Armed* own = FindArmed(*item->spawnInfo)) own->callback = false;
    }
}

void SpawnManager::WakeUp(AbsSpawnItem* spawnItem) {
    if (spawnItem->awake) return;
    // Marked before the checks below, so a second call cannot queue the item twice. WakeDeferred
    // therefore calls the item's own WakeUp directly, since this method would return at once.
    spawnItem->awake = true;
    // An operator whose vehicle stands in a later row would look for it before it exists: it waits for it.
    if (auto* op = dynamic_cast<AbsOperator*>(spawnItem);
        op && !op->targetId.empty() && !GetSpawnItem(op->targetId) && YetToSpawn(op->targetId)) {
        deferred.emplace_back(op);
        return;
    }
    // These wait for the whole list, not for one row, so that all items are in place when they
    // wake.
    if ((dynamic_cast<ZRandomCloneItem*>(spawnItem) || dynamic_cast<ZRandomSortItem*>(spawnItem)) &&
        nextRow < spawnInfos.size()) {
        deferredPlacers.emplace_back(spawnItem);
        return;
    }
    spawnItem->WakeUp();
}

bool SpawnManager::YetToSpawn(const std::string& id) const {
    for (std::size_t i = nextRow; i < spawnInfos.size(); ++i) {
        if (spawnInfos[i] && spawnInfos[i]->ID == id) return true;
    }
    return false;
}

void SpawnManager::WakeDeferred(bool all) {
    // Taken out first: a woken operator may wake others in turn.
    std::vector<engine::Ref<AbsOperator>> waiting;
    waiting.swap(deferred);
    std::vector<engine::Ref<AbsSpawnItem>> placers;
    if (all) placers.swap(deferredPlacers);
    for (const auto& entry : waiting) {
        AbsOperator* op = entry.TryGet();
        if (!op) continue;
        // Say an operator in row 1 targets row 4. It stays queued while nextRow is 2 to 4; after
        // row 4 it wakes, whether or not that spawn succeeded.
        if (all || GetSpawnItem(op->targetId) || !YetToSpawn(op->targetId)) {
            op->WakeUp();
        } else {
            deferred.push_back(entry);
        }
    }
    for (const auto& entry : placers) {
        if (AbsSpawnItem* placer = entry.TryGet()) placer->WakeUp();
    }
}

AbsSpawnItem* SpawnManager::GetSpawnItem(const std::string& id) const {
    for (const auto& entry : spawnItems) {
        AbsSpawnItem* item = entry.TryGet();
        if (item && item->spawnInfo && item->spawnInfo->ID == id) return item;
    }
    return nullptr;
}

AbsItem* SpawnManager::GetEnemy(AbsItem::Group group) const {
    // Only the ManBad group has an enemy here, and that is the current player; other groups get
    // null.
    if (group != AbsItem::Group::ManBad) return nullptr;
    return InputPlayerController::Current();
}

bool SpawnManager::IsLastTarget(AbsItem* item) const {
    AbsItem* standsFor = item && sTargetOf ? sTargetOf(item) : nullptr;
    if (auto* wrapper = dynamic_cast<WrapperItem*>(item)) standsFor = wrapper->targetItem.TryGet();
    if (auto* part = dynamic_cast<WrapperManController*>(item)) standsFor = part->targetItem.TryGet();
    int count = 0;
    bool found = false;
    for (const auto& entry : spawnItems) {
        AbsSpawnItem* target = entry.TryGet();
        if (!target || !target->spawnInfo || target->spawnInfo->tag != SpawnInfo::TAG_TARGET) continue;
        if (!target->IsEnabled()) continue;
        ++count;
        if (target == item || (standsFor && target == standsFor)) found = true;
    }
    // With two enabled targets the count is 2 and the answer is false for either. Once one is
    // disabled, the other gives true, as does a part or wrapper standing for it. A null item
    // matches nothing.
    return count == 1 && found;
}

void SpawnManager::Clear() {
    for (Armed& entry : armed) {
        GameContextBoolExpression* condition = entry.row->genExpression;
        if (!condition) continue;
        condition->StopListening(entry.trigger);
        condition->ClearListeners();
        // The rows are shared and can outlive this manager, so the raw pointer is taken back from
        // them.
        entry.row->genExpression = nullptr;
    }
    armed.clear();
}

std::vector<PositionItem*> SpawnManager::GetPositionItems(int positionGroup) const {
    std::vector<PositionItem*> found;
    for (PositionItem* position : GetSpawnItems<PositionItem>()) {
        if (position->positionGroup == positionGroup) found.push_back(position);
    }
    return found;
}

void SpawnManager::Reflect(engine::TypeBuilder<SpawnManager>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}
