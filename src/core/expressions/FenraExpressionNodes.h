#pragma once

#include "core/Errors.h"
#include "core/expressions/ComparableValue.h"

#include <memory>
#include <string>
#include <utility>

// The nodes of the self-evaluating condition family. Unlike the typed tree of `AbsValueExpression`, these nodes
// check nothing when they are built beyond the class of each child, and compute their own results.

class AbsFenraExpression;
using FenraNodePtr = std::shared_ptr<AbsFenraExpression>;

/// Any node of the family. A node that has children takes them through `AddNode`.
class AbsFenraExpression {
public:
    virtual ~AbsFenraExpression() = default;
    virtual void AddNode(const FenraNodePtr& node) { (void)node; }
};

/// A node that gives a result of one type.
template <class TResult>
class AbsResultNode : public AbsFenraExpression {
public:
    virtual TResult Result() const = 0;
};

/// A leaf: it has no children and ignores any that it is given.
template <class TResult>
class AbsValueNode : public AbsResultNode<TResult> {
public:
    void AddNode(const FenraNodePtr& node) override { (void)node; }
};

/// A node over a left and a right child whose result types are fixed.
template <class TResult, class TLeftResult, class TRightResult>
class AbsExpressionNode : public AbsResultNode<TResult> {
public:
    using LeftNode = std::shared_ptr<AbsResultNode<TLeftResult>>;
    using RightNode = std::shared_ptr<AbsResultNode<TRightResult>>;

    /// Fills the left slot, then the right one, then drops further nodes. An absent node leaves its slot empty.
    void AddNode(const FenraNodePtr& node) override {
        if (!left) {
            SetLeft(node);
        } else if (!right) {
            SetRight(node);
        }
    }

    virtual const LeftNode& Left() const { return left; }
    /// Takes none or a node of the left result type; throws `InvalidCastError` for any other node.
    virtual void SetLeft(FenraNodePtr node) { left = Checked<TLeftResult>(std::move(node), "left"); }
    virtual const RightNode& Right() const { return right; }
    virtual void SetRight(FenraNodePtr node) { right = Checked<TRightResult>(std::move(node), "right"); }

protected:
    LeftNode left;
    RightNode right;

private:
    template <class T>
    static std::shared_ptr<AbsResultNode<T>> Checked(FenraNodePtr node, std::string_view side) {
        if (!node) return nullptr;
        auto result = std::dynamic_pointer_cast<AbsResultNode<T>>(std::move(node));
        if (!result) throw InvalidCastError(std::string(side) + " child is of the wrong result type");
        return result;
    }
};

template <class TResult, class TLeftResult, class TRightResult>
class AbsComparableExpressionNode : public AbsExpressionNode<TResult, TLeftResult, TRightResult> {};

/// A logical node over two bool children.
class AbsBoolExpressionNode : public AbsComparableExpressionNode<bool, bool, bool> {};

/// Stops at a false left side; a missing side is skipped.
class AndExpressionNode : public AbsBoolExpressionNode {
public:
    bool Result() const override;
};

/// Stops at a true left side; a missing side is skipped.
class OrExpressionNode : public AbsBoolExpressionNode {
public:
    bool Result() const override;
};

/// The negation of its one child (the left, or else the right); false without one. Nothing builds it.
class NotExpressionNode : public AbsBoolExpressionNode {
public:
    bool Result() const override;
};

/// A comparison of two comparable values.
class AbsCompareExpressionNode : public AbsExpressionNode<bool, ComparableValue, ComparableValue> {
protected:
    /// The order of the left value against the right, when both children are there.
    int Compare() const { return left->Result().CompareTo(right->Result()); }
};

/// Same type and same value; false with a child missing.
class EqualsCompareExpressionNode : public AbsCompareExpressionNode {
public:
    bool Result() const override;
};

/// With a child missing: true when only the right one is.
class GreaterThanCompareExpressionNode : public AbsCompareExpressionNode {
public:
    bool Result() const override;
};

class GreaterThanOrEqualsCompareExpressionNode : public AbsCompareExpressionNode {
public:
    bool Result() const override;
};

/// With a child missing: true when only the left one is.
class LessThanCompareExpressionNode : public AbsCompareExpressionNode {
public:
    bool Result() const override;
};

class LessThanOrEqualsCompareExpressionNode : public AbsCompareExpressionNode {
public:
    bool Result() const override;
};

/// Arithmetic over two ints; both values must be ints.
class AbsIntExpressionNode : public AbsComparableExpressionNode<ComparableValue, ComparableValue, ComparableValue> {
protected:
    std::pair<int, int> Operands() const;
};

/// Arithmetic over two floats; both values must be floats, an int included.
class AbsFloatExpressionNode : public AbsComparableExpressionNode<ComparableValue, ComparableValue, ComparableValue> {
protected:
    std::pair<float, float> Operands() const;
};

// Int results wrap on overflow; a division by zero throws `InvalidOperationError`.
class IntAddExpressionNode : public AbsIntExpressionNode {
public:
    ComparableValue Result() const override;
};

class IntSubExpressionNode : public AbsIntExpressionNode {
public:
    ComparableValue Result() const override;
};

class IntMulExpressionNode : public AbsIntExpressionNode {
public:
    ComparableValue Result() const override;
};

class IntDivExpressionNode : public AbsIntExpressionNode {
public:
    ComparableValue Result() const override;
};

class FloatAddExpressionNode : public AbsFloatExpressionNode {
public:
    ComparableValue Result() const override;
};

class FloatSubExpressionNode : public AbsFloatExpressionNode {
public:
    ComparableValue Result() const override;
};

class FloatMulExpressionNode : public AbsFloatExpressionNode {
public:
    ComparableValue Result() const override;
};

class FloatDivExpressionNode : public AbsFloatExpressionNode {
public:
    ComparableValue Result() const override;
};
