#pragma once

#include "core/pools/AbsRecycle.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class GameObjectRecycle;

namespace recycle {

/// A plain copy: retaining only marks it used; releasing deactivates it.
class GoRecycleItem : public AbsRecycleItem {
public:
    explicit GoRecycleItem(engine::GameObject* copy) : go(copy) {}
    void Retain() override { isUsing = true; }
    void Release() override {
        if (go) go->SetActiveRecursively(false);
        isUsing = false;
    }
    bool IsUsing() const override { return isUsing; }

    engine::Ref<engine::GameObject> go;
    bool isUsing = false;
};

}  // namespace recycle

/// A pool of plain scene objects: the effects, the bullets' trails, the cars.
class GameObjectRecycle : public AbsRecycle<recycle::GoRecycleItem> {
public:
    using GoRecycleItem = recycle::GoRecycleItem;

    static void Reflect(engine::TypeBuilder<GameObjectRecycle>& type);

protected:
    std::shared_ptr<GoRecycleItem> NewRecycleItem(engine::GameObject* copy) override {
        return std::make_shared<GoRecycleItem>(copy);
    }
};
