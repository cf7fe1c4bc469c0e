#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/TypeBuilder.h"

namespace engine {

/// The names by which templates write the values of an enumeration of the toolkit. Specialised beside
/// each enumeration with `values`, an array of (name, value) pairs.
template <class E>
struct EnumNames;

template <class E, class = void>
inline constexpr bool kHasEnumNames = false;
template <class E>
inline constexpr bool kHasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> = true;

template <class E>
const char* EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::values) {
        if (v == value) return name;
    }
    return "";
}

/// Reads such an enumeration from its name, or from its number.
template <class E>
struct FieldCodec<E, std::enable_if_t<kHasEnumNames<E>>> {
    static void Read(E& field, const Json& json, LoadContext& context) {
        if (json.is_number_integer()) {
            field = static_cast<E>(json.get<int>());
            return;
        }
        if (!json.is_string()) context.Fail("expected the name of a value");
        const std::string text = json.get<std::string>();
        for (const auto& [name, value] : EnumNames<E>::values) {
            if (text == name) {
                field = value;
                return;
            }
        }
        context.Fail("\"" + text + "\" is not one of its values");
    }
    static void Copy(E& target, const E& source, CopyContext&) { target = source; }
};

}  // namespace engine
