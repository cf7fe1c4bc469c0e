#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

/// Component lookups that add what is missing.
class GameObjectExtensions {
public:
    /// The object's first component of that class (or one derived from it), or a new one added to the object.
    template <class T>
    static T& GetComponentOrNew(engine::GameObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return *object.AddComponent<T>();
    }
    static engine::Component& GetComponentOrNew(engine::GameObject& object, const engine::TypeInfo& type);
    /// The same with the class given by its registered name. A name that no component class is registered
    /// under is an `InvalidOperationError`.
    static engine::Component& GetComponentOrNew(engine::GameObject& object, std::string_view typeName);
    /// The object's first component whose registered class is `type` or derives from it; none without one.
    static engine::Component* GetComponent(const engine::GameObject& object, const engine::TypeInfo& type);
    static engine::Component* GetComponent(const engine::GameObject& object, std::string_view typeName);
};
