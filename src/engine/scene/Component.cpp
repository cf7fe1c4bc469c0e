/*
 * Passes a component's questions on to its owning object, with null or an empty name when it has
 * none, and reports switching to the runtime.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

Ref<GameObject> Component::gameObject() const {
    return Ref<GameObject>(owner);
}

Transform* Component::GetTransform() const {
    return owner ? owner->GetTransform() : nullptr;
}

const std::string& Component::GetName() const {
    static const std::string kNone;
    return owner ? owner->GetName() : kNone;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Elsewhere only the flag changes. The runtime is told of switching off as well as on.
    if (owner && owner->IsLive() && owner->IsActiveInHierarchy()) {
        if (SceneRuntime* runtime = SceneRuntime::TryGet()) runtime->Activated(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner && owner->IsActiveInHierarchy();
}

}  // namespace engine
