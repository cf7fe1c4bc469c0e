#pragma once

#include <string>
#include <vector>

#include "engine/navigation/PathFollower.h"
#include "gameplay/npc/AbsSpawnItem.h"

/// A spawned item that acts on another spawned item, named by its row ID in the row's extra settings.
class AbsOperator : public AbsSpawnItem {
public:
    std::string targetId;
    /// Seconds the operation takes.
    float duration = 3;
    /// Real seconds before it starts.
    float delay = 0;
    engine::Ref<AbsSpawnItem> targetItem;

    static void Reflect(engine::TypeBuilder<AbsOperator>& type);
};

/// Moves another spawned item along the path of nodes on its own template, off the navigation mesh: a
/// helicopter's circuit, a van rolling down a street. When woken it waits `delay` real seconds, puts the item on
/// the first node facing the second and carries it along the nodes at an even pace in `duration` seconds of game
/// time, then calls `OnComplete` once.
class PathOperator : public AbsOperator {
public:
    engine::Ref<engine::TweenPath> tweenPath;
    /// How fast the item turns toward where it goes, as a share of the way per second.
    float rotateSpeed = 1;
    engine::Ref<engine::Transform> lookTrans;
    /// Moves through the smooth path tween instead of straight from node to node.
    bool useTween = false;

    void WakeUp() override;
    /// The movement has ended.
    virtual void OnComplete() {}

    /// The point `elapsed` seconds into a straight-line walk over `nodes` in `duration` seconds; the last node
    /// once the time is up. A closed path (last node on the first) is walked round like any other.
    static engine::Vec3 PointAt(const std::vector<engine::Vec3>& nodes, const std::vector<float>& weights,
                                float elapsed, float duration, engine::Vec3* segmentEnd = nullptr);

    static void Reflect(engine::TypeBuilder<PathOperator>& type);

protected:
    void Begin();
    engine::Routine MoveTo();

private:
    void Complete();
    bool completed = false;
};
