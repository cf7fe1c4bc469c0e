/*
 * Answers questions about registered types by walking from a type up through its base pointers,
 * and turns names into fields, methods and objects. Getters, setters and methods expect a pointer
 * to the type that declared them, so the helpers here pass the object through CastTo before
 * calling one. TypeRegistry owns each TypeInfo and indexes it by name and by C++ type.
 */
#include "engine/scene/Reflection.h"

#include <stdexcept>

#include "engine/scene/Component.h"

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    // Recursion puts the bases first; within one type, plain fields precede properties, whatever
    // order they were described in.
    std::vector<const FieldInfo*> result = base ? base->Fields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& f : fields) {
        if (!f.isProperty) result.push_back(&f);
    }
    for (const FieldInfo& f : fields) {
        if (f.isProperty) result.push_back(&f);
    }
    return result;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The most derived type is searched first, so its field hides a base field of the same name,
    // though Fields lists both.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, std::span<const Value> arguments) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == methodName && m.accepts(arguments)) return &m;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

std::optional<long long> TypeInfo::EnumValue(std::string_view enumeratorName) const {
    for (const auto& [n, v] : enumerators) {
        if (n == enumeratorName) return v;
    }
    return std::nullopt;
}

std::string TypeInfo::EnumName(long long value) const {
    // If several enumerators share a value, the first described wins. A value with no enumerator
    // becomes its digits, so 7 gives "7".
    for (const auto& [n, v] : enumerators) {
        if (v == value) return n;
    }
    return std::to_string(value);
}

std::shared_ptr<Component> TypeInfo::CreateComponent() const {
    if (!isComponent || !create) return nullptr;
    // The factory made a T; its Component part is found through the chain of bases.
    std::shared_ptr<void> object = create();
    const TypeInfo* component = TypeRegistry::Get().Of<Component>();
    void* part = component ? CastTo(object.get(), *component) : nullptr;
    // The aliasing constructor points at the Component part while sharing ownership of the whole
    // object the factory made.
    return part ? std::shared_ptr<Component>(object, static_cast<Component*>(part)) : nullptr;
}

// Each step may shift the address, so the pointer is converted one base at a time: for C deriving
// from B and B from A, a cast to A applies C's toBase, then B's. A target off the chain gives
// null.
void* TypeInfo::CastTo(void* object, const TypeInfo& target) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &target) return object;
        if (!t->toBase) return nullptr;
        object = t->toBase(object);
    }
    return nullptr;
}

Value TypeInfo::GetValue(const void* object, const FieldInfo& field) const {
    return field.get(CastTo(object, *field.declaringType));
}

void TypeInfo::SetValue(void* object, const FieldInfo& field, const Value& value) const {
    field.set(CastTo(object, *field.declaringType), value);
}

Value TypeInfo::Invoke(void* object, std::string_view methodName, std::span<const Value> arguments) const {
    const MethodInfo* method = FindMethod(methodName, arguments);
    if (!method) throw std::runtime_error(name + " has no method " + std::string(methodName) + " for these arguments");
    return method->invoke(CastTo(object, *method->declaringType), arguments);
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::OfObject(const Object& object) const {
    return Find(typeid(object));
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    if (byName.contains(name) || byType.contains(type)) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& result = *info;
    // Both raw pointers are stored before info is moved into byName. The TypeInfo itself stays put
    // on the heap, so they hold when the maps rehash.
    byType[type] = info.get();
    order.push_back(info.get());
    byName[std::move(name)] = std::move(info);
    return result;
}

}  // namespace engine
