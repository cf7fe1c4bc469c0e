/*
 * Obtains the interface objects that screens are built from and connects them to their holders.
 * The base Init takes a ready object from the UI manager or copies a packaged template;
 * WidgetCompHolder then places it and routes collider events to its virtual handlers. Both Make
 * functions set the fields before calling Init, which reads them.
 */
#include "ui/states/WidgetHolder.h"

#include <stdexcept>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/UiInput.h"
#include "ui/manager/WidgetManager.h"

AbsWidgetHolder::~AbsWidgetHolder() = default;

void AbsWidgetHolder::Init() {
    // A holder that already has its object keeps it, and one without a name stays empty without an
    // error.
    if (prefabName.empty() || go) return;
    if (WidgetManager* manager = WidgetManager::TryInstance()) {
        if (engine::GameObject* ready = manager->GetGo(prefabName)) {
            go = engine::Ref<engine::GameObject>(ready);
            return;
        }
    }
    const std::string path = std::string(DIR_PREFAB) + prefabName;
    const auto prefab = engine::Resources::Load<engine::GameObject>(path);
    if (!prefab) throw std::runtime_error("no interface template \"" + path + "\"");
    engine::GameObject* copy = engine::SceneRuntime::Get().Instantiate(*prefab);
    std::string name = copy->GetName();
    // Erases the seven characters of each "(Clone)", so "Panel(Clone)" becomes "Panel" and the
    // copy can be found by its template's name.
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    copy->SetName(name);
    go = engine::Ref<engine::GameObject>(copy);
}

void AbsWidgetHolder::Destroy() {
    if (engine::GameObject* object = go.TryGet()) engine::SceneRuntime::Get().DestroyImmediate(object);
    // Cleared so that a later Init can obtain an object again.
    go = nullptr;
}

void WidgetCompHolder::Init() {
    AbsWidgetHolder::Init();
    engine::GameObject* object = go.TryGet();
    if (!object) return;
    if (auto* anchor = object->GetComponent<engine::Anchor>()) {
        // Placement applies only where the template carries the component; otherwise the offset or
        // size is ignored.
        anchor->relativeOffset = relativeOffset;
        anchor->SetEnabled(true);
    }
    if (auto* stretch = object->GetComponent<engine::Stretch>()) {
        stretch->relativeSize = relativeSize;
        stretch->SetEnabled(true);
    }
    // shared_from_this needs a holder owned by a shared_ptr, which Make provides; on any other it
    // throws std::bad_weak_ptr.
    auto self = std::static_pointer_cast<WidgetCompHolder>(shared_from_this());
    for (engine::WidgetCollider* collider : object->GetComponentsInChildren<engine::WidgetCollider>()) {
        engine::EventListener& listener = engine::EventListener::Get(*collider->GetGameObject());
        listener.onClick.Add({self, &WidgetCompHolder::OnClick});
        listener.onDrag.Add({self, &WidgetCompHolder::OnDrag});
        listener.onPress.Add({self, &WidgetCompHolder::OnPress});
    }
}

engine::GameObject* WidgetCompHolder::Find(const std::string& path) const {
    engine::GameObject* object = go.TryGet();
    if (!object) return nullptr;
    // An empty path means the holder's own object.
    return path.empty() ? object : object->FindChild(path);
}

engine::GameObject& WidgetCompHolder::GetChild(const std::string& path) const {
    engine::GameObject* child = Find(path);
    if (!child) throw std::runtime_error(prefabName + ": no object at \"" + path + "\"");
    return *child;
}

std::shared_ptr<WidgetRootHolder> WidgetRootHolder::Make(std::string prefabName) {
    auto holder = std::make_shared<WidgetRootHolder>();
    holder->prefabName = std::move(prefabName);
    holder->Init();
    if (engine::GameObject* object = holder->go.TryGet()) {
        // Without a "Camera" child rootTransform stays empty and GetRootTransform gives null.
        if (engine::GameObject* camera = object->FindChild("Camera")) {
            holder->rootTransform = engine::Ref<engine::Transform>(camera->GetTransform());
        }
    }
    return holder;
}
