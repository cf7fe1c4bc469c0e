/*
 * Holds a static table from key to kept script: creation either claims a free key or destroys the
 * newcomer's object, and destruction gives the key back.
 */
#include "core/singletons/DontDestroyThis.h"

#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"

std::unordered_map<std::string, engine::Ref<DontDestroyThis>>& DontDestroyThis::Caches() {
    static std::unordered_map<std::string, engine::Ref<DontDestroyThis>> caches;
    return caches;
}

void DontDestroyThis::OnCreate() {
    auto& kept = Caches()[key];
    if (kept) {
        isInstance = false;
        engine::SceneRuntime::Get().Destroy(GetGameObject());
        return;
    }
    isInstance = true;
    kept = engine::Ref<DontDestroyThis>(this);
    GetGameObject()->KeepAcrossScenes();
}

void DontDestroyThis::OnDestroyed() {
    // A rejected copy must not erase the entry that belongs to the kept object.
    if (isInstance) Caches().erase(key);
}

void DontDestroyThis::Reflect(engine::TypeBuilder<DontDestroyThis>& type) {
    type.Base<engine::Script>().Field("key", &DontDestroyThis::key);
}
