#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/SceneTestFixture.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

using ::testing::ElementsAre;

namespace {

/// Loads the shipped test scenes from the content folder, as the game does.
class TestSceneFiles : public SceneTest {
protected:
    TestSceneFiles() {
        runtime.SetSceneSource([](std::string_view name, engine::Scene& scene) {
            const auto file =
                std::filesystem::path(TESTS_DIR).parent_path() / "content" / "scenes" / (std::string(name) + ".json");
            const auto text = engine::ReadFile(file);
            if (!text) return false;
            engine::ReadScene(engine::ParseJson(*text, file.string()), "scenes/" + std::string(name), scene);
            return true;
        });
    }
    void Open(const std::string& name) {
        runtime.LoadScene(name);
        Run(kFrame);
    }
};

}  // namespace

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
