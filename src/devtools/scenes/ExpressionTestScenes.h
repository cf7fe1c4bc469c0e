#pragma once

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// Evaluates a shared condition over the player's state whose constant is negative, and logs the outcome.
class ExpressionTest : public engine::Script {
public:
    void OnStart() override;

    static void Reflect(engine::TypeBuilder<ExpressionTest>& type);
};
