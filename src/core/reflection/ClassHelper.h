#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Errors.h"
#include "core/Logger.h"
#include "core/types/TypeName.h"
#include "engine/scene/Reflection.h"

// Members of registered classes by name: the fields and properties that a class describes in its `Reflect`.

namespace reflection {

/// The registered class of the object's run-time type, or of `T`; none when neither is registered.
template <class T>
const engine::TypeInfo* ClassOf(const T& t) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    if constexpr (std::is_polymorphic_v<T>) {
        if (const engine::TypeInfo* info = registry.Find(typeid(t))) return info;
    }
    return registry.Of<T>();
}

/// The start of the object of its run-time type, which is what the registry's accessors take.
template <class T>
const void* Start(const T& t) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(&t);
    } else {
        return &t;
    }
}

template <class T>
const engine::TypeInfo& RequireClass(const T& t) {
    const engine::TypeInfo* info = ClassOf(t);
    if (!info) throw InvalidOperationError(SimpleTypeName<T>() + " is not registered");
    return *info;
}

}  // namespace reflection

class ClassHelper {
public:
    /// A member-by-member copy of the object, of its run-time class: objects that members refer to are shared.
    template <class T>
    static std::shared_ptr<T> DeepClone(const T& t) {
        if constexpr (std::is_polymorphic_v<T>) {
            const engine::TypeInfo* runtime = engine::TypeRegistry::Get().Find(typeid(t));
            const engine::TypeInfo* declared = engine::TypeRegistry::Get().Of<T>();
            if (runtime && declared && runtime != declared) {
                const std::shared_ptr<void> copy = runtime->Clone(reflection::Start(t));
                if (!copy) throw InvalidOperationError(runtime->Name() + " cannot be copied");
                return std::shared_ptr<T>(copy, static_cast<T*>(runtime->CastTo(copy.get(), *declared)));
            }
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            return std::make_shared<T>(t);
        } else {
            throw InvalidOperationError(SimpleTypeName<T>() + " cannot be copied");
        }
    }

    /// The fields of the object's run-time class, those of its bases first.
    template <class T>
    static std::vector<const engine::FieldInfo*> GetFields(const T& t) {
        return Members(reflection::RequireClass(t), false);
    }
    template <class T>
    static std::vector<const engine::FieldInfo*> GetFields() {
        return GetFields(T{});
    }
    template <class T>
    static std::vector<const engine::FieldInfo*> GetProperties(const T& t) {
        return Members(reflection::RequireClass(t), true);
    }
    template <class T>
    static std::vector<const engine::FieldInfo*> GetProperties() {
        return GetProperties(T{});
    }

    /// The value of the first field of that exact name; none for no object, an empty name or no such field.
    template <class T>
    static engine::Value GetValue(const T* t, const std::string& fieldName) {
        if (!t || fieldName.empty()) return {};
        const engine::TypeInfo& info = reflection::RequireClass(*t);
        for (const engine::FieldInfo* field : Members(info, false)) {
            if (field->name == fieldName) return info.GetValue(reflection::Start(*t), *field);
        }
        return {};
    }

    /// The member's mark of type `M`, or none; two such marks are an error.
    template <class M>
    static const M* GetAttribute(const engine::FieldInfo& member) {
        const M* found = nullptr;
        for (const engine::Value& mark : member.marks) {
            if (const M* m = mark.Get<M>()) {
                if (found) throw InvalidOperationError("member " + member.name + " carries more than one mark");
                found = m;
            }
        }
        return found;
    }

    /// Writes a property or field of that name, or along a dotted path ("aim.pitch") through members whose
    /// types allow it (`AllowPathsInto`). An unknown class or member, or a value of another type, is logged; the
    /// writes before it stay.
    template <class T>
    static void SetProperty(T& obj, const std::string& propertyName, const engine::Value& value) {
        try {
            const engine::TypeInfo& info = reflection::RequireClass(obj);
            SetNamed(info, const_cast<void*>(reflection::Start(obj)), propertyName, value);
        } catch (const std::exception& error) {
            Logger::E(error);
        }
    }
    /// The same with the class given by its registered name.
    static void SetProperty(const std::string& typeName, void* obj, const std::string& propertyName,
                            const engine::Value& value);

