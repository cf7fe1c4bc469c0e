#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/base/Value.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

namespace injection {

template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

/// A standard container other than a vector, or text.
template <class M>
concept OtherContainer = !IsVector<M>::value && !std::is_same_v<M, std::string> && requires(const M& m) {
    typename M::value_type;
    m.begin();
    m.end();
};

template <class M>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<engine::Ref<X>> : std::true_type {};

template <class M>
struct IsShared : std::false_type {};
template <class X>
struct IsShared<std::shared_ptr<X>> : std::true_type {};

}  // namespace injection

/// An object as the injector holds it: the handle a member receives (a scene reference, or a shared pointer that
/// keeps a plain object alive), the registered class of its run-time type, and its identity. Scene objects are
/// held weakly, so a destroyed one that was never withdrawn is skipped rather than written to.
class InjectTarget {
public:
    /// A scene object or component.
    static InjectTarget Of(engine::Object& object);
    /// The same through a reference; a destroyed object can still be withdrawn by it.
    static InjectTarget Of(const engine::Ref<engine::Object>& object);
    /// A plain object; a scene object given this way is held as one.
    template <class T>
    static InjectTarget Of(const std::shared_ptr<T>& object) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return Of(static_cast<engine::Object&>(*object));
        } else {
            InjectTarget target;
            target.handle = engine::Value(object);
            if constexpr (std::is_polymorphic_v<T>) {
                target.runtimeType = typeid(*object);
                target.identity = dynamic_cast<const void*>(object.get());
            } else {
                target.runtimeType = typeid(T);
                target.identity = object.get();
            }
            target.plain = std::shared_ptr<void>(object, const_cast<void*>(target.identity));
            target.type = engine::TypeRegistry::Get().Find(target.runtimeType);
            target.sequence = injection::IsVector<T>::value || injection::OtherContainer<T>;
            return target;
        }
    }
    /// A plain value that a member exported, such as a number; it is told apart from others by equality.
    static InjectTarget OfValue(engine::Value value);

    const engine::Value& Handle() const { return handle; }
    /// The registered class of the run-time type; none when that class is not registered.
    const engine::TypeInfo* Type() const { return type; }
    /// The registered name, or the C++ name of an unregistered class.
    std::string TypeName() const;
    /// Set, and for a scene object not destroyed.
    bool IsAlive() const;
    /// A scene object that has been destroyed since.
    bool IsGone() const { return sceneObject.Raw() && !sceneObject.IsAlive(); }
    /// The object's start, as its registered class expects; none when it is gone, unregistered or a value.
    void* Address() const;
    /// The very same object (or an equal value).
    bool Is(const InjectTarget& other) const;
    /// A container of objects, which cannot be exported as one.
    bool IsSequence() const { return sequence; }

private:
    engine::Value handle;
    engine::Ref<engine::Object> sceneObject;
    std::shared_ptr<void> plain;
    const void* identity = nullptr;
    const engine::TypeInfo* type = nullptr;
    std::type_index runtimeType = typeid(void);
    bool sequence = false;
};

/// A type that exports are matched against: a member's, an array member's element's, or one a caller asks for.
class InjectType {
public:
    /// `T` is the class itself: a scene class is held as `Ref<T>`, any other as `std::shared_ptr<T>`.
    template <class T>
    static InjectType Of() {
        InjectType type;
        type.name = typeid(T).name();
        if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Of<T>()) type.name = info->Name();
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            type.accepts = [](const engine::Value& handle) { return handle.Is<engine::Ref<T>>(); };
        } else if constexpr (std::is_class_v<T>) {
            type.accepts = [](const engine::Value& handle) { return handle.Is<std::shared_ptr<T>>(); };
        } else {
            type.accepts = [](const engine::Value& handle) { return handle.Is<T>(); };
        }
        return type;
    }
    /// A registered class: matches objects whose registered class is it or derives from it.
    static InjectType Of(const engine::TypeInfo& info);
    /// What a member of type `M` holds: a `Ref<X>`, a `std::shared_ptr<X>` or a plain value.
    template <class M>
    static InjectType OfHeld() {
        InjectType type;
        type.name = typeid(M).name();
        type.accepts = [](const engine::Value& handle) { return handle.Is<M>(); };
        return type;
    }

    const std::string& Name() const { return name; }
    /// Whether the target is of this type, or of a class assignable to it.
    bool Accepts(const InjectTarget& target) const;

private:
    std::string name;
    std::function<bool(const engine::Value& handle)> accepts;
    const engine::TypeInfo* info = nullptr;
};
