#pragma once

#include <memory>
#include <string>

#include "core/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"
#include "ui/states/UIState.h"

/// One instance of an interface template: a ready-made object of the UI manager, or a copy of the packaged
/// template "UIPrefab/<name>", named like the template. Holders are made in two steps, `Make` then `Init`,
/// so that a derived holder's `Init` runs.
class AbsWidgetHolder : public std::enable_shared_from_this<AbsWidgetHolder> {
public:
    static constexpr const char* DIR_PREFAB = "UIPrefab/";

    virtual ~AbsWidgetHolder();

    engine::Ref<engine::GameObject> go;
    std::string prefabName;

    /// Takes or makes the object; throws `std::runtime_error` for a name that is neither.
    virtual void Init();
    virtual void Reset(const UIMessages&) {}
    /// Destroys the object, a ready-made one too.
    virtual void Destroy();
};

/// The holder of one part of a screen, placed by the template's anchor and stretch.
class WidgetCompHolder : public AbsWidgetHolder {
public:
    /// A holder made and initialised: `Make<THolder>(name)` or `Make<THolder>(name, offset, size)`.
    template <class THolder = WidgetCompHolder>
    static std::shared_ptr<THolder> Make(std::string prefabName, engine::Vec2 relativeOffset = {},
                                         engine::Vec2 relativeSize = {}) {
        auto holder = std::make_shared<THolder>();
        holder->prefabName = std::move(prefabName);
        holder->relativeOffset = relativeOffset;
        holder->relativeSize = relativeSize;
        holder->Init();
        return holder;
    }

    engine::Vec2 relativeOffset{};
    engine::Vec2 relativeSize{};

    void Init() override;

    /// The component of type T at a path below the holder's object; none, logged as an error, when the path
    /// or the component is missing, since that is a slip in a template.
    template <class T>
    T* GetComponent(const std::string& path) const {
        engine::GameObject* child = Find(path);
        T* found = child ? child->GetComponent<T>() : nullptr;
        if (!found) Logger::E(prefabName + ": nothing of the kind wanted at \"" + path + "\"");
        return found;
    }
    /// The object at a path below the holder's object; throws `std::runtime_error` when there is none.
    engine::GameObject& GetChild(const std::string& path) const;

    virtual void OnClick(engine::GameObject*) {}
    virtual void OnDrag(engine::GameObject*, engine::Vec2) {}
    virtual void OnPress(engine::GameObject*, bool) {}

private:
    engine::GameObject* Find(const std::string& path) const;
};

/// The holder of the interface root; its child "Camera" is the parent of every screen.
class WidgetRootHolder : public AbsWidgetHolder {
public:
    static std::shared_ptr<WidgetRootHolder> Make(std::string prefabName);

    engine::Ref<engine::Transform> rootTransform;
    engine::Transform* GetRootTransform() const { return rootTransform.TryGet(); }
};
