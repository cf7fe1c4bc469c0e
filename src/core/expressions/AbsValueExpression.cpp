/*
 * Holds the operator table of the typed-node conditions and drives the shared reader over a
 * condition text. The constructor strips blanks, the reader cuts the text into operators and
 * operands, the subclass turns operands into leaves, and each operator's build function joins two
 * nodes into one. `Parse()` keeps the finished tree in the object, while `Parse(str)` just returns
 * one.
 */
#include "core/expressions/AbsValueExpression.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

// Each kind yields its own plain function, which an `Operation` can hold. `nodes` must have at
// least two entries, the left operand first.
template <ExprNodeKind kind>
ExprNodePtr Build(std::span<const ExprNodePtr> nodes) {
    return ExprNode::Binary(kind, nodes[0], nodes[1]);
}

using Operation = AbsValueExpression::Operation;

// The comma counts as part of an operand here, unlike in `kFenraSyntax`, so "[a,b]" reaches the
// subclass in one piece.
constexpr ExpressionSyntax kSyntax{.operatorChars = Operation::InDefined, .operandChars = "\",.[]_"};

}  // namespace

// "&&" and "||" share the lowest level, so "a||b&&c" is "(a||b)&&c".
const Operation Operation::Addition{1, 2, "Addition", Build<ExprNodeKind::Add>};
const Operation Operation::Subtraction{1, 2, "Subtraction", Build<ExprNodeKind::Subtract>};
// The first number is the precedence, and a higher one binds tighter: "a+b*2>c&&d" groups as
// "((a+(b*2))>c)&&d".
const Operation Operation::Multiplication{2, 2, "Multiplication", Build<ExprNodeKind::Multiply>};
const Operation Operation::Division{2, 2, "Division", Build<ExprNodeKind::Divide>};
const Operation Operation::Equal{0, 2, "Equal", Build<ExprNodeKind::Equal>};
const Operation Operation::NotEqual{0, 2, "NotEqual", Build<ExprNodeKind::NotEqual>};
const Operation Operation::GreaterThan{0, 2, "GreaterThan", Build<ExprNodeKind::GreaterThan>};
const Operation Operation::GreaterThanOrEqual{0, 2, "GreaterThanOrEqual", Build<ExprNodeKind::GreaterThanOrEqual>};
const Operation Operation::LessThan{0, 2, "LessThan", Build<ExprNodeKind::LessThan>};
const Operation Operation::LessThanOrEqual{0, 2, "LessThanOrEqual", Build<ExprNodeKind::LessThanOrEqual>};
const Operation Operation::And{-1, 2, "And", Build<ExprNodeKind::And>};
const Operation Operation::Or{-1, 2, "Or", Build<ExprNodeKind::Or>};

namespace {

// The entries hold addresses, which are valid whatever order the operators are constructed in. The
// count is part of the type, so a new operator needs it raised as well.
const std::array<std::pair<std::string_view, const Operation*>, 12> kOperations = {{
    {"+", &Operation::Addition},
    {"-", &Operation::Subtraction},
    {"*", &Operation::Multiplication},
    {"/", &Operation::Division},
    {"==", &Operation::Equal},
    {"!=", &Operation::NotEqual},
    {">", &Operation::GreaterThan},
    {">=", &Operation::GreaterThanOrEqual},
    {"<", &Operation::LessThan},
    {"<=", &Operation::LessThanOrEqual},
    {"&&", &Operation::And},
    {"||", &Operation::Or},
}};

}  // namespace

const Operation& Operation::FromText(std::string_view text) {
    if (const Operation* operation = FindOperation(kOperations, text)) return *operation;
    throw InvalidCastError(fmt::format("\"{}\" is no operator", text));
}

bool Operation::IsDefined(std::string_view text) {
    return FindOperation(kOperations, text) != nullptr;
}

// Spaces go even between quotes, so the operand "a b" is later read as "ab"; tabs and line breaks
// stay. `this->` is needed because the parameter hides the member.
AbsValueExpression::AbsValueExpression(std::string_view expressionStr) {
    std::ranges::copy_if(expressionStr, std::back_inserter(this->expressionStr), [](char c) { return c != ' '; });
}

// Emptying both stacks first keeps the remains of an earlier read, such as one that threw, out of
// this one.
ExprNodePtr AbsValueExpression::Parse(std::string_view str) {
    expressionStack = {};
    operatorStack = {};
    if (str.empty()) return nullptr;
    ExpressionReader<ExprNodePtr, Operation> reader(kSyntax, expressionStack, operatorStack);
    return reader.Read(str, [this](std::string_view operand) { return DefaultValueNode(operand); });
}

void AbsValueExpression::Parse() {
    if (parsed) return;
    // If this throws, `parsed` stays false and the old root is kept. An empty condition counts as
    // parsed although its root is null.
    rootNode = Parse(std::string_view(expressionStr));
    parsed = true;
}
