#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace engine {
class Animation;
class Camera;
class MeshRenderer;
}  // namespace engine

/// Lookups of scene objects and components, and the ones that add what is missing.
class GameObjectExtensions {
public:
    /// The child under the object by a '/' path of names; a `MissingObjectError` when there is none.
    static engine::GameObject& GetChild(const engine::GameObject& object, std::string_view path);
    /// That child's component `T`, or none when it has none.
    template <class T>
    static T* GetChild(const engine::GameObject& object, std::string_view path) {
        return GetChild(object, path).GetComponent<T>();
    }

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

    /// The object given; else the active object of that name in the scene; else a new empty one at the root.
    static engine::GameObject& FindOrNew(const std::string& name, engine::GameObject* object = nullptr);
    /// The child under `parent` by the path; else a new empty child of `parent` named `name`.
    static engine::GameObject& FindOrNew(const std::string& name, std::string_view path, engine::GameObject& parent);

    /// The first live entry of the list with that name; else the active scene object of that name, which is
    /// added to the list, found or not, so that the next call finds it there.
    static engine::GameObject* GetGameObject(const std::string& name,
                                             std::vector<engine::Ref<engine::GameObject>>& list);
    /// The names from the root down to the object, joined by '/': "Root/Panel/Button".
    static std::string GetFullPath(const engine::GameObject& object);
    /// The active object named by the path's first part and, below it, the child named by the rest; a
    /// `MissingObjectError` when either is missing.
    static engine::GameObject& FindByPath(std::string_view path);
    /// Destroys the object after `delay` seconds of real time, if it still exists then.
    static void DestroyDelay(const engine::Ref<engine::GameObject>& object, float delay);
};

/// The usual components of an object, or none.
class TransformExtension {
public:
    static engine::Camera* GetCamera(const engine::Transform& transform);
    static engine::MeshRenderer* GetRender(const engine::Component& component);
    static engine::Animation* GetAnimation(const engine::GameObject& object);
};
