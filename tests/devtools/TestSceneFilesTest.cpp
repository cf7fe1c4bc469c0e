/*
 * Loads the shipped scene files by name and checks their log lines, first for a few scenes with
 * known output and then for every scene whose name starts with `Test`. The runtime, the log and
 * the collected lines are shared by all scenes that one test opens, so they add up from scene to
 * scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/RegisterAllTypes.h"
#include "core/handler/WaitForThreadCoroutine.h"
#include "devtools/SceneTestFixture.h"
#include "framework/injection/Injector.h"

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
        // Lines of the earlier scenes are still in the list, so the awaited text must be one that
        // only its own scene writes.
        EXPECT_EQ(Texts(c.line).size(), 1u);
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    }
}

/// The test scenes with every type the game knows, as `--scene` starts them.
class EveryTestScene : public ContentSceneTest {
protected:
    EveryTestScene() {
        RegisterAllTypes();
        Injector::Reset();
    }
    // A derived destructor's body runs before the base classes are torn down, which is why the
    // wait belongs here.
    ~EveryTestScene() override {
        // The thread scene's worker sleeps for a while; it must end before the runtime goes.
        WaitForThreadCoroutine::WaitForWorkers();
        Injector::Reset();
    }
};

TEST_F(EveryTestScene, LoadsAndRunsForAWhileWithoutAnError) {
    int scenes = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(TESTS_DIR).parent_path() / "content" / "scenes")) {
        const std::string name = file.path().stem().string();
        if (!name.starts_with("Test")) continue;
        SCOPED_TRACE(name);
        ++scenes;
        ASSERT_TRUE(runtime.LoadScene(name));
        Run(3);
        // Errors add up over the loop, so the first scene that fails is the one to look at.
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    }
    // Without a minimum, a folder with no matching files would pass.
    EXPECT_GE(scenes, 8);
}
