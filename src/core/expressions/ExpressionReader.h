#pragma once

#include "core/Errors.h"

#include <fmt/format.h>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

/// The characters of a condition language: the two expression families read alike and differ only in these.
struct ExpressionSyntax {
    std::string_view operatorChars;  // What operators are made of.
    std::string_view operandChars;   // What, besides letters and digits, continues an operand.
};

/// One binary operator of a condition language: its level, its operand count and how it builds its node.
template <class NodePtr>
class ExpressionOperation {
public:
    using Builder = NodePtr (*)(std::span<const NodePtr> nodes);

    constexpr ExpressionOperation(int precedence, int applyCount, std::string_view name, Builder operation)
        : precedence(precedence), applyCount(applyCount), name(name), operation(operation) {}

    /// Builds the operator's node from its operands, left first.
    NodePtr Apply(std::span<const NodePtr> nodes) const { return operation(nodes); }
    int Precedence() const { return precedence; }
    int ApplyCount() const { return applyCount; }
    std::string_view Name() const { return name; }

private:
    int precedence;
    int applyCount;
    std::string_view name;
    Builder operation;
};

/// The operator of a text in a table of (text, operator) pairs, or none.
template <class Table>
auto FindOperation(const Table& table, std::string_view text) -> decltype(table.begin()->second) {
    for (const auto& [key, operation] : table) {
        if (key == text) return operation;
    }
    return nullptr;
}

/// Reads a condition text into a tree by operator precedence, with one stack of operand nodes and one of
/// operator texts. `Operation` gives `FromText(text)`, `Precedence()`, `ApplyCount()` and `Apply(nodes)`; the
/// caller's `leaf` turns each operand text into a node. Operators of one level group from the left, '-' always
/// begins an operand, and the result is the top of the operand stack, which stays there.
template <class NodePtr, class Operation>
class ExpressionReader {
public:
    ExpressionReader(const ExpressionSyntax& syntax, std::stack<NodePtr>& operands, std::stack<std::string>& operators)
        : syntax(syntax), operands(operands), operators(operators) {}

    template <class Leaf>
    NodePtr Read(std::string_view text, Leaf&& leaf) {
        operands = {};
        operators = {};
        std::size_t at = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (IsLetterOrDigit(c) || c == '-' || c == '"') {
                const std::size_t start = at++;
                while (at < text.size() && (IsLetterOrDigit(text[at]) || Contains(syntax.operandChars, text[at]))) ++at;
                operands.push(leaf(text.substr(start, at - start)));
            } else if (Contains(syntax.operatorChars, c)) {
                const std::size_t start = at++;
                while (at < text.size() && Contains(syntax.operatorChars, text[at]) && !BeginsOnly(text[at])) ++at;
                const std::string_view run = text.substr(start, at - start);
                const Operation& operation = Operation::FromText(run);
                while (!operators.empty() && operators.top() != "(" &&
                       Operation::FromText(operators.top()).Precedence() >= operation.Precedence()) {
                    ApplyTop();
                }
                operators.emplace(run);
            } else if (c == ' ') {
                ++at;
            } else if (c == ')') {
                ++at;
                while (!operators.empty() && operators.top() != "(") ApplyTop();
                Pop(operators, "A ')' has no '(' before it");
            } else if (c == '(') {
                ++at;
                operators.emplace("(");
            } else {
                throw ArgumentError(fmt::format("Encountered invalid character {}", c), "expression");
            }
        }
        // An unclosed "(" stops the operators before it from being applied.
        while (!operators.empty() && operators.top() != "(") ApplyTop();
        if (operands.empty()) throw InvalidOperationError("The expression has no operand");
        return operands.top();
    }

private:
    // Bytes of multi-byte characters count as letters, so that a name in any script reads as an operand.
    static bool IsLetterOrDigit(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (unsigned char)c >= 0x80;
    }
    static bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
    // These only ever begin an operator run: ">=-1" is ">=" and "-1".
    static bool BeginsOnly(char c) { return c == '!' || c == '+' || c == '-'; }

    template <class T>
    static T Pop(std::stack<T>& stack, std::string_view problem) {
        if (stack.empty()) throw InvalidOperationError(std::string(problem));
        T top = std::move(stack.top());
        stack.pop();
        return top;
    }

    void ApplyTop() {
        const std::string text = Pop(operators, "No operator is left to apply");
        const Operation& operation = Operation::FromText(text);
        std::vector<NodePtr> nodes(operation.ApplyCount());
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
            *node = Pop(operands, fmt::format("The operator {} lacks an operand", text));
        }
        operands.push(operation.Apply(std::span<const NodePtr>(nodes)));
    }

    const ExpressionSyntax& syntax;
    std::stack<NodePtr>& operands;
    std::stack<std::string>& operators;
};
