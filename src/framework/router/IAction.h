#pragma once

#include <span>
#include <typeindex>

#include "core/messages/Args.h"

/// The type arguments of a generic routed call, in order: what a generic action casts its slots to or which
/// typed service it calls.
using TypeArgs = std::span<const std::type_index>;

namespace detail {
template <class... T>
inline const std::type_index kTypeArgs[sizeof...(T) == 0 ? 1 : sizeof...(T)] = {typeid(T)...};
}  // namespace detail

/// The type arguments `T...` as a `TypeArgs`.
template <class... T>
TypeArgs TypeArgsOf() {
    return TypeArgs(detail::kTypeArgs<T...>, sizeof...(T));
}

/// What the router runs for an action key. An action implements exactly one of the ten interfaces below; the
/// digit is the number of type arguments its routing form takes. The arguments travel in the array `data`.
class IAction {
public:
    virtual ~IAction() = default;
};

/// An action that answers with a value.
class IAction_Result : public IAction {};

template <int N>
class IAction_Void : public IAction {
public:
    virtual void Act(TypeArgs types, const Args& data) = 0;
};
template <>
class IAction_Void<0> : public IAction {
public:
    virtual void Act(const Args& data) = 0;
};

template <int N>
class IAction_ResultN : public IAction_Result {
public:
    virtual engine::Value ActWithResult(TypeArgs types, const Args& data) = 0;
};
template <>
class IAction_ResultN<0> : public IAction_Result {
public:
    virtual engine::Value ActWithResult(const Args& data) = 0;
};

using IAction_Void_0 = IAction_Void<0>;
using IAction_Void_1 = IAction_Void<1>;
using IAction_Void_2 = IAction_Void<2>;
using IAction_Void_3 = IAction_Void<3>;
using IAction_Void_4 = IAction_Void<4>;
using IAction_Result_0 = IAction_ResultN<0>;
using IAction_Result_1 = IAction_ResultN<1>;
using IAction_Result_2 = IAction_ResultN<2>;
using IAction_Result_3 = IAction_ResultN<3>;
using IAction_Result_4 = IAction_ResultN<4>;
