/*
 * Keeps pools in one list and finds them by the name of their scene object, both for direct
 * callers and for the actions registered near the end. Each action unpacks its arguments by
 * position, calls the provider and boxes the result, with an empty value standing for none.
 * Creating a pool puts it on a new child object and starts its warm-up. Retain and Release then
 * work on that pool's items, so a copy has to come back under the name it was taken by.
 */
#include "core/pools/ObjectPoolProvider.h"

#include "core/messages/SwitchType.h"
#include "engine/scene/TypeBuilder.h"

namespace {

using GameObjectRef = engine::Ref<engine::GameObject>;

// Holds the provider by reference, not as an owner, so an action must not run after its provider
// is destroyed.
class AbsObjectPoolAction {
public:
    explicit AbsObjectPoolAction(ObjectPoolProvider& provider) : provider(provider) {}
    ObjectPoolProvider& provider;
};

class CreateRecyclePoolAction : public IAction_Result_0, AbsObjectPoolAction {
public:
    using AbsObjectPoolAction::AbsObjectPoolAction;
    engine::Value ActWithResult(const Args& data) override {
        GameObjectRecycle* pool = nullptr;
        // With a template alone the limit is 1, so such a pool has a single copy to lend at a
        // time.
        SwitchType<engine::Value>(data)
            .Case([&](const GameObjectRef& origin, int size) { pool = provider.CreateRecyclePool(origin, size); })
            .Case([&](const GameObjectRef& origin) { pool = provider.CreateRecyclePool(origin, 1); });
        return pool ? engine::Value(engine::Ref<GameObjectRecycle>(pool)) : engine::Value();
    }
};

class DeleteRecyclePoolAction : public IAction_Void_0, AbsObjectPoolAction {
public:
    using AbsObjectPoolAction::AbsObjectPoolAction;
    void Act(const Args& data) override { provider.DeleteRecyclePool(data.at(0).As<std::string>()); }
};

class GetRecyclePoolAction : public IAction_Result_0, AbsObjectPoolAction {
public:
    using AbsObjectPoolAction::AbsObjectPoolAction;
    engine::Value ActWithResult(const Args& data) override {
        GameObjectRecycle* pool = provider.GetRecyclePool(data.at(0).As<std::string>());
        return pool ? engine::Value(engine::Ref<GameObjectRecycle>(pool)) : engine::Value();
    }
};

class RetainRecycleAction : public IAction_Result_0, AbsObjectPoolAction {
public:
    using AbsObjectPoolAction::AbsObjectPoolAction;
    engine::Value ActWithResult(const Args& data) override {
        engine::GameObject* copy = provider.Retain(data.at(0).As<std::string>());
        return copy ? engine::Value(GameObjectRef(copy)) : engine::Value();
    }
};

class ReleaseRecycleAction : public IAction_Void_0, AbsObjectPoolAction {
public:
    using AbsObjectPoolAction::AbsObjectPoolAction;
    void Act(const Args& data) override {
        provider.Release(data.at(0).As<std::string>(), data.at(1).As<GameObjectRef>().TryGet());
    }
};

}  // namespace

void ObjectPoolProvider::OnCreate() {
    AbsSingletonScriptProvider::OnCreate();
    // A provider that is not the singleton's instance stops here and leaves its listed pools
    // unwarmed.
    if (!IsInstance()) return;
    for (const auto& pool : gameObjectRecycles) {
        if (pool) pool->WarmUp();
    }
}

GameObjectRecycle* ObjectPoolProvider::CreateRecyclePool(const engine::Ref<engine::GameObject>& origin, int size) {
    // The object's name becomes the pool's key. Templates with equal names therefore give pools
    // that share a key, and without a template the key is "GameObjectRecycle".
    engine::Ref<engine::GameObject> object =
        engine::GameObject::Create(origin ? origin->GetName() : std::string("GameObjectRecycle"));
    object->GetTransform()->SetParent(GetGameObject()->GetTransform());
    auto* pool = object->AddComponent<GameObjectRecycle>();
    // Template and limit are set before WarmUp because its routine reads both: it ends at once
    // without a template and stops at the limit. A size of 10 is filled in steps of 4, 4 and 2
    // copies.
    pool->originObj = origin;
    pool->max = size;
    gameObjectRecycles.emplace_back(pool);
    pool->WarmUp();
    return pool;
}

void ObjectPoolProvider::DeleteRecyclePool(const std::string& name) {
    // The predicate also does the destroying, so a matching pool loses its objects and its list
    // entry in the same pass. Empty entries do not match and stay in the list.
    std::erase_if(gameObjectRecycles, [&](const engine::Ref<GameObjectRecycle>& pool) {
        if (!pool || pool->GetGameObject()->GetName() != name) return false;
        engine::SceneRuntime& runtime = engine::SceneRuntime::Get();
        // The template goes too, so it must not be one that another pool still needs. When the
        // pool is its own template, the next call alone covers it.
        if (pool->originObj && pool->originObj.Get() != pool->GetGameObject()) runtime.Destroy(pool->originObj.Get());
        runtime.Destroy(pool->GetGameObject());
        return true;
    });
}

GameObjectRecycle* ObjectPoolProvider::GetRecyclePool(const std::string& name) const {
    // The earliest entry wins when several pools share the name.
    for (const auto& pool : gameObjectRecycles) {
        if (pool && pool->GetGameObject()->GetName() == name) return pool.Get();
    }
    return nullptr;
}

engine::GameObject* ObjectPoolProvider::Retain(const std::string& name) {
    GameObjectRecycle* pool = GetRecyclePool(name);
    if (!pool) return nullptr;
    // The item is marked used here but not activated: a copy that warm-up or an earlier release
    // left inactive comes out inactive, and the caller has to activate it.
    const auto item = pool->Retain();
    return item ? item->go.TryGet() : nullptr;
}

void ObjectPoolProvider::Release(const std::string& name, const engine::GameObject* object) {
    for (const auto& pool : gameObjectRecycles) {
        if (!pool || pool->GetGameObject()->GetName() != name) continue;
        // The search goes on after a match and through each pool of the name, since the caller
        // does not say which of them lent the copy. An object that no item holds changes nothing.
        for (const auto& item : pool->recycleItems) {
            if (item->go.TryGet() == object) item->Release();
        }
    }
}

void ObjectPoolProvider::RegisterActions() {
    RegisterAction(ACTION_OBJECTPOOL_CREATE, std::make_shared<CreateRecyclePoolAction>(*this));
    RegisterAction(ACTION_OBJECTPOOL_DELETE, std::make_shared<DeleteRecyclePoolAction>(*this));
    RegisterAction(ACTION_OBJECTPOOL_GET, std::make_shared<GetRecyclePoolAction>(*this));
    RegisterAction(ACTION_OBJECTPOOL_RETAIN, std::make_shared<RetainRecycleAction>(*this));
    RegisterAction(ACTION_OBJECTPOOL_RELEASE, std::make_shared<ReleaseRecycleAction>(*this));
}

void ObjectPoolProvider::Reflect(engine::TypeBuilder<ObjectPoolProvider>& type) {
    type.Base<engine::Script>().Field("gameObjectRecycles", &ObjectPoolProvider::gameObjectRecycles);
    ReflectSingleton(type);
}
