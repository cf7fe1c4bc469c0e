/*
 * Sends pooled cars down a lane at random intervals. OnCreate starts AwakeC, which collects and
 * warms up the pools; WakeUp starts SpawnC, which keeps drawing cars from them. Each car then gets
 * two routines of its own, MoveC to drive it and ReleaseC to hand it back. On a low-level device
 * the pool list is not filled and WakeUp starts no loop.
 */
#include "gameplay/npc/CarSpawner.h"

#include "core/device/SysInfoManager.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

void CarSpawner::OnCreate() {
    AbsSpawnItem::OnCreate();
    StartRoutine(AwakeC());
}

engine::Routine CarSpawner::AwakeC() {
    if (SysInfoManager::IsSysLevelHighOrMid()) {
        gameObjectRecycles.clear();
        for (GameObjectRecycle* pool : GetGameObject()->GetComponentsInChildren<GameObjectRecycle>()) {
            gameObjectRecycles.emplace_back(pool);
        }
        for (const auto& ref : gameObjectRecycles) {
            if (GameObjectRecycle* pool = ref.TryGet()) {
                pool->max = 4;
                pool->WarmUp();
            }
            // Two frames between pools spread the cost of warming them up. The list must not
            // change during these waits, because the loop holds an iterator into it.
            co_yield engine::WaitEndOfFrame{};
            co_yield engine::WaitEndOfFrame{};
        }
    }
    // The pools' own objects hold only the waiting copies: a car on the road is taken out from under them.
    for (const auto& ref : gameObjectRecycles) {
        // A pool sitting on the spawner's own object is left active, since switching it off would
        // switch off the spawner too.
        if (GameObjectRecycle* pool = ref.TryGet(); pool && pool->GetGameObject() != GetGameObject()) {
            pool->GetGameObject()->SetActive(false);
        }
    }
}

void CarSpawner::WakeUp() {
    if (!SysInfoManager::IsSysLevelHighOrMid()) return;
    AbsSpawnItem::WakeUp();
    StartRoutine(SpawnC());
}

// Starts a further endless loop rather than sending a single car; it runs beside the one from
// WakeUp.
void CarSpawner::Spawn() {
    StartRoutine(SpawnC());
}

std::shared_ptr<GameObjectRecycle::GoRecycleItem> CarSpawner::Retain() {
    if (gameObjectRecycles.empty()) return nullptr;
    GameObjectRecycle* pool =
        gameObjectRecycles[std::size_t(engine::Random::Range(0, int(gameObjectRecycles.size())))].TryGet();
    return pool ? pool->Retain() : nullptr;
}

engine::Routine CarSpawner::SpawnC() {
    for (;;) {
        if (auto item = Retain(); item && item->go) {
            engine::GameObject* car = item->go.Get();
            car->GetTransform()->SetParent(nullptr);
            car->SetActiveRecursively(true);
            car->SetLayerRecursively(GetGameObject()->GetLayer());
            car->GetTransform()->SetPositionAndRotation(GetTransform()->GetPosition(), GetTransform()->GetRotation());
            Move(car);
            Release(item, releaseTime);
        }
        // With the defaults the wait is 2.5 to 3.5 seconds. It also follows a failed Retain, so an
        // exhausted pool is simply tried again later.
        co_yield engine::WaitSeconds{duration + engine::Random::Range(-range, range)};
    }
}

void CarSpawner::Release(std::shared_ptr<GameObjectRecycle::GoRecycleItem> goRecycleItem, float time) {
    StartRoutine(ReleaseC(std::move(goRecycleItem), time));
}

engine::Routine CarSpawner::ReleaseC(std::shared_ptr<GameObjectRecycle::GoRecycleItem> goRecycleItem, float time) {
    co_yield engine::WaitSeconds{time};
    goRecycleItem->Release();
}

void CarSpawner::Move(engine::GameObject* go) {
    StartRoutine(MoveC(engine::Ref<engine::GameObject>(go)));
}

engine::Routine CarSpawner::MoveC(engine::Ref<engine::GameObject> go) {
    // Tested every frame, because the car may be destroyed or switched off between two steps.
    while (go && go->IsActiveInHierarchy()) {
        engine::Transform* car = go->GetTransform();
        // The spawner's rotation is read each frame, so turning the spawner also turns cars
        // already under way. At 0.05 seconds per frame the default velocity moves a car 1 unit.
        car->SetPosition(car->GetPosition() + GetTransform()->GetRotation() * velocity * engine::Time::DeltaTime());
        co_yield nullptr;
    }
}

void CarSpawner::Reflect(engine::TypeBuilder<CarSpawner>& type) {
    type.Base<AbsSpawnItem>()
        .Field("duration", &CarSpawner::duration, SpawnInfo::MoreAttribute{})
        .Field("range", &CarSpawner::range, SpawnInfo::MoreAttribute{})
        .Field("releaseTime", &CarSpawner::releaseTime, SpawnInfo::MoreAttribute{})
        .Field("velocity", &CarSpawner::velocity, SpawnInfo::MoreAttribute{});
}
