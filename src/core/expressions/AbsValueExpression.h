#pragma once

#include "core/expressions/ExprNode.h"
#include "core/expressions/ExpressionReader.h"

#include <span>
#include <stack>
#include <string>
#include <string_view>

/// A condition text and its parsed tree of typed nodes. The parser knows operators, precedence, parentheses and
/// where an operand begins and ends, but not what an operand means: a subclass turns each operand text into a
/// leaf and evaluates the finished tree. "&&" and "||" share one level, every level groups from the left, and
/// '-' always begins an operand, so "x-1" is the operands x and -1 and never a subtraction. Errors of the text
/// reach the caller. One instance must not be parsed from two threads at once.
class AbsValueExpression {
public:
    /// One binary operator of the language.
    class Operation : public ExpressionOperation<ExprNodePtr> {
    public:
        using ExpressionOperation::ExpressionOperation;

        static const Operation Addition, Subtraction, Multiplication, Division, Equal, NotEqual, GreaterThan,
            GreaterThanOrEqual, LessThan, LessThanOrEqual, And, Or;
        /// The characters that operators are made of.
        static constexpr std::string_view InDefined = "+-*/=><&|!";

        /// Throws `InvalidCastError` for a text that is no operator, such as "=" or "=>".
        static const Operation& FromText(std::string_view text);
        static bool IsDefined(std::string_view text);
        static bool IsInDefined(char c) { return InDefined.find(c) != std::string_view::npos; }
        static bool IsMustStart(char c) { return c == '-' || c == '!' || c == '+'; }
    };

    explicit AbsValueExpression(std::string_view expressionStr);
    virtual ~AbsValueExpression() = default;
    AbsValueExpression(const AbsValueExpression&) = delete;
    AbsValueExpression& operator=(const AbsValueExpression&) = delete;

    /// The leaf for one operand text exactly as the reader cut it, quotes and brackets included; may be none.
    virtual ExprNodePtr DefaultValueNode(std::string_view str) = 0;
    /// Parses a text (its blanks only separate tokens) and returns its tree, or none for an empty text.
    virtual ExprNodePtr Parse(std::string_view str);
    /// Parses the condition once; later calls keep the tree. A failed parse is tried again next time.
    virtual void Parse();
    /// The condition's value; the base has none to give and says false.
    virtual bool Value() { return false; }

    /// The condition as given, with every blank removed.
    const std::string& ExpressionStr() const { return expressionStr; }
    const ExprNodePtr& RootNode() const { return rootNode; }
    bool IsParsed() const { return parsed; }

protected:
    std::stack<ExprNodePtr> expressionStack;
    std::stack<std::string> operatorStack;
    std::string expressionStr;
    ExprNodePtr rootNode;
    bool parsed = false;
};

/// A condition whose value is a bool.
class AbsBoolExpression : public AbsValueExpression {
public:
    using AbsValueExpression::AbsValueExpression;
};
