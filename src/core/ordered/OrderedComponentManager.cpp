/*
 * Keeps a list of components and passes the manager's own scene callbacks on to them through
 * `Walk`. A component's place in the list is its order, and `GetOrder` is the one lookup behind
 * registering, removing and moving. Registering makes no callback itself, so a component added
 * after `OnCreate` gets no `OrderOnCreate` from it.
 */
#include "core/ordered/OrderedComponentManager.h"

#include <algorithm>

#include "engine/scene/TypeBuilder.h"

void AbsOrderedComponent::Reflect(engine::TypeBuilder<AbsOrderedComponent>& type) {
    type.Base<engine::Script>();
}

void OrderedComponentManager::Register(AbsOrderedComponent* component) {
    if (GetOrder(component) < 0) orderedComponents.emplace_back(component);
}

void OrderedComponentManager::Register(AbsOrderedComponent* component, int order) {
    if (GetOrder(component) >= 0) return;
    // The upper bound is the size, not the last index, so that appending stays possible: with
    // three entries, 9 becomes 3 and -2 becomes 0.
    order = std::clamp(order, 0, int(orderedComponents.size()));
    orderedComponents.insert(orderedComponents.begin() + order, engine::Ref<AbsOrderedComponent>(component));
}

void OrderedComponentManager::Unregister(AbsOrderedComponent* component) {
    if (const int order = GetOrder(component); order >= 0) orderedComponents.erase(orderedComponents.begin() + order);
}

int OrderedComponentManager::GetOrder(const AbsOrderedComponent* component) const {
    // Without this check a null argument would match an entry whose `TryGet` gives null.
    if (!component) return -1;
    for (std::size_t i = 0; i < orderedComponents.size(); ++i) {
        if (orderedComponents[i].TryGet() == component) return int(i);
    }
    return -1;
}

AbsOrderedComponent* OrderedComponentManager::GetItem(int order) const {
    if (order < 0 || order >= int(orderedComponents.size())) return nullptr;
    return orderedComponents[std::size_t(order)].TryGet();
}

void OrderedComponentManager::ChangeOrder(AbsOrderedComponent* component, int order) {
    // The new order counts in the list without the component: moving A to 2 in A, B, C gives B, C,
    // A. A component that was not registered is simply added.
    Unregister(component);
    Register(component, order);
}

void OrderedComponentManager::ChangeOrder(int from, int to) {
    if (AbsOrderedComponent* component = GetItem(from)) ChangeOrder(component, to);
}

void OrderedComponentManager::OnCreate() {
    SingletonScript::OnCreate();
    // Only the manager that is the singleton's instance passes creation on, which is known once
    // the base has run.
    if (!IsInstance()) return;
    Walk([](AbsOrderedComponent& c) { c.OrderOnCreate(); });
}

void OrderedComponentManager::OnStart() {
    Walk([](AbsOrderedComponent& c) { c.OrderOnStart(); });
}

void OrderedComponentManager::OnFrame() {
    Walk([](AbsOrderedComponent& c) { c.OrderOnFrame(); });
}

void OrderedComponentManager::OnLateFrame() {
    Walk([](AbsOrderedComponent& c) { c.OrderOnLateFrame(); });
}

void OrderedComponentManager::OnDestroyed() {
    Walk([](AbsOrderedComponent& c) { c.OrderOnDestroyed(); });
}

void OrderedComponentManager::Reflect(engine::TypeBuilder<OrderedComponentManager>& type) {
    type.Base<engine::Script>().Field("orderedComponents", &OrderedComponentManager::orderedComponents);
    ReflectSingleton(type);
}
