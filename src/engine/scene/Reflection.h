#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

// The one registry of types: names, bases, ordered fields and properties with their marks, enumerator
// names, factories and methods callable by name. Templates, copies, table columns, condition operands,
// injection and screens created by name all go through it. Each class describes itself once, in a static
// `Reflect(TypeBuilder<T>&)` beside its code; `RegisterType<T>(name)` calls it. The builder's templates are
// in "engine/scene/TypeBuilder.h", which only the files that describe types include.
namespace engine {

class Object;
class Component;
class TypeInfo;
class LoadContext;
class CopyContext;

/// A field, or a property made of a getter and a setter, of a registered type.
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* declaringType = nullptr;
    bool isProperty = false;
    /// Marks attached where the field was described, such as column attributes.
    std::vector<Value> marks;

    /// Each takes a pointer to the declaring type. `Set` throws `BadValueCast` for a value of another type.
    std::function<Value(const void* object)> get;
    std::function<void(void* object, const Value& value)> set;
    /// Sets the field from template JSON, given as an opaque pointer to an `engine::Json`.
    std::function<void(void* object, const void* json, LoadContext& context)> read;
    /// Copies the field from another object of the type, remapping references as the context says.
    std::function<void(void* target, const void* source, CopyContext& context)> copy;

    template <class M>
    const M* FindMark() const {
        for (const Value& mark : marks) {
            if (const M* m = mark.Get<M>()) return m;
        }
        return nullptr;
    }
};

/// A method callable by name with boxed arguments.
struct MethodInfo {
    std::string name;
    std::vector<std::type_index> parameters;
    const TypeInfo* declaringType = nullptr;
    /// Takes a pointer to the declaring type; arguments must match the parameters exactly.
    std::function<Value(void* object, std::span<const Value> arguments)> invoke;
    /// Whether these arguments fit the parameters, as `invoke` requires.
    std::function<bool(std::span<const Value> arguments)> accepts;
};

class TypeInfo {
public:
    const std::string& Name() const { return name; }
    std::type_index Type() const { return type; }
    const TypeInfo* Base() const { return base; }
    bool IsA(const TypeInfo& other) const;
    bool IsEnum() const { return isEnum; }
    bool IsComponent() const { return isComponent; }

    /// Fields and properties, those of the bases first, each in the order described.
    std::vector<const FieldInfo*> Fields() const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// The first method of this name, from this type up through its bases, that accepts the arguments.
    const MethodInfo* FindMethod(std::string_view methodName, std::span<const Value> arguments) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const std::vector<Value>& Marks() const { return marks; }
    template <class M>
    const M* FindMark() const {
        for (const TypeInfo* t = this; t; t = t->base) {
            for (const Value& mark : t->marks) {
                if (const M* m = mark.Get<M>()) return m;
            }
        }
        return nullptr;
    }

    /// Enumerators in the order described.
    const std::vector<std::pair<std::string, long long>>& Enumerators() const { return enumerators; }
    std::optional<long long> EnumValue(std::string_view enumeratorName) const;
    std::string EnumName(long long value) const;

    bool CanCreate() const { return bool(create); }
    /// A new default object of this type; none when the type has no factory.
    std::shared_ptr<void> Create() const { return create ? create() : nullptr; }
    std::shared_ptr<Component> CreateComponent() const;
    /// A member-by-member copy of an object of this type (its copy constructor); none when it has none.
    std::shared_ptr<void> Clone(const void* object) const { return clone ? clone(object) : nullptr; }

    /// Adjusts a pointer to an object of this type into a pointer to the given base; none if it is no base.
    void* CastTo(void* object, const TypeInfo& target) const;
    const void* CastTo(const void* object, const TypeInfo& target) const {
        return CastTo(const_cast<void*>(object), target);
    }

    // Shortcuts that do the casting.
    Value GetValue(const void* object, const FieldInfo& field) const;
    void SetValue(void* object, const FieldInfo& field, const Value& value) const;
    /// Calls a method by name; throws `std::runtime_error` when no method of that name accepts the arguments.
    Value Invoke(void* object, std::string_view methodName, std::span<const Value> arguments) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend TypeInfo& RegisterType(std::string name);
    friend class TypeRegistry;

    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    bool isEnum = false;
    bool isComponent = false;
    std::function<std::shared_ptr<void>()> create;
    std::function<std::shared_ptr<void>(const void*)> clone;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::pair<std::string, long long>> enumerators;
    std::vector<Value> marks;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Get();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(typeid(T));
    }
    /// The registered type of an object's dynamic class, or of the nearest registered base.
    const TypeInfo* OfObject(const Object& object) const;
    /// Every registered type, in registration order.
    const std::vector<const TypeInfo*>& All() const { return order; }

    TypeInfo* FindMutable(std::type_index type) { return const_cast<TypeInfo*>(Find(type)); }
    /// Used by `RegisterType`; registering a name or a type twice is an error.
    TypeInfo& Add(std::string name, std::type_index type);

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::vector<const TypeInfo*> order;
};

}  // namespace engine
