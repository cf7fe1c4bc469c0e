#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "data/context/GameContextBoolExpression.h"
#include "framework/items/AbsItem.h"

class AbsOperator;
class AbsSpawnItem;
class PositionItem;
class SpawnInfo;

/// Turns the mission's spawn rows into items that sleep until their row's condition holds, one row a frame
/// while the mission loads, and answers lookups over what it made. Items live under its object, named
/// "_" + row ID + "_" + class, and stay listed until the scene ends, dead or not.
class SpawnManager : public SingletonScript<SpawnManager> {
public:
    std::vector<std::shared_ptr<SpawnInfo>> spawnInfos;
    std::vector<engine::Ref<AbsSpawnItem>> spawnItems;
    /// Runs once every row is done.
    std::function<void()> onLoaded;

    /// Starts spawning; the first row is made inside the call.
    void Init();
    engine::Routine InitC();
    /// Makes the sleeping item of one row; `runInMissionBuilder` leaves it awake-looking and active.
    void Spawn(const std::shared_ptr<SpawnInfo>& spawnInfo, bool runInMissionBuilder);
    /// The wake callback of every row: wakes the row's items and drops itself from the row.
    void OnTrigger(const std::shared_ptr<SpawnInfo>& spawnInfo);
    void WakeUp(AbsSpawnItem* spawnItem);

    AbsSpawnItem* GetSpawnItem(const std::string& id) const;
    template <class T>
    T* GetSpawnItem() const {
        for (const auto& item : spawnItems) {
            if (auto* typed = dynamic_cast<T*>(item.TryGet())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetSpawnItems() const {
        std::vector<T*> found;
        for (const auto& item : spawnItems) {
            if (auto* typed = dynamic_cast<T*>(item.TryGet())) found.push_back(typed);
        }
        return found;
    }
    /// The player for the bad people; none for every other group.
    AbsItem* GetEnemy(AbsItem::Group group) const;
    /// Whether `item` (or the target it stands for) is the one live target left.
    bool IsLastTarget(AbsItem* item) const;
    /// The position markers of a group, asleep or awake, in the order of the list.
    std::vector<PositionItem*> GetPositionItems(int positionGroup) const;
    /// Releases every row: the conditions stop calling back.
    void Clear();

    /// The target that a stand-in item (a body part, a wrapper) answers for; set by the kinds that have one.
    static inline std::function<AbsItem*(AbsItem* item)> sTargetOf;

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<SpawnManager>& type);

private:
    struct Armed {
        std::shared_ptr<SpawnInfo> row;
        GameContextBoolExpression::Trigger trigger;
        bool callback = true;
    };
    void Retain(const std::shared_ptr<SpawnInfo>& row);
    Armed* FindArmed(const SpawnInfo& row);

    /// Whether the row of that ID is still to be made by the spawn routine.
    bool YetToSpawn(const std::string& id) const;
    /// Wakes the operators held back for their target, once it exists; all of them, and the placers held
    /// back, with `all`.
    void WakeDeferred(bool all);

    std::vector<Armed> armed;
    /// Operators woken before the item they move was made, which the routine makes later.
    std::vector<engine::Ref<AbsOperator>> deferred;
    /// Placers woken while rows were still to be made: the items they copy or deal and the markers they
    /// use may stand in those rows, so they wake once every row is there.
    std::vector<engine::Ref<AbsSpawnItem>> deferredPlacers;
    /// The next row the spawn routine makes; the row count once it is done.
    std::size_t nextRow = 0;
};
