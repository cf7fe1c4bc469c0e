#pragma once

#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A script whose hooks come from the `OrderedComponentManager`, in the order of its list, instead of from the
/// engine.
class AbsOrderedComponent : public engine::Script {
public:
    virtual void OrderOnCreate() {}
    virtual void OrderOnStart() {}
    virtual void OrderOnFrame() {}
    virtual void OrderOnLateFrame() {}
    virtual void OrderOnDestroyed() {}

    static void Reflect(engine::TypeBuilder<AbsOrderedComponent>& type);
};

/// Calls the hooks of its listed scripts in list order. Empty or destroyed entries are skipped, and each walk
/// reads the live list, so one appended meanwhile is reached.
class OrderedComponentManager : public SingletonScript<OrderedComponentManager> {
public:
    /// Set in the scene; may hold empty entries.
    std::vector<engine::Ref<AbsOrderedComponent>> orderedComponents;

    void Register(AbsOrderedComponent* component);
    void Register(AbsOrderedComponent* component, int order);
    void Unregister(AbsOrderedComponent* component);
    /// The component's place, or -1.
    int GetOrder(const AbsOrderedComponent* component) const;
    /// The component at the place, or none.
    AbsOrderedComponent* GetItem(int order) const;
    void ChangeOrder(AbsOrderedComponent* component, int order);
    void ChangeOrder(int from, int to);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<OrderedComponentManager>& type);

private:
    template <class F>
    void Walk(F call) {
        for (std::size_t i = 0; i < orderedComponents.size(); ++i) {
            if (AbsOrderedComponent* component = orderedComponents[i].TryGet()) call(*component);
        }
    }
};
