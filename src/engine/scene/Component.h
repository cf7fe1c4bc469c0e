#pragma once

#include <array>
#include <atomic>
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
    // Each slot packs a class (its type_info's address) with the answer: whether it is a T, and the offset of
    // its T from its component. A few classes are asked after again and again; one that misses its slot, or
    // whose T lies too far away, is only cast anew. One word a slot keeps threads from tearing an answer.
    constexpr std::uint64_t kIs = 0x8000, kOffsetBias = 0x4000, kOffsetMask = 0x7FFF;
    static std::array<std::atomic<std::uint64_t>, 16> known{};
    const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*component));
    std::atomic<std::uint64_t>& slot = known[(type * 0x9E3779B97F4A7C15ull) >> 60];
    const std::uint64_t seen = slot.load(std::memory_order_relaxed);
    if (seen >> 16 == type) {
        if (!(seen & kIs)) return nullptr;
        const auto offset = std::ptrdiff_t(seen & kOffsetMask) - std::ptrdiff_t(kOffsetBias);
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    T* cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0;
    // Addresses of this process fit in 48 bits.
    if (type >> 48 == 0 && offset > -std::ptrdiff_t(kOffsetBias) && offset < std::ptrdiff_t(kOffsetBias)) {
        slot.store(std::uint64_t(type) << 16 | (cast ? kIs : 0) | std::uint64_t(offset + std::ptrdiff_t(kOffsetBias)),
                   std::memory_order_relaxed);
    }
    return cast;
}

}  // namespace engine
