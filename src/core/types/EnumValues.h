#pragma once

/// The values of an enumeration in ascending order, for code that walks them all (a controller makes one state
/// per value). Specialise it next to the enumeration:
///
///     template <>
///     struct EnumValues<PlayerState> {
///         static constexpr PlayerState values[] = {PlayerState::None, PlayerState::Idle, PlayerState::Aim};
///     };
template <class E>
struct EnumValues;
