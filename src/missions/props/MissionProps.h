#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "gameplay/npc/AbsSpawnItem.h"

namespace engine {
class TweenRotation;
}

/// The mission props: spawned items that are neither people nor cars. They answer shots and contacts with
/// sounds, effects and the per-mission counters that mission conditions read.
namespace MissionProps {
/// The Euler angles of the shortest turn of the forward axis onto `normal`.
engine::Vec3 HitRotation(engine::Vec3 normal);
/// Adds one to the kill counter of the row's group: "group_" + the part of `group_id` before '.' + "_killed".
void CountGroupKill(const SpawnInfo* row);
void PlaySound(const std::string& name);
void PlayEffect(const std::string& name, engine::Vec3 position, engine::Vec3 euler, engine::Transform* parent,
                float seconds);
}  // namespace MissionProps

/// A shooting-range target: it swings up when it wakes and falls at its first hit, which counts as a kill.
class TargetItem : public AbsSpawnItem {
public:
    engine::Ref<engine::TweenRotation> tweenRotation;
    bool done = false;

    void WakeUp() override;
    static void Reflect(engine::TypeBuilder<TargetItem>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
    /// Swings the moving part between two angles.
    void Swing(engine::Vec3 from, engine::Vec3 to, float seconds);
    /// Moves the item sideways by up to a metre, so that rows of targets do not stand in line.
    void Scatter();
};

/// A target that falls at every hit, and counts every one.
class TargetItemWithHead : public TargetItem {
public:
    void WakeUp() override;
    static void Reflect(engine::TypeBuilder<TargetItemWithHead>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// A road block: a shot sounds off it and leaves a hole.
class RoadBlockItem : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<RoadBlockItem>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// A hittable thing with a sound and an effect of its own; it blows up when a person standing on it dies.
class Item : public AbsSpawnItem {
public:
    std::string hitSound = "hit_ground";
    std::string hitEffect = "flash_101";

    static void Reflect(engine::TypeBuilder<Item>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// An oil drum or the like: the first damage sets it off, and 0.1 s later it blasts everything within 5 m.
class ExplodeItem : public AbsSpawnItem {
public:
    static constexpr float kBlastRadius = 5;
    static constexpr float kBlastDelay = 0.1f;
    static constexpr int kBlastDamage = 999999;

    bool exploded = false;

    void WakeUp() override;
    static void Reflect(engine::TypeBuilder<ExplodeItem>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;

private:
    void Explode();
    void Blast(engine::Vec3 centre);
};

/// A trigger volume: whatever item enters or hits it is told its event.
class EventTriggerItem : public AbsSpawnItem {
public:
    std::string eventTrigger = "E_Arrive";

    static void Reflect(engine::TypeBuilder<EventTriggerItem>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// A spot of a position group, for the random placers.
class PositionItem : public AbsSpawnItem {
public:
    int positionGroup = 0;

    static void Reflect(engine::TypeBuilder<PositionItem>& type);
};

/// Marks a mission whose target is drawn at random among its people.
class RandomTarget : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<RandomTarget>& type);
};

/// Stands for another spawned item: every message goes to it, and its answer comes back.
class WrapperItem : public AbsSpawnItem {
public:
    engine::Ref<AbsItem> targetItem;

    engine::Value HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) override;
    static void Reflect(engine::TypeBuilder<WrapperItem>& type);
};

/// An item that stays upright: every physics step it runs its rules' clocks once more and drops its roll.
class KeepRotationItem : public AbsSpawnItem {
public:
    void OnPhysicsStep() override;
    static void Reflect(engine::TypeBuilder<KeepRotationItem>& type);
};
