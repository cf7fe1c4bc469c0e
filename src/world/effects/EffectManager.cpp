/*
 * Finds pools of effect copies by the name of their template and plays a copy for a given time.
 * OnCreate gathers the pools from the objects below the manager, and OnStart switches their
 * contents off and warms them up over several frames. Play then starts one routine per effect,
 * which takes a copy, runs it and gives it back to its pool.
 */
#include "world/effects/EffectManager.h"

#include "core/device/SysInfoManager.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

void EffectManager::Reflect(TypeBuilder<EffectManager>& type) {
    type.Base<Script>();
    ReflectSingleton(type);
}

void EffectManager::OnCreate() {
    SingletonScript::OnCreate();
    // An object that is not the singleton's instance stops here and collects no pools.
    if (!IsInstance()) return;
    _transform = Ref<Transform>(GetGameObject()->GetTransform());
    goRecycles.clear();
    for (GameObjectRecycle* pool : GetGameObject()->GetComponentsInChildren<GameObjectRecycle>())
        goRecycles.emplace_back(pool);
}

void EffectManager::OnStart() {
    // The effects placed under the manager wait switched off; only their pools' objects stay on.
    Transform* own = GetGameObject()->GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        GameObject* child = own->GetChild(i)->GetGameObject();
        // The recursive call switches the child itself off too, so the child is switched on after
        // it; the other order would leave the pool's object off.
        child->SetActiveRecursively(false);
        child->SetActive(true);
    }
    StartRoutine(WarmUpC(), "WarmUpC");
}

// Yields three times after each pool to spread the work: four pools make 4 * 3 + 1 = 13 yields.
// The loop keeps its place in goRecycles between frames, so the list must not change while it
// runs.
Routine EffectManager::WarmUpC() {
    for (const Ref<GameObjectRecycle>& pool : goRecycles) {
        if (GameObjectRecycle* p = pool.TryGet()) p->WarmUp();
        for (int frame = 0; frame < 3; ++frame) co_yield nullptr;
    }
    co_yield nullptr;
}

void EffectManager::WarmUp(const std::string& effectType) {
    if (GameObjectRecycle* pool = GetEffectRecycle(effectType)) pool->WarmUp();
}

GameObjectRecycle* EffectManager::GetEffectRecycle(const std::string& effectType) const {
    for (const Ref<GameObjectRecycle>& ref : goRecycles) {
        GameObjectRecycle* pool = ref.TryGet();
        if (pool && pool->originObj && pool->originObj->GetName() == effectType) return pool;
    }
    return nullptr;
}

std::shared_ptr<GameObjectRecycle::GoRecycleItem> EffectManager::GetEffect(const std::string& effectType) const {
    GameObjectRecycle* pool = GetEffectRecycle(effectType);
    return pool ? pool->Retain() : nullptr;
}

void EffectManager::Play(const std::string& effectType, Vec3 position, Vec3 euler, Transform* parent, float time) {
    if (!SysInfoManager::IsSysLevelHighOrMid()) return;
    StartRoutine(PlayC(effectType, position, euler, Ref<Transform>(parent), time));
}

// Takes its arguments by value and the parent as a Ref, because the routine outlives the call to
// Play and the parent may be destroyed during the wait.
Routine EffectManager::PlayC(std::string effectType, Vec3 position, Vec3 euler, Ref<Transform> parent, float time) {
    GameObjectRecycle* pool = GetEffectRecycle(effectType);
    if (!pool) co_return;
    const Ref<GameObjectRecycle> poolRef(pool);
    const auto item = pool->Retain();
    if (!item || !item->go) {
        co_yield nullptr;
        co_return;
    }
    GameObject* copy = item->go.Get();
    copy->GetTransform()->SetPosition(position);
    copy->GetTransform()->SetEulerAngles(euler);
    if (Transform* under = parent.TryGet()) copy->GetTransform()->SetParent(under, true);
    copy->SetActiveRecursively(true);
    // A copy is played again and again: its systems start each time, and leave nothing behind for the next.
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* system : copy->GetComponentsInChildren<ParticleSystem>()) {
        system->emission = true;
        system->Play();
        systems.emplace_back(system);
    }
    co_yield WaitSeconds{time};
    // The systems are looked up again through their Refs, as some may have gone during the wait.
    for (const Ref<ParticleSystem>& ref : systems) {
        if (ParticleSystem* system = ref.TryGet()) {
            system->emission = false;
            system->Clear();
        }
    }
    // Only a copy that was given a parent has to move back under its pool. This comes before
    // Release, so that the next user does not find the copy under the old parent.
    if (parent && poolRef && item->go)
        item->go->GetTransform()->SetParent(poolRef->GetGameObject()->GetTransform(), true);
    item->Release();
}

Vec3 EffectManager::FacingNormal(Vec3 normal) {
    return ToEuler(FromToRotation(kForward, normal));
}
