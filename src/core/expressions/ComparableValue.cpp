/*
 * Gives checked access to a variant of four types, and orders and prints its values. No conversion
 * between types takes place: a mismatch throws, with the type names in the message.
 */
#include "core/expressions/ComparableValue.h"

#include "core/Errors.h"

#include <fmt/format.h>

namespace {

// The reference points into the variant, so it must not outlive the value or be used after the
// value is reassigned.
template <class T>
const T& Get(const std::variant<int, float, bool, std::string>& value, const ComparableValue& whole,
             std::string_view wanted) {
    if (const T* got = std::get_if<T>(&value)) return *got;
    throw InvalidCastError(fmt::format("The {} value {} is no {}", whole.TypeName(), whole.ToString(), wanted));
}

template <class T>
int Order(const T& left, const T& right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

}  // namespace

int ComparableValue::AsInt() const {
    return Get<int>(value, *this, "int");
}

float ComparableValue::AsFloat() const {
    return Get<float>(value, *this, "float");
}

bool ComparableValue::AsBool() const {
    return Get<bool>(value, *this, "bool");
}

const std::string& ComparableValue::AsText() const {
    return Get<std::string>(value, *this, "text");
}

std::string_view ComparableValue::TypeName() const {
    // Listed in the order of the variant's alternatives, because `index()` picks the name;
    // `ToString` relies on the same order.
    constexpr std::string_view kNames[] = {"int", "float", "bool", "text"};
    return kNames[value.index()];
}

int ComparableValue::CompareTo(const ComparableValue& other) const {
    // This check lets the `std::get` below assume that both sides hold the same type. Int 1
    // against float 1 throws here.
    if (value.index() != other.value.index()) {
        throw ArgumentError(fmt::format("A {} cannot be ordered against a {}", TypeName(), other.TypeName()), "other");
    }
    return std::visit(
        [&other](const auto& left) { return Order(left, std::get<std::decay_t<decltype(left)>>(other.value)); }, value);
}

std::string ComparableValue::ToString() const {
    switch (value.index()) {
        case 0: return std::to_string(std::get<int>(value));
        // fmt writes the shortest digits that read back as the same float: 0.1f gives "0.1", where
        // `std::to_string` would give "0.100000".
        case 1: return fmt::format("{}", std::get<float>(value));
        case 2: return std::get<bool>(value) ? "True" : "False";
        // Text comes back without quotes, so the text "12" and the int 12 print alike.
        default: return std::get<std::string>(value);
    }
}
