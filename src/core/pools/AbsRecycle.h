#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"
#include "engine/scene/Transform.h"

/// An entry of a pool: a copy with its in-use mark. Entries start free.
class AbsRecycleItem {
public:
    virtual ~AbsRecycleItem() = default;
    virtual void Retain() = 0;
    virtual void Release() = 0;
    virtual bool IsUsing() const = 0;
};

/// A pool of copies of a template object, on the pool's own object: effects, trails, bullets, cars.
///
/// `Retain` hands out a new copy while the pool is below `max` and a free one after that; the holder gives it
/// back with the item's `Release`. `WarmUp` fills the pool ahead of need, four copies a frame, as inactive
/// children of the pool's object. A pool whose template is its own object copies itself as it was when it was
/// created, without the pool and without the copies it has made since.
template <class T>
class AbsRecycle : public engine::Script {
public:
    /// The template; the pool's own object when none is set.
    engine::Ref<engine::GameObject> originObj;
    /// How many copies the pool makes at most.
    int max = 10;
    /// The items in the order they were made; never shrinks.
    std::vector<std::shared_ptr<T>> recycleItems;

    void OnCreate() override {
        if (!originObj) originObj = engine::Ref<engine::GameObject>(GetGameObject());
        recycleItems.clear();
    }

    /// A free or new item, marked used; none when all `max` are in use.
    virtual std::shared_ptr<T> Retain() {
        if (int(recycleItems.size()) < max && originObj) {
            auto item = NewRecycleItem(Copy());
            item->Retain();
            recycleItems.push_back(item);
            return item;
        }
        for (const auto& item : recycleItems) {
            if (!item->IsUsing()) {
                item->Retain();
                return item;
            }
        }
        return nullptr;
    }

    /// Fills the pool towards `max` over the coming frames, on the shared handler.
    virtual void WarmUp() { Handler::Instance().StartRoutine(WarmUpC()); }

    virtual engine::Routine WarmUpC() {
        while (int(recycleItems.size()) < max) {
            if (!originObj) co_return;  // The template has gone: no copies can be made.
            for (int i = 0; i < 4 && int(recycleItems.size()) < max; ++i) {
                try {
                    engine::GameObject* copy = Copy();
                    recycleItems.push_back(NewRecycleItem(copy));
                    copy->GetTransform()->SetParent(GetGameObject()->GetTransform());
                    copy->SetActiveRecursively(false);
                } catch (const std::exception& error) {
                    Logger::E(error);
                }
            }
            co_yield nullptr;
        }
    }

protected:
    /// Wraps a new copy.
    virtual std::shared_ptr<T> NewRecycleItem(engine::GameObject* copy) = 0;

    /// A copy of the template, not parented and as active as the template.
    engine::GameObject* Copy() {
        engine::GameObject* origin = originObj.Get();
        if (origin == GetGameObject()) {
            if (!ownTemplate) ownTemplate = MakeOwnTemplate();
            origin = ownTemplate.get();
            origin->SetActive(GetGameObject()->IsActiveSelf());
        }
        return engine::SceneRuntime::Get().Instantiate(*origin);
    }

private:
    /// The pool's object as it stands, without its children and without this pool.
    std::shared_ptr<engine::GameObject> MakeOwnTemplate() {
        std::shared_ptr<engine::GameObject> copy = engine::SceneRuntime::CopyDetached(*GetGameObject());
        while (!copy->Children().empty()) {
            engine::SceneRuntime::Get().DestroyImmediate(copy->Children().back().get());
        }
        const std::vector<std::shared_ptr<engine::Component>> components = copy->Components();
        for (const auto& component : components) {
            if (dynamic_cast<AbsRecycle*>(component.get()))
                engine::SceneRuntime::Get().DestroyImmediate(component.get());
        }
        return copy;
    }

    std::shared_ptr<engine::GameObject> ownTemplate;
};
