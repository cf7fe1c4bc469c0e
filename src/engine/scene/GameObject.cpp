/*
 * Builds scene objects, moves them through the tree and tells their components when the active
 * state changes. Ownership runs downward through shared pointers, held by a scene's roots or a
 * parent's children; parent, scene and transform are plain pointers kept in step with those lists.
 * Attach takes the object off its old list, puts it on the new one, passes the scene down the
 * subtree and ends in RefreshActivation. The flag setters end there too, and it compares the
 * wanted state with activeInHierarchy, the state last applied.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"

namespace engine {

GameObject::GameObject() {
    auto pose = std::make_shared<Transform>();
    pose->owner = this;
    // The raw pointer is taken first, since pose is empty after the move into the list.
    transform = pose.get();
    components.push_back(std::move(pose));
}

GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    // std::make_shared can't call the private constructor. Ownership by a shared_ptr matters:
    // Attach relies on shared_from_this, and Ref on the weak pointer that comes with it.
    std::shared_ptr<GameObject> object(new GameObject());
    object->name = std::move(name);
    return object;
}

Ref<GameObject> GameObject::Create(std::string name) {
    auto object = CreateDetached(std::move(name));
    SceneRuntime::Get().GetActiveScene().AddRoot(object);
    return Ref<GameObject>(object.get());
}

void GameObject::SetLayerRecursively(int value) {
    SetLayer(value);
    for (const auto& child : children) child->SetLayerRecursively(value);
}

// Works from the flags up the parent chain, not from the cached activeInHierarchy, so it can be
// true in a scene that isn't running.
bool GameObject::IsActiveInHierarchy() const {
    if (!IsLive()) return false;
    for (const GameObject* o = this; o; o = o->parent) {
        if (!o->activeSelf || o->destroyed) return false;
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // A root counts as having an active parent. A child whose own flag is off stays off when its
    // parent comes on.
    RefreshActivation(!parent || parent->IsActiveInHierarchy());
}

void GameObject::SetActiveRecursively(bool value) {
    // Flags first, so that hooks see the whole tree in its final state.
    Visit(true, [value](const GameObject& o) {
        const_cast<GameObject&>(o).activeSelf = value;
        return true;
    });
    RefreshActivation(!parent || parent->IsActiveInHierarchy());
}

void GameObject::KeepAcrossScenes() {
    GameObject* root = GetRoot();
    SceneRuntime* runtime = SceneRuntime::TryGet();
    if (!runtime || !root->IsLive()) return;
    Scene& kept = runtime->GetKeptScene();
    if (root->scene == &kept) return;
    auto& roots = root->scene->roots;
    const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots.end()) return;
    // Moved out before the erase, so that the object outlives its place in the old list.
    std::shared_ptr<GameObject> self = std::move(*it);
    roots.erase(it);
    kept.roots.push_back(std::move(self));
    root->SetScene(&kept);
}

bool GameObject::IsKeptAcrossScenes() const {
    SceneRuntime* runtime = SceneRuntime::TryGet();
    return runtime && scene == &runtime->GetKeptScene();
}

GameObject* GameObject::GetRoot() {
    GameObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    // An empty path gives this object. "Arm/../Leg" steps into Arm, back up and into Leg, so it
    // gives null if Arm is absent; ".." above the root also ends with null.
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent;
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part && !child->destroyed) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    Component* added = component.get();
    added->owner = this;
    components.push_back(std::move(component));
    if (IsActiveInHierarchy()) {
        if (SceneRuntime* runtime = SceneRuntime::TryGet()) runtime->Activated(*added);
    }
    return added;
}

bool GameObject::SendMessage(std::string_view method, const std::vector<Value>& arguments) {
    bool received = false;
    // The copy keeps the loop valid if a called method adds components; those added meanwhile
    // don't get this message.
    const auto snapshot = components;
    for (const auto& component : snapshot) {
        if (component->IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Get().OfObject(*component);
        const MethodInfo* found = type ? type->FindMethod(method, arguments) : nullptr;
        if (!found) continue;
        received = true;
        SceneRuntime::Guard(*component, std::string(method).c_str(),
                            [&] { found->invoke(type->CastTo(component.get(), *found->declaringType), arguments); });
    }
    return received;
}

void GameObject::Attach(GameObject* newParent, int index) {
    if (newParent == parent && (parent || scene)) return;
    for (const GameObject* p = newParent; p; p = p->parent) {
        if (p == this) return;  // Never under its own descendant.
    }
    // Holding self keeps the object alive between the two lists. An object that is on no list gets
    // null here and supplies its own shared pointer instead.
    std::shared_ptr<GameObject> self = Detach();
    if (!self) self = std::static_pointer_cast<GameObject>(shared_from_this());
    parent = newParent;
    Scene* newScene = nullptr;
    if (newParent) {
        auto& list = newParent->children;
        // With three children, index 1 inserts before the second, while -1 or 3 appends.
        list.insert(index < 0 || index >= int(list.size()) ? list.end() : list.begin() + index, self);
        newScene = newParent->scene;
    } else if (SceneRuntime* runtime = SceneRuntime::TryGet()) {
        // Detach clears parent but not scene, so an object leaving its parent becomes a root of
        // the scene it was in.
        newScene = scene ? scene : &runtime->GetActiveScene();
        newScene->roots.push_back(self);
    }
    // Comes before RefreshActivation, which reads the running flag of the new scene.
    SetScene(newScene);
    transform->Invalidate();
    RefreshActivation(!parent || parent->IsActiveInHierarchy());
}

std::shared_ptr<GameObject> GameObject::Detach() {
    std::vector<std::shared_ptr<GameObject>>* list = parent ? &parent->children : scene ? &scene->roots : nullptr;
    if (!list) return nullptr;
    const auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == this; });
    if (it == list->end()) return nullptr;
    auto self = *it;
    list->erase(it);
    parent = nullptr;
    return self;
}

void GameObject::SetScene(Scene* value) {
    scene = value;
    for (const auto& child : children) child->SetScene(value);
}

void GameObject::RefreshActivation(bool parentActive) {
    SceneRuntime* runtime = SceneRuntime::TryGet();
    const bool nowActive = runtime && scene && scene->running && parentActive && activeSelf && !destroyed;
    if (nowActive == activeInHierarchy) {
        if (!nowActive) return;
        // Active already: only components added since need looking at, and children whose flags changed.
    }
    const bool wasActive = activeInHierarchy;
    // Stored before the components are told, so that a refresh started from one of their hooks
    // compares with the new state.
    activeInHierarchy = nowActive;
    if (!nowActive && wasActive) {
        for (const auto& component : components) {
            if (auto* script = dynamic_cast<Script*>(component.get())) runtime->StopAllRoutines(*script);
        }
    }
    if (runtime) {
        // Activated may run hooks that add components or children, so both loops go by index,
        // reread the size and hold a copy of the shared pointer.
        for (std::size_t i = 0; i < components.size(); ++i) {
            const auto component = components[i];
            if (!component->destroyed) runtime->Activated(*component);
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto child = children[i];
        child->RefreshActivation(nowActive);
    }
}

}  // namespace engine
