#pragma once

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

}  // namespace engine
