#pragma once

#include "core/expressions/ExprType.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class ExprNodeKind {
    Constant,
    Call,
    Field,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equal,
    NotEqual,
    GreaterThan,
    GreaterThanOrEqual,
    LessThan,
    LessThanOrEqual,
    And,
    Or,
};

std::string_view NameOf(ExprNodeKind kind);

/// The value of a constant leaf.
using ExprValue = std::variant<int, float, bool, std::string>;

class ExprNode;
using ExprNodePtr = std::shared_ptr<const ExprNode>;

/// One node of a parsed condition, with a static type fixed when it is built. The parser builds the operator
/// nodes and checks their operand types; the leaves come from whoever interprets the operands: constants, and
/// calls and field reads that the evaluator resolves by name. A tree is immutable and may be shared.
class ExprNode {
public:
    static ExprNodePtr Constant(ExprValue value);
    /// A call of the named method (or reader of a named key) with argument nodes; `result` is what it returns.
    static ExprNodePtr Call(std::string method, ExprType result, std::vector<ExprNodePtr> arguments = {});
    /// A read of the named field of what `inner` gives.
    static ExprNodePtr Field(ExprNodePtr inner, std::string field, ExprType type);
    /// An operator node. Throws `ArgumentError` when an operand is absent and `InvalidOperationError` when the
    /// operand types do not suit the operator.
    static ExprNodePtr Binary(ExprNodeKind kind, ExprNodePtr left, ExprNodePtr right);

    ExprNodeKind Kind() const { return kind; }
    const ExprType& Type() const { return type; }
    bool IsBinary() const { return kind >= ExprNodeKind::Add; }

    // Operator nodes.
    const ExprNode& Left() const { return *children[0]; }
    const ExprNode& Right() const { return *children[1]; }
    // Constants.
    const ExprValue& Value() const { return value; }
    // Calls: the method; field reads: the field.
    const std::string& Name() const { return name; }
    // Calls.
    std::span<const ExprNodePtr> Arguments() const { return children; }
    // Field reads.
    const ExprNode& Inner() const { return *children[0]; }

    /// The tree in the form "Or(GreaterThanOrEqual(og_time_used, 60), Equal(TMP_TAG, "Hostage"))", for logs.
    std::string ToString() const;

private:
    ExprNode(ExprNodeKind kind, ExprType type) : kind(kind), type(std::move(type)) {}

    ExprNodeKind kind;
    ExprType type;
    ExprValue value;
    std::string name;
    std::vector<ExprNodePtr> children;
};
