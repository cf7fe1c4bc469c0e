/*
 * Names an expression type and tells by class name whether one object type derives from another.
 */
#include "core/expressions/ExprType.h"

#include <algorithm>

std::string_view ExprType::Name() const {
    switch (kind) {
        case ExprTypeKind::Int: return "int";
        case ExprTypeKind::Float: return "float";
        case ExprTypeKind::Bool: return "bool";
        case ExprTypeKind::Text: return "text";
        // The view points into this type's own string and must not outlive it.
        case ExprTypeKind::Object: return name;
    }
    return {};
}

bool ExprType::IsSameOrDerivedFrom(const ExprType& other) const {
    if (*this == other) return true;
    // One search is enough because the list holds indirect bases too.
    return kind == ExprTypeKind::Object && other.kind == ExprTypeKind::Object &&
           std::ranges::find(bases, other.name) != bases.end();
}
