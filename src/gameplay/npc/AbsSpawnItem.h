#pragma once

#include <memory>
#include <string>

#include "framework/items/AbsItem.h"

class SpawnInfo;

/// The base of everything a mission spawns from a spawn row: people, cars, props, operators and the player's
/// shooting positions. The spawner makes it asleep and inactive, hands it its row and fills its marked settings
/// from the row's extra text; when the row's condition holds it wakes the item once, which shows it and seats
/// it under its parent item when the row names one.
class AbsSpawnItem : public AbsItem {
public:
    /// No behaviour reads it.
    bool ignore = false;
    /// Set by the spawner when it wakes the item.
    bool awake = false;
    std::shared_ptr<SpawnInfo> spawnInfo;
    /// A spawn row ID, optionally followed by '.' and a transform path under that item.
    std::string parentPath;
    engine::Ref<AbsSpawnItem> parentItem;

    /// Shows the item and seats it under its parent item.
    virtual void WakeUp();
    /// Called right after `WakeUp` on a copy that a clone item made.
    virtual void WakeUpClone() {}
    /// Fills the marked fields from the row's extra settings.
    virtual void LoadFromSpawnInfo();

    /// The row ID, or empty without a row.
    const std::string& SpawnId() const;

    /// Finds a spawned item by its row ID; the spawner sets how. None while no spawner is wired.
    static std::function<AbsSpawnItem*(const std::string& id)> sFindSpawnItem;

    static void Reflect(engine::TypeBuilder<AbsSpawnItem>& type);
};

/// A spawned item that stays active when the spawner sets a mission up again over items that already exist.
class AbsSpawnStaticItem : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<AbsSpawnStaticItem>& type);
};
