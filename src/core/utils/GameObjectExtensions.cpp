#include "core/utils/GameObjectExtensions.h"

#include <string>

#include "core/Errors.h"

namespace {

const engine::TypeInfo& ComponentClass(std::string_view typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
    if (!type || !type->IsComponent()) {
        throw InvalidOperationError("no component class is registered as \"" + std::string(typeName) + "\"");
    }
    return *type;
}

}  // namespace

engine::Component* GameObjectExtensions::GetComponent(const engine::GameObject& object, const engine::TypeInfo& type) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        const engine::TypeInfo* own = engine::TypeRegistry::Get().OfObject(*component);
        if (own && own->IsA(type)) return component.get();
    }
    return nullptr;
}

engine::Component* GameObjectExtensions::GetComponent(const engine::GameObject& object, std::string_view typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeName);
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
