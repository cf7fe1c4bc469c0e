#pragma once

#include "core/expressions/ExprNode.h"
#include "engine/base/Value.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// Evaluates a shared condition over the player's state whose constant is negative, and logs the outcome.
class ExpressionTest : public engine::Script {
public:
    void OnStart() override;

    static void Reflect(engine::TypeBuilder<ExpressionTest>& type);
};

/// Parses a condition over the player's state without evaluating it, and offers an evaluator of condition trees
/// that reads keys and calls the player state's operations by name.
class EvalExpression : public engine::Script {
public:
    void OnStart() override;

    /// The node's value against the player's state: numbers combine and compare as floats, "&&" and "||"
    /// evaluate both sides, an equality compares in the left side's type, a key reads its value, a call runs the
    /// operation of that name with its constant arguments, and a kind it does not know gives true.
    static engine::Value EvalGameContextExpression(const ExprNode& node);
    /// The values of the arguments, in order; none for none. Each must be a constant.
    static std::vector<engine::Value> GetArgument(std::span<const ExprNodePtr> arguments);

    /// Lets conditions' calls reach the player state's operations through the type registry.
    static void DescribeGameContextOperations();

    static void Reflect(engine::TypeBuilder<EvalExpression>& type);
};
