#pragma once

#include "core/expressions/ExpressionReader.h"
#include "core/expressions/FenraExpressionNodes.h"

#include <stack>
#include <string>
#include <string_view>

/// One binary operator of the self-evaluating condition family. The family has no "!=" and no '!'.
class FenraOperation : public ExpressionOperation<FenraNodePtr> {
public:
    using ExpressionOperation::ExpressionOperation;

    static const FenraOperation Addition, Subtraction, Multiplication, Division, Equal, GreaterThan, GreaterThanOrEqual,
        LessThan, LessThanOrEqual, And, Or;
    /// The characters that operators are made of.
    static constexpr std::string_view InDefined = "+-*/=><&|";

    /// Throws `InvalidCastError` for a text that is no operator.
    static const FenraOperation& FromText(std::string_view text);
    static bool IsDefined(std::string_view text);
    static bool IsInDefined(char c) { return InDefined.find(c) != std::string_view::npos; }
    static bool IsMustStart(char c) { return c == '-' || c == '!' || c == '+'; }
};

/// How the family reads: operands continue over letters, digits and '[', ']', '_', '.', '"', but not ','.
inline constexpr ExpressionSyntax kFenraSyntax{.operatorChars = FenraOperation::InDefined, .operandChars = "[]_.\""};

/// A condition of the self-evaluating family: the same reader as `AbsValueExpression`, feeding nodes that
/// compute their own results. "&&" and "||" stop at the side that decides, and `Parse()` reads the text again
/// every time. A subclass turns operand texts into leaves.
template <class TResult>
class AbsFenraValueExpression {
public:
    using Operation = FenraOperation;

    explicit AbsFenraValueExpression(std::string_view expressionStr) {
        for (char c : expressionStr) {
            if (c != ' ') this->expressionStr.push_back(c);
        }
    }
    virtual ~AbsFenraValueExpression() = default;
    AbsFenraValueExpression(const AbsFenraValueExpression&) = delete;
    AbsFenraValueExpression& operator=(const AbsFenraValueExpression&) = delete;

    /// The leaf for one operand text exactly as the reader cut it; may be none.
    virtual FenraNodePtr DefaultValueNode(std::string_view str) = 0;

    /// Parses a text and returns its tree, or none for an empty text. Errors reach the caller.
    virtual FenraNodePtr Parse(std::string_view str) {
        expressionStack = {};
        operatorStack = {};
        if (str.empty()) return nullptr;
        ExpressionReader<FenraNodePtr, FenraOperation> reader(kFenraSyntax, expressionStack, operatorStack);
        return reader.Read(str, [this](std::string_view operand) { return DefaultValueNode(operand); });
    }

    /// Parses the condition again and replaces the tree.
    virtual void Parse() { rootNode = Parse(std::string_view(expressionStr)); }

    /// The tree's result; the type's default without a tree. Throws `InvalidCastError` when the tree's root
    /// gives no TResult, as for a condition that is a single operand.
    virtual TResult Value() {
        if (!rootNode) return TResult{};
        const auto* root = dynamic_cast<const AbsResultNode<TResult>*>(rootNode.get());
        if (!root) throw InvalidCastError("The condition's root gives no result of the condition's type");
        return root->Result();
    }

    const std::string& ExpressionStr() const { return expressionStr; }
    const FenraNodePtr& RootNode() const { return rootNode; }

protected:
    std::stack<FenraNodePtr> expressionStack;
    std::stack<std::string> operatorStack;
    std::string expressionStr;
    FenraNodePtr rootNode;
};

/// A condition of the self-evaluating family whose value is a bool.
class AbsBoolFenraExpression : public AbsFenraValueExpression<bool> {
public:
    using AbsFenraValueExpression::AbsFenraValueExpression;
};
