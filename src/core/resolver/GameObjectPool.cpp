/*
 * Keeps a static reference to one registry script and searches that script's list of object
 * references by name. Instance finds or builds the script on demand, while OnCreate and
 * OnDestroyed keep the static reference in step with its life. The register script adds its own
 * object through the same Instance.
 */
#include "core/resolver/GameObjectPool.h"

#include <algorithm>

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"

GameObjectPool& GameObjectPool::Instance() {
    if (GameObjectPool* live = sGameObjectPool.TryGet()) return *live;
    engine::GameObject* object = engine::SceneRuntime::Get().Find("_GameObjectPool");
    if (!object) object = engine::GameObject::Create("_GameObjectPool").Get();
    GameObjectPool* pool = object->GetComponent<GameObjectPool>();
    if (!pool) pool = object->AddComponent<GameObjectPool>();
    sGameObjectPool = engine::Ref<GameObjectPool>(pool);
    return *pool;
}

engine::GameObject* GameObjectPool::Find(const std::string& name) const {
    for (const auto& object : gameObjects) {
        // Entries can outlive their objects, so a dead reference is passed over.
        if (engine::GameObject* live = object.TryGet(); live && live->GetName() == name) return live;
    }
    return nullptr;
}

void GameObjectPool::Remove(const engine::GameObject* object) {
    const auto it = std::find_if(gameObjects.begin(), gameObjects.end(),
                                 [&](const engine::Ref<engine::GameObject>& o) { return o.TryGet() == object; });
    // Only the first match goes: an object added twice stays listed once.
    if (it != gameObjects.end()) gameObjects.erase(it);
}

void GameObjectPool::OnCreate() {
    sGameObjectPool = engine::Ref<GameObjectPool>(this);
}

void GameObjectPool::OnDestroyed() {
    // Another copy's destruction must leave the registered reference alone.
    if (sGameObjectPool.TryGet() == this) sGameObjectPool = {};
}

void GameObjectPool::Reflect(engine::TypeBuilder<GameObjectPool>& type) {
    type.Base<engine::Script>().Field("gameObjects", &GameObjectPool::gameObjects);
}

void GameObjectPoolRegister::OnCreate() {
    if (!isRegistered) GameObjectPool::Instance().Add(GetGameObject());
}

void GameObjectPoolRegister::Reflect(engine::TypeBuilder<GameObjectPoolRegister>& type) {
    type.Base<engine::Script>().Field("isRegistered", &GameObjectPoolRegister::isRegistered);
}
