/*
 * Runs the ExpressionTest component for one frame and expects exactly one text with "True" and no
 * logged error.
 */
#include <gtest/gtest.h>

#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/ExpressionTestScenes.h"
#include "engine/scene/GameObject.h"

TEST_F(SceneTest, TheExpressionTestReadsMinusOneAsANegativeNumber) {
    engine::GameObject::Create("expression")->AddComponent<ExpressionTest>();
    Run(kFrame);
    EXPECT_EQ(Texts("True").size(), 1u);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}
