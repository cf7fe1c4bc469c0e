/*
 * Finds scene objects and components, and in the `OrNew` functions makes those that are missing.
 * Class names are resolved through the type registry, after which the overloads taking a name hand
 * over to those taking a `TypeInfo`. Searches by bare object name go through `FindActive`, which
 * walks the roots of the running scenes, while paths below a known object go through `FindChild`.
 * A miss is reported in two ways: functions returning a pointer give null, and those returning a
 * reference throw or create.
 */
#include "core/utils/GameObjectExtensions.h"

#include <string>

#include "core/Errors.h"
#include "core/handler/Handler.h"
#include "engine/animation/Animation.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace {

// Rejects an unknown name and a registered class that is no component with the same error, so
// `GetComponentOrNew` stops before it touches the object.
const engine::TypeInfo& ComponentClass(std::string_view typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
    if (!type || !type->IsComponent()) {
        throw InvalidOperationError("no component class is registered as \"" + std::string(typeName) + "\"");
    }
    return *type;
}

/// An active object of the running scenes by its name alone, so that a name holding '/' is not read as a path.
engine::GameObject* FindActive(std::string_view name) {
    for (engine::GameObject* root : engine::SceneRuntime::Get().Roots()) {
        engine::GameObject* found = nullptr;
        root->Visit(false, [&](const engine::GameObject& o) {
            // The visitor is handed const objects though the root itself is not const; the cast
            // gives callers such as `FindOrNew` an object they can change.
            if (o.GetName() == name) found = const_cast<engine::GameObject*>(&o);
            return found == nullptr;
        });
        // Roots are tried in the order the runtime lists them, so with duplicate names in several
        // trees the earliest tree wins.
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject& GameObjectExtensions::GetChild(const engine::GameObject& object, std::string_view path) {
    engine::GameObject* child = object.FindChild(path);
    if (!child) throw MissingObjectError(object.GetName() + " has no child at \"" + std::string(path) + "\"");
    return *child;
}

engine::Component* GameObjectExtensions::GetComponent(const engine::GameObject& object, const engine::TypeInfo& type) {
    for (const auto& component : object.Components()) {
        // A destroyed component may still be in the list. Skipping it makes `GetComponentOrNew`
        // add a fresh one instead of returning one that is on its way out.
        if (component->IsDestroyed()) continue;
        const engine::TypeInfo* own = engine::TypeRegistry::Get().OfObject(*component);
        // A component whose class is not registered has no type to compare and can't match here.
        if (own && own->IsA(type)) return component.get();
    }
    return nullptr;
}

engine::Component* GameObjectExtensions::GetComponent(const engine::GameObject& object, std::string_view typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
    // An unregistered name counts as "no such component" here, whereas `GetComponentOrNew` throws
    // for it.
    return type ? GetComponent(object, *type) : nullptr;
}

engine::Component& GameObjectExtensions::GetComponentOrNew(engine::GameObject& object, const engine::TypeInfo& type) {
    if (engine::Component* found = GetComponent(object, type)) return *found;
    std::shared_ptr<engine::Component> made = type.CreateComponent();
    if (!made) throw InvalidOperationError(type.Name() + " cannot be added to " + object.GetName());
    return *object.AddComponent(std::move(made));
}

engine::Component& GameObjectExtensions::GetComponentOrNew(engine::GameObject& object, std::string_view typeName) {
    return GetComponentOrNew(object, ComponentClass(typeName));
}

// A given `object` is returned as it is, without comparing its name; only a null one leads to the
// search and then to a new object.
engine::GameObject& GameObjectExtensions::FindOrNew(const std::string& name, engine::GameObject* object) {
    if (object) return *object;
    if (engine::GameObject* found = FindActive(name)) return *found;
    return *engine::GameObject::Create(name).Get();
}

// `path` serves the search alone. A new object is called `name` and becomes a direct child of
// `parent`, so the two have to agree if a later call is to find it again.
engine::GameObject& GameObjectExtensions::FindOrNew(const std::string& name, std::string_view path,
                                                    engine::GameObject& parent) {
    if (engine::GameObject* found = parent.FindChild(path)) return *found;
    engine::GameObject& made = *engine::GameObject::Create(name).Get();
    made.GetTransform()->SetParent(parent.GetTransform(), false);
    return made;
}

// `list` is a cache owned by the caller and is searched before the scenes. Entries whose object is
// gone are passed over. A cached object is returned even if it has since become inactive, because
// only its name is compared.
engine::GameObject* GameObjectExtensions::GetGameObject(const std::string& name,
                                                        std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const engine::Ref<engine::GameObject>& entry : list) {
        engine::GameObject* object = entry.TryGet();
        if (object && !object->GetName().empty() && object->GetName() == name) return object;
    }
    engine::GameObject* found = FindActive(name);
    list.emplace_back(found);
    return found;
}

std::string GameObjectExtensions::GetFullPath(const engine::GameObject& object) {
    std::string path = object.GetName();
    // Each step up puts "/" and then the parent's name in front: "C" becomes "B/C" and then
    // "A/B/C".
    for (const engine::GameObject* up = object.GetParent(); up; up = up->GetParent())
        path.insert(0, "/").insert(0, up->GetName());
    return path;
}

// For "A/B/C", "A" is looked up by name among the active objects and "B/C" is then resolved below
// it by `GetChild`, which throws when nothing is there. Without a slash, `substr` takes the whole
// text as the name.
engine::GameObject& GameObjectExtensions::FindByPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string first(path.substr(0, slash));
    engine::GameObject* root = FindActive(first);
    if (!root) throw MissingObjectError("no active object is named \"" + first + "\"");
    return slash == std::string_view::npos ? *root : GetChild(*root, path.substr(slash + 1));
}

void GameObjectExtensions::DestroyDelay(const engine::Ref<engine::GameObject>& object, float delay) {
    // The lambda keeps its own copy of the reference and resolves it only when the delay is over,
    // so an object that was destroyed in the meantime is left alone.
    Handler::Instance().HandleDelay(
        [object] {
            if (engine::GameObject* alive = object.TryGet()) engine::SceneRuntime::Get().Destroy(alive);
        },
        delay, true);
}

engine::Camera* TransformExtension::GetCamera(const engine::Transform& transform) {
    return transform.GetGameObject()->GetComponent<engine::Camera>();
}

// Any component serves as the handle: the renderer is looked up on the object that carries it, and
// the result is null when there is none.
engine::MeshRenderer* TransformExtension::GetRender(const engine::Component& component) {
    return component.GetGameObject()->GetComponent<engine::MeshRenderer>();
}

engine::Animation* TransformExtension::GetAnimation(const engine::GameObject& object) {
    return object.GetComponent<engine::Animation>();
}
