#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/items/AbsItem.h"
#include "gameplay/npc/AITrigger.h"

class SpawnInfo;

/// The base of everything a mission spawns from a spawn row: people, cars, props, operators and the player's
/// shooting positions. The spawner makes it asleep and inactive, hands it its row and fills its marked settings
/// from the row's extra text; when the row's condition holds it wakes the item once, which shows it, starts the
/// clocks of the row's rules and seats it under its parent item when the row names one.
///
/// From then on the item advances the clocks every frame and offers the first rule that has fallen due to
/// `OnAITrigger`; an `OnEventTrigger` message fires the rules written for exactly that event at once. Kinds
/// that act on rules (people, cars) override `OnAITrigger`; the others ignore them.
class AbsSpawnItem : public AbsItem {
public:
    /// One rule as a mission-building tool holds it: its happening and its action.
    struct AITriggerDescription {
        std::string aiEvent;
        std::string aiAction;
        /// The rule as a row writes it, "when-action".
        std::string ToString() const { return aiEvent + "-" + aiAction; }
    };

    /// No behaviour reads it.
    bool ignore = false;
    /// Set by the spawner when it wakes the item.
    bool awake = false;
    std::shared_ptr<SpawnInfo> spawnInfo;
    /// A spawn row ID, optionally followed by '.' and a transform path under that item.
    std::string parentPath;
    engine::Ref<AbsSpawnItem> parentItem;
    /// The row's rules, parsed at wake-up.
    AITriggers aiTriggers;

    /// Shows the item, parses its row's rules and seats it under its parent item.
    virtual void WakeUp();
    /// Called right after `WakeUp` on a copy that a clone item made.
    virtual void WakeUpClone() {}
    /// Fills the marked fields from the row's extra settings.
    virtual void LoadFromSpawnInfo();
    /// A rule has fallen due, or its event arrived. Spend it with `Triggered()` once acted on: a rule left
    /// pending is offered again next frame.
    virtual void OnAITrigger(AbsAITrigger& aiTrigger);

    /// Advances the row's clocks and offers the first due rule.
    void OnFrame() override;

    /// The row ID, or empty without a row.
    const std::string& SpawnId() const;

    /// Sends `OnEventTrigger` with `event` to the spawned item of that row ID; false when there is none.
    bool SendEventTo(const std::string& id, const std::string& event);
    /// Sends an event written as "rowID*event".
    bool SendEventTo(const std::string& idStarEvent);

    /// Finds a spawned item by its row ID; the spawner sets how. None while no spawner is wired.
    static std::function<AbsSpawnItem*(const std::string& id)> sFindSpawnItem;
    static AbsSpawnItem* FindSpawnItem(const std::string& id);
    /// The path a template file in the content folder is loaded by, for the tools that write spawn rows:
    /// "content/resources/items/man/man.json" gives "items/man/man".
    static std::string GetResPath(std::string assetPath);

    static void Reflect(engine::TypeBuilder<AbsSpawnItem>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
    /// Fires the rules of an event that has reached the item.
    void OnEventTriggered(const std::string& event);
};

/// A spawned item that stays active when the spawner sets a mission up again over items that already exist.
class AbsSpawnStaticItem : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<AbsSpawnStaticItem>& type);
};
