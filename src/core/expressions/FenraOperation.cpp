/*
 * Defines the operators of the self-evaluating condition family and finds them by their text. Each
 * one joins a precedence level and an operand count to a builder function. ExpressionReader's
 * scheme uses the level to decide when to apply an operator, pops that many nodes and passes them
 * to the builder, left first.
 */
#include "core/expressions/AbsFenraValueExpression.h"

#include <array>
#include <utility>

namespace {

template <class Node>
FenraNodePtr Build(std::span<const FenraNodePtr> nodes) {
    auto node = std::make_shared<Node>();
    // The order of the two calls decides the sides, and AddNode throws InvalidCastError when a
    // child has the wrong result type.
    node->AddNode(nodes[0]);
    node->AddNode(nodes[1]);
    return node;
}

// "+" picks int or float from the operands' values as they are now; an operand that gives no value gives no node.
FenraNodePtr BuildAdd(std::span<const FenraNodePtr> nodes) {
    using ValueNode = AbsResultNode<ComparableValue>;
    // The cast of a null pointer is null, so an absent left operand also ends in no node.
    const auto* left = dynamic_cast<const ValueNode*>(nodes[0].get());
    if (!left) return nullptr;
    const auto* right = dynamic_cast<const ValueNode*>(nodes[1].get());
    if (!right) throw InvalidCastError("The right operand of + gives no value");
    // Both operands are evaluated once here just to choose the class, and again whenever the built
    // node gives its result. The choice stays fixed even if the values change type later.
    const ComparableValue a = left->Result();
    const ComparableValue b = right->Result();
    FenraNodePtr node;
    // Float is tested first, so a mix such as 1 + 2.5 gets the float node.
    if (a.IsFloat() || b.IsFloat()) {
        node = std::make_shared<FloatAddExpressionNode>();
    } else if (a.IsInt() || b.IsInt()) {
        node = std::make_shared<IntAddExpressionNode>();
    } else {
        return nullptr;
    }
    node->AddNode(nodes[0]);
    node->AddNode(nodes[1]);
    return node;
}

// No node of the family declares whether it gives an int or a float before it is evaluated, so these operators
// have nothing to choose by and build no node ('-' never even reaches here: it always begins an operand).
FenraNodePtr BuildNothing(std::span<const FenraNodePtr>) {
    return nullptr;
}

}  // namespace

// A higher level binds tighter. In "a + 1 > b && c" the > (0) first applies the waiting + (1), and
// then && (-1) applies the >, which gives And(GreaterThan(Addition(a, 1), b), c).
const FenraOperation FenraOperation::Addition{1, 2, "Addition", BuildAdd};
const FenraOperation FenraOperation::Subtraction{1, 2, "Subtraction", BuildNothing};
const FenraOperation FenraOperation::Multiplication{2, 2, "Multiplication", BuildNothing};
const FenraOperation FenraOperation::Division{2, 2, "Division", BuildNothing};
const FenraOperation FenraOperation::Equal{0, 2, "Equal", Build<EqualsCompareExpressionNode>};
const FenraOperation FenraOperation::GreaterThan{0, 2, "GreaterThan", Build<GreaterThanCompareExpressionNode>};
const FenraOperation FenraOperation::GreaterThanOrEqual{0, 2, "GreaterThanOrEqual",
                                                        Build<GreaterThanOrEqualsCompareExpressionNode>};
const FenraOperation FenraOperation::LessThan{0, 2, "LessThan", Build<LessThanCompareExpressionNode>};
const FenraOperation FenraOperation::LessThanOrEqual{0, 2, "LessThanOrEqual",
                                                     Build<LessThanOrEqualsCompareExpressionNode>};
// And and Or share one level and group from the left, so "a || b && c" reads as (a || b) && c.
const FenraOperation FenraOperation::And{-1, 2, "And", Build<AndExpressionNode>};
const FenraOperation FenraOperation::Or{-1, 2, "Or", Build<OrExpressionNode>};

namespace {

const std::array<std::pair<std::string_view, const FenraOperation*>, 11> kOperations = {{
    {"+", &FenraOperation::Addition},
    {"-", &FenraOperation::Subtraction},
    {"*", &FenraOperation::Multiplication},
    {"/", &FenraOperation::Division},
    {"==", &FenraOperation::Equal},
    {">", &FenraOperation::GreaterThan},
    {">=", &FenraOperation::GreaterThanOrEqual},
    {"<", &FenraOperation::LessThan},
    {"<=", &FenraOperation::LessThanOrEqual},
    {"&&", &FenraOperation::And},
    {"||", &FenraOperation::Or},
}};

}  // namespace

// The text must match a whole entry. "(" is not in the table and would throw, so a reader has to
// test for it before asking here.
const FenraOperation& FenraOperation::FromText(std::string_view text) {
    if (const FenraOperation* operation = FindOperation(kOperations, text)) return *operation;
    throw InvalidCastError(fmt::format("\"{}\" is no operator", text));
}

bool FenraOperation::IsDefined(std::string_view text) {
    return FindOperation(kOperations, text) != nullptr;
}
