#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

/// A part of a scene object: its transform, a renderer, a collider, a script. Its object owns it.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return owner; }
    Ref<GameObject> gameObject() const;
    Transform* GetTransform() const;
    const std::string& GetName() const;

    /// The object's flag of being switched on; scripts are stepped only when enabled.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    Ref<T> GetComponent() const;

    /// Whether `OnCreate` has run.
    bool IsCreated() const { return created; }
    /// Whether this is a script that the runtime steps: created, and not destroyed.
    bool IsSteppedScript() const { return scriptSlot >= 0; }

    /// Called once, when the component first stands on an active object in a live scene.
    virtual void OnCreate() {}
    /// Called whenever it becomes active and enabled.
    virtual void OnActivated() {}
    /// Called whenever it stops being active and enabled, and before it is destroyed.
    virtual void OnDeactivated() {}
    /// Called once, as it is destroyed, if it had been created.
    virtual void OnDestroyed() {}

protected:
    friend class GameObject;
    friend class SceneRuntime;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool activeState = false;  // Whether OnActivated was the last of the pair to run.
    int scriptSlot = -1;       // A script's place in the runtime's list of scripts.
};

/// `dynamic_cast<T*>(component)`, remembered by the component's own class. A cast walks the class's bases
/// comparing their names, and the lookups of components by type make a large share of a frame; a class always
/// holds a given base at the same offset, so one walk a class will do.
template <class T>
T* CastComponent(Component* component) {
    if (!component) return nullptr;
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    // A few classes are asked after again and again; one that misses its slot is only cast anew.
    thread_local std::array<Known, 64> known{};
    const std::type_info* type = &typeid(*component);
    Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58];
    if (slot.type != type) {
        T* cast = dynamic_cast<T*>(component);
        slot = {.type = type,
                .offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0,
                .is = cast != nullptr};
        return cast;
    }
    return slot.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset) : nullptr;
}

}  // namespace engine
