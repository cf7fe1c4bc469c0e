/*
 * Turns C++ types into run-time descriptions whose fields can be read from JSON, copied, got and
 * set without knowing the type. `RegisterType` adds a `TypeInfo` and passes a `TypeBuilder` to the
 * type's `Reflect`, which stores closures over member pointers. Those closures call the
 * `FieldCodec` chosen for the member's type; the codec for a struct looks up its `TypeInfo` and
 * runs the closures of its members, so descriptions nest. Base types must be registered before
 * those derived from them, and struct types before a template fills them.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

// Describing types: the builder, and how each kind of field is read from a template and copied.
namespace engine {

class GameObject;

/// What reading a template needs: where it is (for errors), references resolved once the whole tree is
/// there, and assets by path.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Throws `std::runtime_error` naming the file and the node.
    [[noreturn]] virtual void Fail(std::string_view message) const = 0;
    /// Resolves a reference once the tree is complete; `assign` receives the object found at `path`.
    virtual void DeferReference(std::string path, std::function<void(GameObject* found)> assign) = 0;
    /// An asset of this type at this path; throws through `Fail` when it cannot be loaded.
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path) = 0;
};

/// What copying needs: where references into the copied tree now point.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Object* Map(Object* source) const = 0;
};

/// The object found at a reference's path, as the referenced type: the object, its transform, or its
/// first component of that type.
template <class T>
T* ResolveAs(GameObject* found) {
    // A missing object passes through as null, which the codec of `Ref` reports as a failure.
    if (!found) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return found;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return found->GetTransform();
    } else {
        return found->GetComponent<T>();
    }
}

// Chooses by type at compile time. `bool` is tested before the numbers because it is arithmetic
// too, and a type that fits no branch is taken as a registered struct.
template <class T, class = void>
struct FieldCodec {
    static void Read(T& field, const Json& json, LoadContext& context) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) context.Fail("expected true or false");
            field = json.get<bool>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!json.is_number()) context.Fail("expected a number");
            try {
                field = ReadNumber<T>(json);
            } catch (const std::runtime_error& error) {
                context.Fail(error.what());
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) context.Fail("expected text");
            field = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, Vec2>) {
            field = ReadVec2(json);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            field = ReadVec3(json);
        } else if constexpr (std::is_same_v<T, Vec4>) {
            field = ReadVec4(json);
        } else if constexpr (std::is_same_v<T, Quat>) {
            field = ReadRotation(json);
        } else if constexpr (std::is_same_v<T, Color>) {
            field = ReadColor(json);
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(field, json, context);
        } else {
            ReadStruct(field, json, context);
        }
    }
    static void Copy(T& target, const T& source, CopyContext& context) {
        // The plain assignment comes first: it covers members that are not described, and done
        // later it would put the source's references back over the mapped ones.
        target = source;
        // A described struct copies member by member too, so that references inside it follow the copy.
        if constexpr (kIsStruct) CopyStruct(target, source, context);
    }

private:
    // Has to list the same types that `Read` handles without `ReadStruct`; `bool` is covered as
    // arithmetic.
    static constexpr bool kIsStruct =
        !std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Vec2> &&
        !std::is_same_v<T, Vec3> && !std::is_same_v<T, Vec4> && !std::is_same_v<T, Quat> && !std::is_same_v<T, Color>;
    static void ReadEnum(T& field, const Json& json, LoadContext& context);
    static void ReadStruct(T& field, const Json& json, LoadContext& context);
    static void CopyStruct(T& target, const T& source, CopyContext& context);
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& field, const Json& json, LoadContext& context) {
        if (json.is_null()) {
            field = nullptr;
            return;
        }
        if (!json.is_string()) context.Fail("expected a path");
        // `field` and `context` are captured by reference and used after `Read` has returned, so
        // both must stay in place until the references are resolved.
        context.DeferReference(json.get<std::string>(), [&field, &context](GameObject* found) {
            T* object = ResolveAs<T>(found);
            if (!object) context.Fail(std::string("the object found has no ") + typeid(T).name());
            field = Ref<T>(object);
        });
    }
    static void Copy(Ref<T>& target, const Ref<T>& source, CopyContext& context) {
        T* raw = source.TryGet();
        // A reference whose object maps to null, or to an object of another type, ends up empty.
        target = Ref<T>(raw ? dynamic_cast<T*>(context.Map(raw)) : nullptr);
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& field, const Json& json, LoadContext& context) {
        if (json.is_null()) {
            field = nullptr;
            return;
        }
        if (!json.is_string()) context.Fail("expected an asset path");
        // The cast is unchecked: the context must return an object of the requested type.
        field = std::static_pointer_cast<T>(context.LoadAsset(typeid(T), json.get<std::string>()));
    }
    static void Copy(std::shared_ptr<T>& target, const std::shared_ptr<T>& source, CopyContext&) { target = source; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& field, const Json& json, LoadContext& context) {
        if (!json.is_array()) context.Fail("expected a list");
        // References resolve later into the elements, so the list must not move once read.
        field.clear();
        // Clearing first makes every element start from its defaults: reading [{}, {}] over five
        // old structs leaves two fresh ones, with nothing carried over.
        field.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) FieldCodec<T>::Read(field[i], json[i], context);
    }
    static void Copy(std::vector<T>& target, const std::vector<T>& source, CopyContext& context) {
        target.clear();
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) FieldCodec<T>::Copy(target[i], source[i], context);
    }
};

/// Describes a type. `RegisterType<T>(name)` creates one and hands it to `T::Reflect`.
template <class T>
class TypeBuilder {
    // Member pointers only make sense for classes; an enumeration's builder names a stand-in instead.
    struct NotAClass {};
    using Owner = std::conditional_t<std::is_class_v<T>, T, NotAClass>;

public:
    // Keeps a reference, and the described members keep pointers to the same `TypeInfo`, so it
    // must not move afterwards.
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = TypeRegistry::Get().Of<B>();
        if (!base) throw std::logic_error(info.name + ": register its base first");
        info.base = base;
        // Goes through T first, since a base can lie at another address than the object, as a
        // second base class does; a bare `void*` could not be adjusted.
        info.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        if (base->isComponent) info.isComponent = true;
        return *this;
    }

    template <class M, class... Marks>
    TypeBuilder& Field(std::string name, M Owner::* member, Marks&&... marks) {
        FieldInfo& field = NewField(std::move(name), typeid(M), std::forward<Marks>(marks)...);
        // The closures cast the untyped pointer straight to T, so callers must pass the address of
        // the T part; `ReadStruct` and `CopyStruct` get it from `CastTo`.
        field.get = [member](const void* o) { return Value(static_cast<const T*>(o)->*member); };
        field.set = [member](void* o, const Value& v) { static_cast<T*>(o)->*member = v.As<M>(); };
        field.read = [member](void* o, const void* json, LoadContext& context) {
            FieldCodec<M>::Read(static_cast<T*>(o)->*member, *static_cast<const Json*>(json), context);
        };
        field.copy = [member](void* target, const void* source, CopyContext& context) {
            FieldCodec<M>::Copy(static_cast<T*>(target)->*member, static_cast<const T*>(source)->*member, context);
        };
        return *this;
    }

    /// A property: read and written through methods, listed after the fields.
    template <class Getter, class Setter, class... Marks>
    TypeBuilder& Property(std::string name, Getter getter, Setter setter, Marks&&... marks) {
        using M = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        // M is the getter's result without reference and const: `const Vec3&` becomes `Vec3`, so
        // the field type matches that of a plain `Vec3` member.
        FieldInfo& field = NewField(std::move(name), typeid(M), std::forward<Marks>(marks)...);
        field.isProperty = true;
        field.get = [getter](const void* o) { return Value(std::invoke(getter, *static_cast<const T*>(o))); };
        field.set = [setter](void* o, const Value& v) { std::invoke(setter, *static_cast<T*>(o), v.As<M>()); };
        field.read = [setter](void* o, const void* json, LoadContext& context) {
            M value{};
            FieldCodec<M>::Read(value, *static_cast<const Json*>(json), context);
            std::invoke(setter, *static_cast<T*>(o), value);
        };
        // Builds the value aside, with its references mapped, and gives it to the setter, so
        // whatever the setter does besides storing happens for the copy too.
        field.copy = [getter, setter](void* target, const void* source, CopyContext& context) {
            M value{};
            FieldCodec<M>::Copy(value, std::invoke(getter, *static_cast<const T*>(source)), context);
            std::invoke(setter, *static_cast<T*>(target), value);
        };
        return *this;
    }

    /// A method callable by name.
    template <class R, class... Args>
    TypeBuilder& Method(std::string name, R (Owner::*method)(Args...)) {
        // Wrapped in a lambda over `T&`, so const and non-const methods, whose pointer types
        // differ, share `AddMethod`.
        return AddMethod<R, Args...>(std::move(name), [method](T& o, Args... a) -> R { return (o.*method)(a...); });
    }
    template <class R, class... Args>
    TypeBuilder& Method(std::string name, R (Owner::*method)(Args...) const) {
        return AddMethod<R, Args...>(std::move(name), [method](T& o, Args... a) -> R { return (o.*method)(a...); });
    }

    /// An enumerator of an enumeration type.
    TypeBuilder& Enumerator(std::string name, T value) {
        static_assert(std::is_enum_v<T>);
        info.enumerators.emplace_back(std::move(name), static_cast<long long>(value));
        return *this;
    }

    template <class M>
    TypeBuilder& Mark(M mark) {
        info.marks.emplace_back(std::move(mark));
        return *this;
    }

    /// Replaces the default factory, for classes that are made in two steps.
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> factory) {
        // The pointer loses its type but keeps its deleter, so the object is still destroyed as
        // what the factory made.
        info.create = [factory] { return std::static_pointer_cast<void>(factory()); };
        return *this;
    }

    TypeInfo& Info() { return info; }

private:
    template <class... Marks>
    FieldInfo& NewField(std::string name, std::type_index type, Marks&&... marks) {
        FieldInfo& field = info.fields.emplace_back();
        field.name = std::move(name);
        field.type = type;
        // Records which type the accessors cast to, so that a field found through a derived type
        // can be given the right base address.
        field.declaringType = &info;
        (field.marks.emplace_back(std::forward<Marks>(marks)), ...);
        return field;
    }

    template <class R, class... Args, class F>
    TypeBuilder& AddMethod(std::string name, F call) {
        MethodInfo& method = info.methods.emplace_back();
        method.name = std::move(name);
        // Decayed, so a `const std::string&` parameter is listed, tested and converted as
        // `std::string`.
        method.parameters = {std::type_index(typeid(std::decay_t<Args>))...};
        method.declaringType = &info;
        method.accepts = [](std::span<const Value> arguments) {
            if (arguments.size() != sizeof...(Args)) return false;
            std::size_t i = 0;
            // The fold runs left to right and stops at the first mismatch, so `i` keeps step with
            // the parameters: (int, text) given to (int, float) passes the first test and fails
            // the second. With no parameters it is true.
            return (arguments[i++].template Is<std::decay_t<Args>>() && ...);
        };
        method.invoke = [call](void* o, std::span<const Value> arguments) -> Value {
            // Tested again because `invoke` can be called without `accepts`, and the indices below
            // would run past a shorter span.
            if (arguments.size() != sizeof...(Args)) throw BadValueCast("wrong number of arguments");
            return Invoke<R, Args...>(call, *static_cast<T*>(o), arguments, std::index_sequence_for<Args...>());
        };
        return *this;
    }

    template <class R, class... Args, class F, std::size_t... I>
    static Value Invoke(const F& call, T& object, std::span<const Value> arguments, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            call(object, arguments[I].template As<std::decay_t<Args>>()...);
            return {};
        } else {
            return Value(call(object, arguments[I].template As<std::decay_t<Args>>()...));
        }
    }

    TypeInfo& info;
};

/// Registers a type under a name, and lets it describe itself through its `Reflect`, if it has one.
template <class T>
TypeInfo& RegisterType(std::string name) {
    // Registering the same type under the same name again returns the first description without
    // running `Reflect`, so no field is listed twice.
    if (TypeInfo* existing = TypeRegistry::Get().FindMutable(typeid(T)); existing && existing->Name() == name) {
        return *existing;
    }
    TypeInfo& info = TypeRegistry::Get().Add(std::move(name), typeid(T));
    TypeBuilder<T> builder(info);
    if constexpr (std::is_enum_v<T>) {
        builder.Info().isEnum = true;
    } else {
        if constexpr (std::is_base_of_v<Component, T>) builder.Info().isComponent = true;
        // Set before `Reflect` runs, so a `Factory` call there wins. Abstract types and those
        // without a default constructor get none here.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            builder.Factory([] { return std::make_shared<T>(); });
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            // Copies by the copy constructor alone; references in the clone are not mapped as they
            // are in `CopyStruct`.
            builder.Info().clone = [](const void* o) {
                return std::static_pointer_cast<void>(std::make_shared<T>(*static_cast<const T*>(o)));
            };
        }
    }
    // A type whose `Reflect` is absent, inaccessible or takes something else fails the test and is
    // registered without fields. Enumerations have no `Reflect`, so their enumerators have to be
    // added through a builder over the returned info.
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return info;
}

template <class T, class V>
void FieldCodec<T, V>::ReadEnum(T& field, const Json& json, LoadContext& context) {
    // An integer is cast as it stands, so a value that no enumerator names is accepted too, and
    // the enumeration need not be registered.
    if (json.is_number_integer()) {
        field = static_cast<T>(json.get<long long>());
        return;
    }
    const TypeInfo* type = TypeRegistry::Get().Of<T>();
    if (!json.is_string() || !type) context.Fail("expected the name of a value");
    const auto value = type->EnumValue(json.get<std::string>());
    if (!value) context.Fail("\"" + json.get<std::string>() + "\" is no " + type->Name());
    field = static_cast<T>(*value);
}

template <class T, class V>
void FieldCodec<T, V>::ReadStruct(T& field, const Json& json, LoadContext& context) {
    const TypeInfo* type = TypeRegistry::Get().Of<T>();
    if (!type) context.Fail(std::string("fields of type ") + typeid(T).name() + " cannot be read");
    if (!json.is_object()) context.Fail("expected an object for a " + type->Name());
    // Only the keys present are written: {"y": 2} over a struct holding x = 1, y = 1 leaves x = 1
    // and sets y = 2. A key that matches no field fails rather than being ignored.
    for (const auto& [key, value] : json.items()) {
        const FieldInfo* member = type->FindField(key);
        if (!member) context.Fail(type->Name() + " has no field \"" + key + "\"");
        member->read(type->CastTo(&field, *member->declaringType), &value, context);
    }
}

template <class T, class V>
void FieldCodec<T, V>::CopyStruct(T& target, const T& source, CopyContext& context) {
    const TypeInfo* type = TypeRegistry::Get().Of<T>();
    // Without a description the plain assignment made by `Copy` stands.
    if (!type) return;
    for (const FieldInfo* member : type->Fields()) {
        if (member->copy) {
            member->copy(type->CastTo(&target, *member->declaringType), type->CastTo(&source, *member->declaringType),
                         context);
        }
    }
}

}  // namespace engine
