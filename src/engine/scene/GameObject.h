#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// An object of a scene: a name, a layer, an active flag, ordered children and ordered components, the
/// first of which is its transform. Its scene, or its parent, owns it.
class GameObject final : public Object {
public:
    /// A new object at the root of the active scene, switched on.
    static Ref<GameObject> Create(std::string name = "GameObject");
    /// A new object that belongs to no scene, for templates: it hears no hooks until copied into one.
    static std::shared_ptr<GameObject> CreateDetached(std::string name = "GameObject");
    ~GameObject() override;

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    /// In a scene (rather than a template), so that its components hear hooks.
    bool IsLive() const { return scene != nullptr; }

    int GetLayer() const { return layer; }
    void SetLayer(int value) {
        if (layer == value) return;
        layer = value;
        layerChanges.fetch_add(1, std::memory_order_relaxed);
    }
    /// Grows whenever any object's layer changes.
    static std::uint64_t LayerChanges() { return layerChanges.load(std::memory_order_relaxed); }
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int value);

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    /// Switches this object alone on or off; its children keep their own flags.
    void SetActive(bool value);
    /// Sets the flag of this object and of every descendant.
    void SetActiveRecursively(bool value);

    /// Keeps the object (a root) across scene loads.
    void KeepAcrossScenes();
    bool IsKeptAcrossScenes() const;

    // Hierarchy.
    GameObject* GetParent() const { return parent; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children; }
    GameObject* GetRoot();
    /// A descendant by a '/' path of names, inactive ones included; names may hold ':' and blanks.
    GameObject* FindChild(std::string_view path) const;

    // Components.
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }
    /// Adds a component; on an active object of a live scene its `OnCreate` runs inside this call.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        return static_cast<T*>(AddComponent(std::make_shared<T>()));
    }
    Component* AddComponent(std::shared_ptr<Component> component);
    /// The first component of this type or a type derived from it.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components) {
            if (auto* t = CastComponent<T>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
        }
        return found;
    }
    /// Self first, then depth first; active objects only unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent) {
            if (o->IsActiveInHierarchy() || !o->IsLive()) {
                if (T* t = o->GetComponent<T>()) return t;
            }
        }
        return nullptr;
    }

    /// Calls the reflected method of this name on every script of the object that has one. Returns
    /// whether any had it.
    bool SendMessage(std::string_view method, const std::vector<Value>& arguments = {});

    /// Visits this object and its descendants, depth first, while the visitor returns true.
    template <class F>
    bool Visit(bool includeInactive, F&& visitor) const {
        if (!includeInactive && IsLive() && !IsActiveInHierarchy()) return true;
        if (!visitor(*this)) return false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!children[i]->IsDestroyed() && !children[i]->Visit(includeInactive, visitor)) return false;
        }
        return true;
    }

    void SetName(std::string value) override { name = std::move(value); }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneRuntime;
    GameObject();

    void Attach(GameObject* newParent, int index = -1);
    std::shared_ptr<GameObject> Detach();
    void SetScene(Scene* value);
    void RefreshActivation(bool parentActive);

    Transform* transform = nullptr;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> children;
    std::vector<std::shared_ptr<Component>> components;
    int layer = 0;
    static inline std::atomic<std::uint64_t> layerChanges = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;  // As last applied to components.
};

template <class T>
Ref<T> Component::GetComponent() const {
    return Ref<T>(owner ? owner->GetComponent<T>() : nullptr);
}

}  // namespace engine
