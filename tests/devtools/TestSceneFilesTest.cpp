#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/SceneTestFixture.h"

using ::testing::ElementsAre;

using TestSceneFiles = ContentSceneTest;

TEST_F(TestSceneFiles, TheOrderSceneCallsItsListInOrderAndSkipsTheUnlisted) {
    Open("TestOrder");
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    EXPECT_THAT(Texts("OrderAwake"), ElementsAre("First:TestOrder OrderAwake", "Second:TestOrder OrderAwake"));
    EXPECT_THAT(Texts("OrderStart"), ElementsAre("FirstTestOrder OrderStart", "SecondTestOrder OrderStart"));
    EXPECT_TRUE(Texts("Unlisted").empty());
}

TEST_F(TestSceneFiles, TheTaskFrameworkAndTreeScenesRunWithoutErrors) {
    struct Case {
        const char* scene;
        float seconds;
        const char* line;
    };
    for (const Case& c : {Case{"TestTasks", 8, "Proccess Task4:333"}, Case{"TestFramework", 1, "True"},
                          Case{"TestBehaviorTree", kFrame, "TestBehaviorTree OnCreate"}}) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        Run(c.seconds);
        EXPECT_EQ(Texts(c.line).size(), 1u);
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    }
}
