/*
 * Builds the nodes of a typed condition tree and prints a tree as text. Each factory settles the
 * node's static type first: a constant takes it from its value, a call or field read from the
 * caller, and an operator from its operand types. The finished node then sits behind a shared
 * pointer to const, so one subtree can hang under several parents. Printing walks down from a node
 * through its children.
 */
#include "core/expressions/ExprNode.h"

#include "core/Errors.h"

#include <fmt/format.h>
#include <array>
#include <optional>

namespace {

// Indexed by the number of the ExprNodeKind, so the order and the count must match the enum: Add
// is 3 and finds "Add" at index 3.
constexpr std::array<std::string_view, 15> kKindNames = {
    "Constant",           "Call",     "Field",           "Add",      "Subtract",
    "Multiply",           "Divide",   "Equal",           "NotEqual", "GreaterThan",
    "GreaterThanOrEqual", "LessThan", "LessThanOrEqual", "And",      "Or",
};

// A range test that relies on Add, Subtract, Multiply and Divide standing next to each other in
// the enum; a kind inserted between them would count as arithmetic.
bool IsArithmetic(ExprNodeKind kind) {
    return kind >= ExprNodeKind::Add && kind <= ExprNodeKind::Divide;
}

bool IsOrdering(ExprNodeKind kind) {
    return kind >= ExprNodeKind::GreaterThan && kind <= ExprNodeKind::LessThanOrEqual;
}

bool IsEquality(ExprNodeKind kind) {
    return kind == ExprNodeKind::Equal || kind == ExprNodeKind::NotEqual;
}

// The result type of an operator over two operand types, or none when the operator does not take them.
std::optional<ExprType> ResultType(ExprNodeKind kind, const ExprType& left, const ExprType& right) {
    // Equality comes before the same-type test because it alone accepts two different types, a
    // record and one of its bases. An int and a float are not related, so comparing them gives
    // none.
    if (IsEquality(kind)) {
        const bool related = left.IsSameOrDerivedFrom(right) || right.IsSameOrDerivedFrom(left);
        return related ? std::optional(ExprType::Bool()) : std::nullopt;
    }
    // Nothing widens an int to a float: Add over an int and a float gives none.
    if (!(left == right)) return std::nullopt;
    if (IsArithmetic(kind)) return left.IsNumber() ? std::optional(left) : std::nullopt;
    if (IsOrdering(kind)) return left.IsNumber() ? std::optional(ExprType::Bool()) : std::nullopt;
    // And and Or: logical over bools, bit-wise over ints.
    const bool fits = left.Kind() == ExprTypeKind::Bool || left.Kind() == ExprTypeKind::Int;
    // The operand type is kept, so And over two ints is typed int, not bool.
    return fits ? std::optional(left) : std::nullopt;
}

ExprType TypeOf(const ExprValue& value) {
    // The case numbers are the positions of the alternatives in ExprValue; reordering the variant
    // means changing this switch and the one in ValueText.
    switch (value.index()) {
        case 0: return ExprType::Int();
        case 1: return ExprType::Float();
        case 2: return ExprType::Bool();
        default: return ExprType::Text();
    }
}

std::string ValueText(const ExprValue& value) {
    switch (value.index()) {
        case 0: return std::to_string(std::get<int>(value));
        case 1: return fmt::format("{}", std::get<float>(value));
        case 2: return std::get<bool>(value) ? "True" : "False";
        // The text goes between the quotes as it is, without escaping.
        default: return fmt::format("\"{}\"", std::get<std::string>(value));
    }
}

}  // namespace

std::string_view NameOf(ExprNodeKind kind) {
    return kKindNames[std::size_t(kind)];
}

ExprNodePtr ExprNode::Constant(ExprValue value) {
    // The type is read here, before the next line moves the value away. The constructor is
    // private, so make_shared cannot call it; the node is built as a local and passed on through
    // the public move constructor.
    ExprNode node(ExprNodeKind::Constant, TypeOf(value));
    node.value = std::move(value);
    return std::make_shared<const ExprNode>(std::move(node));
}

ExprNodePtr ExprNode::Call(std::string method, ExprType result, std::vector<ExprNodePtr> arguments) {
    ExprNode node(ExprNodeKind::Call, std::move(result));
    node.name = std::move(method);
    node.children = std::move(arguments);
    return std::make_shared<const ExprNode>(std::move(node));
}

ExprNodePtr ExprNode::Field(ExprNodePtr inner, std::string field, ExprType type) {
    // Inner() dereferences the child without a check, so an absent one has to be refused here.
    if (!inner) throw ArgumentError("A field read needs the node that it reads from", "inner");
    ExprNode node(ExprNodeKind::Field, std::move(type));
    node.name = std::move(field);
    node.children = {std::move(inner)};
    return std::make_shared<const ExprNode>(std::move(node));
}

ExprNodePtr ExprNode::Binary(ExprNodeKind kind, ExprNodePtr left, ExprNodePtr right) {
    // Constant, Call and Field stand below Add in the enum. ResultType treats a kind it does not
    // recognise as And or Or, so without this test a Constant over two bools would pass.
    if (kind < ExprNodeKind::Add) throw ArgumentError(fmt::format("{} is no operator", NameOf(kind)), "kind");
    if (!left || !right) {
        throw ArgumentError(fmt::format("The operator {} has no {} operand", NameOf(kind), left ? "right" : "left"),
                            left ? "right" : "left");
    }
    std::optional<ExprType> type = ResultType(kind, left->Type(), right->Type());
    if (!type) {
        throw InvalidOperationError(fmt::format("The operator {} does not take the types {} and {}", NameOf(kind),
                                                left->Type().Name(), right->Type().Name()));
    }
    ExprNode node(kind, std::move(*type));
    // Left() and Right() read positions 0 and 1, so this order is fixed.
    node.children = {std::move(left), std::move(right)};
    return std::make_shared<const ExprNode>(std::move(node));
}

std::string ExprNode::ToString() const {
    switch (kind) {
        case ExprNodeKind::Constant: return ValueText(value);
        case ExprNodeKind::Call: {
            if (children.empty()) return name;
            std::vector<std::string> arguments;
            arguments.reserve(children.size());
            // Call takes its arguments unchecked, so an absent one is possible and is printed as
            // "none".
            for (const ExprNodePtr& argument : children) arguments.push_back(argument ? argument->ToString() : "none");
            return fmt::format("{}[{}]", name, fmt::join(arguments, ","));
        }
        case ExprNodeKind::Field: return fmt::format("{}.{}", Inner().ToString(), name);
        default: return fmt::format("{}({}, {})", NameOf(kind), Left().ToString(), Right().ToString());
    }
}
