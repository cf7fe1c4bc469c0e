#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Errors.h"
#include "engine/base/Value.h"
#include "engine/scene/Object.h"
#include "framework/injection/InjectTarget.h"

namespace injection {

/// The element of an array import: the exported object as it is when it fits, a number or text converted, or
/// a conversion error.
template <class E>
E ConvertTo(const engine::Value& handle) {
    if (handle.Is<E>()) return handle.As<E>();
    if constexpr (std::is_arithmetic_v<E>) {
        if (const auto* v = handle.Get<int>()) return static_cast<E>(*v);
        if (const auto* v = handle.Get<long long>()) return static_cast<E>(*v);
        if (const auto* v = handle.Get<float>()) return static_cast<E>(*v);
        if (const auto* v = handle.Get<double>()) return static_cast<E>(*v);
        if (const auto* v = handle.Get<bool>()) return static_cast<E>(*v);
    } else if constexpr (std::is_same_v<E, std::string>) {
        if (handle.Get<int>() || handle.Get<float>() || handle.Get<double>() || handle.Get<bool>()) {
            return handle.ToString();
        }
    }
    throw InvalidCastError("an export of type " + std::string(handle.Type().name()) + " cannot become a " +
                           std::string(typeid(E).name()));
}

}  // namespace injection

/// What the injector needs to know of a member's type, which the registry only gives as a `type_index`: whether
/// it is one object, an array (a vector) or a container it cannot fill, which exports fit it, how to empty it and
/// how to read it as an export. `InjectionBuilder` describes the types of the members it adds.
class InjectedMemberType {
public:
    enum class Kind { Single, Array, Unsupported };

    template <class M>
    static const InjectedMemberType& Describe() {
        if (const InjectedMemberType* known = Find(typeid(M))) return *known;
        InjectedMemberType type;
        if constexpr (injection::IsVector<M>::value) {
            using E = typename injection::IsVector<M>::Element;
            type.kind = Kind::Array;
            type.match = InjectType::OfHeld<E>();
            type.makeArray = [](const std::vector<engine::Value>& handles) {
                M array;
                array.reserve(handles.size());
                for (const engine::Value& handle : handles) array.push_back(injection::ConvertTo<E>(handle));
                return engine::Value(std::move(array));
            };
            type.none = engine::Value(M{});
        } else if constexpr (injection::OtherContainer<M>) {
            type.kind = Kind::Unsupported;
        } else {
            type.kind = Kind::Single;
            type.match = InjectType::OfHeld<M>();
            type.none = engine::Value(M{});
            type.toTarget = [](const engine::Value& value) -> std::optional<InjectTarget> {
                const M held = value.As<M>();
                if constexpr (injection::IsRef<M>::value) {
                    if (!held) return std::nullopt;
                    return InjectTarget::Of(static_cast<engine::Object&>(*held.Get()));
                } else if constexpr (injection::IsShared<M>::value) {
                    if (!held) return std::nullopt;
                    return InjectTarget::Of(held);
                } else {
                    return InjectTarget::OfValue(value);
                }
            };
        }
        return Add(typeid(M), type);
    }
    /// The description of a member type, if some member of that type was described.
    static const InjectedMemberType* Find(std::type_index type);

    Kind GetKind() const { return kind; }
    /// For one object, the member's type; for an array, its element's.
    const InjectType& Match() const { return match; }
    /// The member's value when it holds nothing.
    const engine::Value& None() const { return none; }
    /// An array of the handles as elements; throws a conversion error when one does not fit.
    engine::Value MakeArray(const std::vector<engine::Value>& handles) const { return makeArray(handles); }
    /// The target that a member's value exports; none when it holds nothing or is no single object.
    std::optional<InjectTarget> ToTarget(const engine::Value& value) const {
        return toTarget ? toTarget(value) : std::nullopt;
    }

private:
    static const InjectedMemberType& Add(std::type_index type, const InjectedMemberType& description);

    Kind kind = Kind::Single;
    InjectType match;
    engine::Value none;
    std::function<engine::Value(const std::vector<engine::Value>&)> makeArray;
    std::function<std::optional<InjectTarget>(const engine::Value&)> toTarget;
};
