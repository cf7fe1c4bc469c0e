#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// One boxed value, for message arguments and anything else that travels untyped.
namespace engine {

class Object;
template <class T>
class Ref;

/// Thrown when a `Value` is read as a type that it does not hold.
class BadValueCast : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};

/// What a value holds, normalised: text of any kind becomes `std::string`.
template <class T>
using Stored =
    std::conditional_t<std::is_convertible_v<T, std::string_view> && !std::is_same_v<std::decay_t<T>, std::nullptr_t>,
                       std::string, std::decay_t<T>>;

}  // namespace detail

/// Holds a copy of any copyable value, or nothing. Plain values match only their own type: an int is no
/// float, and a text literal is text, never a bool. Shared pointers and scene references also match their
/// base classes.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& value) : holder(std::make_shared<Holder<detail::Stored<T>>>(std::forward<T>(value))) {}

    bool IsEmpty() const { return !holder; }
    explicit operator bool() const { return holder != nullptr; }
    /// The exact type held; `void` when empty.
    const std::type_info& Type() const { return holder ? holder->Type() : typeid(void); }

    /// Whether `As<T>` would succeed.
    template <class T>
    bool Is() const {
        return Find<T>().has;
    }

    /// The value as a `T`. Throws `BadValueCast` when it holds something else.
    template <class T>
    T As() const {
        auto found = Find<T>();
        if (!found.has) throw BadValueCast(std::string("value is no ") + typeid(T).name());
        return std::move(found.value);
    }

    /// A pointer to the stored value when it is exactly a `T`, else none.
    template <class T>
    const T* Get() const {
        return holder && holder->Type() == typeid(T) ? &static_cast<const Holder<T>*>(holder.get())->value : nullptr;
    }
    template <class T>
    T* GetMutable() {
        return holder && holder->Type() == typeid(T) ? &static_cast<Holder<T>*>(holder.get())->value : nullptr;
    }

    /// A short description for logs: the text, the number, or the type's name.
    std::string ToString() const;

    /// The same value held: same type and equal contents for comparable types, or the same box.
    bool operator==(const Value& other) const;

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& Type() const = 0;
        /// The scene object held by a reference, if it holds one.
        virtual Object* SceneObject() const { return nullptr; }
        /// Throws the raw pointer held by a shared pointer, so that a catch can test for a base class.
        virtual void ThrowPointer() const {}
        virtual bool Equals(const HolderBase& other) const = 0;
        virtual std::string Describe() const;
    };

    template <class T>
    struct Holder final : HolderBase {
        template <class U>
        explicit Holder(U&& v) : value(std::forward<U>(v)) {}
        const std::type_info& Type() const override { return typeid(T); }
        Object* SceneObject() const override {
            if constexpr (detail::IsRef<T>::value) {
                return value.Raw();
            } else {
                return nullptr;
            }
        }
        void ThrowPointer() const override {
            if constexpr (detail::IsSharedPtr<T>::value) {
                if constexpr (std::is_class_v<typename detail::IsSharedPtr<T>::Element>) throw value.get();
            }
        }
        bool Equals(const HolderBase& other) const override {
            if (other.Type() != typeid(T)) return false;
            if constexpr (std::equality_comparable<T>) {
                return value == static_cast<const Holder&>(other).value;
            } else {
                return this == &other;
            }
        }
        std::string Describe() const override;
        T value;
    };

    template <class T>
    struct Found {
        bool has = false;
        T value{};
    };

    template <class T>
    Found<T> Find() const;

    std::shared_ptr<HolderBase> holder;
};

}  // namespace engine

namespace engine {

namespace detail {
std::string DescribeNumber(double number, bool isFloat);
std::string DescribeType(const std::type_info& type);
}  // namespace detail

template <class T>
std::string Value::Holder<T>::Describe() const {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return detail::DescribeNumber(double(value), std::is_floating_point_v<T>);
    } else {
        return detail::DescribeType(typeid(T));
    }
}

template <class T>
Value::Found<T> Value::Find() const {
    if (!holder) return {};
    if (holder->Type() == typeid(T)) return {true, static_cast<const Holder<T>*>(holder.get())->value};
    if constexpr (detail::IsRef<T>::value) {
        using Element = typename detail::IsRef<T>::Element;
        if (Object* object = holder->SceneObject()) {
            if (auto* cast = dynamic_cast<Element*>(object)) return {true, T(cast)};
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Element = typename detail::IsSharedPtr<T>::Element;
        if constexpr (std::is_class_v<Element>) {
            try {
                holder->ThrowPointer();
            } catch (Element* pointer) {
                // The box owns the held pointer, so sharing the box keeps the object alive.
                return {true, T(holder, pointer)};
            } catch (...) {
            }
        }
    } else if constexpr (std::is_same_v<T, Value>) {
        return {true, *this};
    }
    return {};
}

}  // namespace engine
