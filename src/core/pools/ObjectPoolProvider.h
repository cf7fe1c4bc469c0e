#pragma once

#include <string>
#include <vector>

#include "core/pools/GameObjectRecycle.h"
#include "framework/router/Providers.h"

/// Pools by name, as a provider: a scene can carry one with pools listed in the editor, which it warms up when
/// it is created. A pool's name is its object's name.
class ObjectPoolProvider : public AbsSingletonScriptProvider<ObjectPoolProvider> {
public:
    static constexpr const char* PROVIDER_OBJECTPOOL = "PROVIDER_OBJECTPOOL";
    static constexpr const char* ACTION_OBJECTPOOL_CREATE = "ACTION_OBJECTPOOL_CREATE";
    static constexpr const char* ACTION_OBJECTPOOL_DELETE = "ACTION_OBJECTPOOL_DELETE";
    static constexpr const char* ACTION_OBJECTPOOL_GET = "ACTION_OBJECTPOOL_GET";
    static constexpr const char* ACTION_OBJECTPOOL_RETAIN = "ACTION_OBJECTPOOL_RETAIN";
    static constexpr const char* ACTION_OBJECTPOOL_RELEASE = "ACTION_OBJECTPOOL_RELEASE";

    /// The pools, set in the editor and grown by `CreateRecyclePool`.
    std::vector<engine::Ref<GameObjectRecycle>> gameObjectRecycles;

    void OnCreate() override;

    /// A new pool of `size` copies of the template on a child object named like it, warming up.
    GameObjectRecycle* CreateRecyclePool(const engine::Ref<engine::GameObject>& origin, int size);
    /// Destroys every pool of the name with its template.
    void DeleteRecyclePool(const std::string& name);
    GameObjectRecycle* GetRecyclePool(const std::string& name) const;
    /// A copy from the first pool of the name; none when it has none free or there is no such pool.
    engine::GameObject* Retain(const std::string& name);
    /// Gives a copy back to the pools of the name.
    void Release(const std::string& name, const engine::GameObject* object);

    static void Reflect(engine::TypeBuilder<ObjectPoolProvider>& type);

protected:
    void RegisterActions() override;
};
