#pragma once

#include "core/pools/AbsRecycle.h"

/// A copy with its component of type `T`: retaining activates it, releasing deactivates it.
template <class T>
class CompRecycleItem : public AbsRecycleItem {
public:
    explicit CompRecycleItem(engine::GameObject* copy) : go(copy), comp(copy->GetComponent<T>()) {}
    void Retain() override {
        isUsing = true;
        if (go) go->SetActiveRecursively(true);
    }
    void Release() override {
        isUsing = false;
        if (go) go->SetActiveRecursively(false);
    }
    bool IsUsing() const override { return isUsing; }

    engine::Ref<engine::GameObject> go;
    /// The copy's component; empty when it has none.
    engine::Ref<T> comp;
    bool isUsing = false;
};

/// A pool of copies that carry a component `T`; it warms itself up when it is created.
template <class T>
class CompRecycle : public AbsRecycle<CompRecycleItem<T>> {
public:
    void OnCreate() override {
        AbsRecycle<CompRecycleItem<T>>::OnCreate();
        this->WarmUp();
    }

protected:
    std::shared_ptr<CompRecycleItem<T>> NewRecycleItem(engine::GameObject* copy) override {
        return std::make_shared<CompRecycleItem<T>>(copy);
    }
};
