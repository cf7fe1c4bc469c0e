#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ExprTypeKind { Int, Float, Bool, Text, Object };

/// The static value type of an expression node: a 32-bit int, a 32-bit float, a bool, a text, or an object type
/// (a record that a call returns). An object type knows its class name and the names of its bases, so that two
/// related records can be compared.
class ExprType {
public:
    static ExprType Int() { return ExprType(ExprTypeKind::Int); }
    static ExprType Float() { return ExprType(ExprTypeKind::Float); }
    static ExprType Bool() { return ExprType(ExprTypeKind::Bool); }
    static ExprType Text() { return ExprType(ExprTypeKind::Text); }
    /// `bases` lists the class's bases from the nearest up.
    static ExprType Object(std::string name, std::vector<std::string> bases = {}) {
        ExprType type(ExprTypeKind::Object);
        type.name = std::move(name);
        type.bases = std::move(bases);
        return type;
    }

    ExprTypeKind Kind() const { return kind; }
    bool IsNumber() const { return kind == ExprTypeKind::Int || kind == ExprTypeKind::Float; }
    /// "int", "float", "bool", "text", or the class name.
    std::string_view Name() const;
    /// Whether this is `other`, or an object type whose class derives from `other`'s.
    bool IsSameOrDerivedFrom(const ExprType& other) const;

    bool operator==(const ExprType& other) const { return kind == other.kind && name == other.name; }

private:
    explicit ExprType(ExprTypeKind kind) : kind(kind) {}

    ExprTypeKind kind;
    std::string name;  // Object types only.
    std::vector<std::string> bases;
};