    /// Lets a dotted path step into members that hold a registered `T` by value: the member is read, the rest of
    /// the path written into that copy, and the copy stored back.
    template <class T>
    static void AllowPathsInto() {
        PathSteps()[typeid(T)] = [](engine::Value& held) -> void* { return held.GetMutable<T>(); };
    }

    /// "[Name" and a line per field ("    name:value"), then "]"; none for no object.
    template <class T>
    static std::string ToString(const T* t) {
        if (!t) return {};
        const engine::TypeInfo& info = reflection::RequireClass(*t);
        std::string text = "[" + info.Name() + "\n";
        for (const engine::FieldInfo* field : Members(info, false)) {
            text += "    " + field->name + ":" + info.GetValue(reflection::Start(*t), *field).ToString() + "\n";
        }
        return text + "]";
    }

private:
    using PathStep = void* (*)(engine::Value& held);
    static std::unordered_map<std::type_index, PathStep>& PathSteps();
    static std::vector<const engine::FieldInfo*> Members(const engine::TypeInfo& info, bool properties);
    static void SetNamed(const engine::TypeInfo& info, void* obj, const std::string& name, const engine::Value& value);
};

/// What the attribute injection asks of members and classes. A mark of type `M` is one held as an `M`, or held
/// as a shared pointer to an `M` or to a class derived from it, so that a marker's kinds share its lookups.
class ReflectionExtensions {
public:
    template <class M>
    static bool HasAttribute(const engine::FieldInfo& member) {
        return GetAttribute<M>(member) != nullptr;
    }
    template <class M>
    static bool HasAttribute(const engine::TypeInfo& type) {
        for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
            for (const engine::Value& mark : t->Marks()) {
                if (MarkAs<M>(mark)) return true;
            }
        }
        return false;
    }
    /// The member's first mark of type `M`, or none.
    template <class M>
    static const M* GetAttribute(const engine::FieldInfo& member) {
        for (const engine::Value& mark : member.marks) {
            if (const M* m = MarkAs<M>(mark)) return m;
        }
        return nullptr;
    }
    /// The class's mark of type `M` (its bases' count), or none; two such marks are an error.
    template <class M>
    static const M* GetAttribute(const engine::TypeInfo& type) {
        const M* found = nullptr;
        for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
            for (const engine::Value& mark : t->Marks()) {
                if (const M* m = MarkAs<M>(mark)) {
                    if (found) throw InvalidOperationError("class " + type.Name() + " carries more than one mark");
                    found = m;
                }
            }
        }
        return found;
    }
    static std::type_index GetMemberType(const engine::FieldInfo& member) { return member.type; }
    /// Writes the member of the object, whose class is `type`.
    static void SetMemberValue(const engine::TypeInfo& type, const engine::FieldInfo& member, void* instance,
                               const engine::Value& value) {
        type.SetValue(instance, member, value);
    }
    /// Calls the method with the value when it takes an argument, and without it otherwise.
    static void SetMemberValue(const engine::MethodInfo& method, void* instance, const engine::Value& value);

    /// The mark as an `M`, or none. The pointer lives as long as the mark, which the registry keeps for the run.
    template <class M>
    static const M* MarkAs(const engine::Value& mark) {
        if (const M* exact = mark.Get<M>()) return exact;
        if constexpr (std::is_class_v<M>) {
            // The box keeps the marker alive, so the pointer outlives this copy of the handle.
            if (mark.Is<std::shared_ptr<M>>()) return mark.As<std::shared_ptr<M>>().get();
        }
        return nullptr;
    }
};
