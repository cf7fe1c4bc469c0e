/*
 * Computes the results of the self-evaluating condition nodes. A result is pulled from the
 * children anew at each call and nothing is kept, so it follows the leaves as they change. Logical
 * and comparison nodes still answer when a child is missing, while arithmetic nodes throw.
 */
#include "core/expressions/FenraExpressionNodes.h"

#include <cstdint>
#include <limits>

namespace {

template <class Node>
void RequireBoth(const Node& node) {
    if (!node.Left() || !node.Right()) throw InvalidOperationError("An arithmetic node lacks an operand");
}

// Two's-complement arithmetic, so that an overflow wraps instead of being undefined.
int Wrap(std::int64_t value) {
    // Keeps the low 32 bits: 2147483647 + 1 is 2147483648 in 64 bits and comes out as -2147483648.
    return int(std::uint32_t(std::uint64_t(value)));
}

}  // namespace

bool AndExpressionNode::Result() const {
    // With both children missing the result is false, but a true left side alone gives true.
    if (!left) return right && right->Result();
    if (!left->Result()) return false;
    return !right || right->Result();
}

bool OrExpressionNode::Result() const {
    if (!left) return right && right->Result();
    if (left->Result()) return true;
    return right && right->Result();
}

bool NotExpressionNode::Result() const {
    if (left) return !left->Result();
    return right && !right->Result();
}

bool EqualsCompareExpressionNode::Result() const {
    return left && right && left->Result() == right->Result();
}

bool GreaterThanCompareExpressionNode::Result() const {
    // A missing side ranks below a present one, and two missing sides give false.
    if (!left || !right) return left && !right;
    return Compare() > 0;
}

bool GreaterThanOrEqualsCompareExpressionNode::Result() const {
    if (!left || !right) return left && !right;
    return Compare() >= 0;
}

bool LessThanCompareExpressionNode::Result() const {
    if (!left || !right) return !left && right;
    return Compare() < 0;
}

bool LessThanOrEqualsCompareExpressionNode::Result() const {
    if (!left || !right) return !left && right;
    return Compare() <= 0;
}

std::pair<int, int> AbsIntExpressionNode::Operands() const {
    // This check must come first, since the next line dereferences both children.
    RequireBoth(*this);
    return {left->Result().AsInt(), right->Result().AsInt()};
}

std::pair<float, float> AbsFloatExpressionNode::Operands() const {
    RequireBoth(*this);
    return {left->Result().AsFloat(), right->Result().AsFloat()};
}

ComparableValue IntAddExpressionNode::Result() const {
    const auto [a, b] = Operands();
    // Widening one operand makes the whole sum 64-bit, so it cannot overflow before Wrap cuts it.
    return Wrap(std::int64_t(a) + b);
}

ComparableValue IntSubExpressionNode::Result() const {
    const auto [a, b] = Operands();
    return Wrap(std::int64_t(a) - b);
}

ComparableValue IntMulExpressionNode::Result() const {
    const auto [a, b] = Operands();
    return Wrap(std::int64_t(a) * b);
}

ComparableValue IntDivExpressionNode::Result() const {
    const auto [a, b] = Operands();
    if (b == 0) throw InvalidOperationError("Division by zero");
    // -7 / 2 gives -3. In 64 bits -2147483648 / -1 is a valid division, and its result wraps back
    // to -2147483648.
    return Wrap(std::int64_t(a) / b);  // Truncates toward zero.
}

ComparableValue FloatAddExpressionNode::Result() const {
    const auto [a, b] = Operands();
    return a + b;
}

ComparableValue FloatSubExpressionNode::Result() const {
    const auto [a, b] = Operands();
    return a - b;
}

ComparableValue FloatMulExpressionNode::Result() const {
    const auto [a, b] = Operands();
    return a * b;
}

ComparableValue FloatDivExpressionNode::Result() const {
    const auto [a, b] = Operands();
    // There is no zero test here: with IEEE floats 1 / 0 gives infinity instead of throwing.
    return a / b;
}
