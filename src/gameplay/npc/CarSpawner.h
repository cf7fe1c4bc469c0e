#pragma once

#include <memory>
#include <vector>

#include "core/pools/GameObjectRecycle.h"
#include "gameplay/npc/AbsSpawnItem.h"

/// Ambient traffic: placed at the start of a lane and facing along it, it sends a pooled car down the lane
/// every few seconds, straight ahead at a constant speed, off the navigation mesh and physics, and takes it
/// back after a fixed life. High and Mid devices only.
class CarSpawner : public AbsSpawnItem {
public:
    /// Mean seconds between two cars, varied by up to `range` either way.
    float duration = 3;
    float range = 0.5f;
    /// Seconds a car drives before it goes back to its pool.
    float releaseTime = 10;
    /// Every car's velocity in the spawner's frame (+z forward).
    engine::Vec3 velocity{0, 0, 20};
    std::vector<engine::Ref<GameObjectRecycle>> gameObjectRecycles;

    void OnCreate() override;
    void WakeUp() override;

    /// A car from a pool chosen at random; none when that pool is spent or there are no pools.
    std::shared_ptr<GameObjectRecycle::GoRecycleItem> Retain();
    void Release(std::shared_ptr<GameObjectRecycle::GoRecycleItem> goRecycleItem, float time);
    void Move(engine::GameObject* go);
    void Spawn();

    static void Reflect(engine::TypeBuilder<CarSpawner>& type);

protected:
    engine::Routine AwakeC();
    engine::Routine SpawnC();
    engine::Routine ReleaseC(std::shared_ptr<GameObjectRecycle::GoRecycleItem> goRecycleItem, float time);
    engine::Routine MoveC(engine::Ref<engine::GameObject> go);
};
