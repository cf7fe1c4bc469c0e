#include "devtools/scenes/ExpressionTestScenes.h"

#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "engine/base/Log.h"

void ExpressionTest::OnStart() {
    GameContext::Instance().og_time_used(1);
    GameContextBoolExpression& expression = GameContextBoolExpression::Get("og_time_used>=-1");
    engine::LogDebug(expression.Value() ? "True" : "False");
}

void ExpressionTest::Reflect(engine::TypeBuilder<ExpressionTest>& type) {
    type.Base<engine::Script>();
}
