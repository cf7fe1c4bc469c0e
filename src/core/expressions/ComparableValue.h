#pragma once

#include <string>
#include <string_view>
#include <variant>

/// A value of the self-evaluating condition family: an int, a float, a bool or a text. Two values are equal
/// only when they have the same type and value (an int never equals a float), and only values of one type can
/// be ordered: false before true, texts in text order.
class ComparableValue {
public:
    ComparableValue() : value(0) {}
    ComparableValue(int value) : value(value) {}
    ComparableValue(float value) : value(value) {}
    ComparableValue(bool value) : value(value) {}
    ComparableValue(std::string value) : value(std::move(value)) {}
    ComparableValue(const char* value) : value(std::string(value)) {}

    bool IsInt() const { return std::holds_alternative<int>(value); }
    bool IsFloat() const { return std::holds_alternative<float>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsText() const { return std::holds_alternative<std::string>(value); }

    // Each throws `InvalidCastError` for a value of another type.
    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    const std::string& AsText() const;

    /// "int", "float", "bool" or "text".
    std::string_view TypeName() const;
    /// Below, at or above zero as this value orders before, with or after `other`. Throws `ArgumentError` when
    /// the two are of different types.
    int CompareTo(const ComparableValue& other) const;
    /// The value as text: 12, 0.5, True, or the text itself.
    std::string ToString() const;

    bool operator==(const ComparableValue& other) const = default;

private:
    std::variant<int, float, bool, std::string> value;
};
