#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/messages/Args.h"
#include "engine/base/Text.h"
#include "engine/scene/Routine.h"

// What the message and type switches share: reading a handler's parameter types, testing whether an argument
// array fits them, calling the handler with the arguments in those types, and converting a result.
namespace switches {

template <class F>
struct Signature : Signature<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Params = std::tuple<std::remove_cvref_t<A>...>;
};
template <class R, class... A>
struct Signature<R(A...)> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)> {};

template <class F, class... Given>
struct ParamsOfImpl {
    using Type = std::tuple<Given...>;
};
template <class F>
struct ParamsOfImpl<F> {
    using Type = typename Signature<F>::Params;
};

/// The parameter types of a case: those given explicitly, else the handler's own.
template <class F, class... Given>
using ParamsOf = typename ParamsOfImpl<F, Given...>::Type;

/// Present, exactly one element per parameter, each element present and of its parameter's type. Plain values
/// fit only their own type: an int is no float, and a double is no float either.
template <class... P>
bool Fits(const Args* args, std::tuple<P...>*) {
    if (!args || args->size() != sizeof...(P)) return false;
    [[maybe_unused]] std::size_t i = 0;
    return ((!(*args)[i].IsEmpty() && (*args)[i++].template Is<P>()) && ...);
}

template <class F, class... P, std::size_t... I>
decltype(auto) CallWith(F& handler, const Args& args, std::tuple<P...>*, std::index_sequence<I...>) {
    return handler(args[I].template As<P>()...);
}

/// Calls the handler with the arguments in its parameter types.
template <class Params, class F>
decltype(auto) Call(F& handler, const Args* args) {
    static const Args kNone;
    return CallWith(handler, args ? *args : kNone, static_cast<Params*>(nullptr),
                    std::make_index_sequence<std::tuple_size_v<Params>>());
}

template <class T>
inline constexpr bool kIsNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
inline constexpr bool kMayBeEmpty =
    std::is_same_v<T, engine::Value> || std::is_same_v<T, std::string> || std::is_pointer_v<T> ||
    engine::detail::IsSharedPtr<T>::value || engine::detail::IsRef<T>::value || std::is_same_v<T, engine::Routine>;

template <class To, class From>
bool ConvertNumber(const engine::Value& value, To& out) {
    const From* number = value.Get<From>();
    if (!number) return false;
    if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
        out = static_cast<To>(std::nearbyint(*number));  // To the nearest, halves to even.
    } else {
        out = static_cast<To>(*number);
    }
    return true;
}

/// The general value conversion of a type switch's result: a value of the target type as it is, numbers
/// between numeric types (to the nearest whole number for whole targets), text that reads as a number, and an
/// empty value into a type that can be empty. Anything else throws `engine::BadValueCast`.
template <class To>
To Convert(const engine::Value& value) {
    if (value.IsEmpty()) {
        if constexpr (kMayBeEmpty<To>) {
            return To{};
        } else {
            throw engine::BadValueCast("an empty result cannot become a plain value");
        }
    }
    if constexpr (std::is_same_v<To, engine::Value>) {
        return value;
    } else {
        if (const To* same = value.Get<To>()) return *same;
        if constexpr (kIsNumber<To>) {
            To out{};
            if (ConvertNumber<To, int>(value, out) || ConvertNumber<To, float>(value, out) ||
                ConvertNumber<To, double>(value, out) || ConvertNumber<To, long>(value, out) ||
                ConvertNumber<To, long long>(value, out) || ConvertNumber<To, unsigned>(value, out))
                return out;
            if (const std::string* text = value.Get<std::string>()) {
                if (const auto parsed = engine::ParseDouble(*text)) return Convert<To>(engine::Value(*parsed));
            }
        }
        throw engine::BadValueCast("the result " + value.ToString() + " has no conversion to the switch's type");
    }
}

}  // namespace switches
