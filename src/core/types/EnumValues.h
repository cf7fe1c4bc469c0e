#pragma once

#include <algorithm>
#include <vector>

#include "core/Errors.h"
#include "core/types/TypeName.h"
#include "engine/scene/Reflection.h"

/// The values of an enumeration in ascending order, for code that walks them all (a controller makes one state
/// per value). An enumeration registered with its enumerators needs nothing more:
///
///     engine::TypeBuilder<PlayerState>(engine::RegisterType<PlayerState>("PlayerState"))
///         .Enumerator("None", PlayerState::None).Enumerator("Idle", PlayerState::Idle);
///
/// One that is not registered lists them in a specialisation next to it:
///
///     template <>
///     struct EnumValues<PlayerState> {
///         static constexpr PlayerState values[] = {PlayerState::None, PlayerState::Idle, PlayerState::Aim};
///     };
template <class E>
struct EnumValues;

/// Every value of `E` once, in ascending order: from its `EnumValues` specialisation when it has one, else from
/// the registry. An enumeration known to neither is an error.
template <class E>
std::vector<E> AllEnumValues() {
    std::vector<E> values;
    if constexpr (requires { EnumValues<E>::values; }) {
        values.assign(std::begin(EnumValues<E>::values), std::end(EnumValues<E>::values));
    } else {
        const engine::TypeInfo* info = engine::TypeRegistry::Get().Of<E>();
        if (!info || !info->IsEnum())
            throw InvalidOperationError(SimpleTypeName<E>() + " is no registered enumeration");
        for (const auto& [name, value] : info->Enumerators()) values.push_back(static_cast<E>(value));
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}
