#pragma once

#include <string>
#include <unordered_map>

#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Keeps one scene object per key alive across scene loads: the first object with a key stays, and a later
/// one with the same key (a scene loaded again) destroys itself.
class DontDestroyThis : public engine::Script {
public:
    std::string key;
    /// This copy is the one kept under `key`.
    bool isInstance = false;

    void OnCreate() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<DontDestroyThis>& type);

private:
    static std::unordered_map<std::string, engine::Ref<DontDestroyThis>>& Caches();
};
