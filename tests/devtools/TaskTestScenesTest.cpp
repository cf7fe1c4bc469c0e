/*
 * Runs routines that wait in game time, on worker threads or on each other, and checks both the
 * order of their log lines and the time of each. Times are compared relative to the first matching
 * line, so the frame in which a routine starts does not matter. The thread test also needs real
 * time to pass, because its worker does not follow the game clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/handler/Handler.h"
#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/TaskTestScenes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <chrono>
#include <glm/gtc/quaternion.hpp>
#include <thread>

using ::testing::ElementsAre;

namespace {

class TaskScenes : public SceneTest {};

/// A host for `TestEnumerator` routines.
class Runner : public engine::Script {};

}  // namespace

TEST_F(TaskScenes, TheTaskChainPassesValuesAlongAndWaitsForTheParallelPair) {
    engine::GameObject::Create("tasks")->AddComponent<TaskTest>();
    // The last line is due 7 s after the first, so 8 s leaves room for it.
    Run(8);
    EXPECT_THAT(Texts("Proccess"), ElementsAre("Proccess Task1:", "Proccess Task2:111",
                                               "Proccess Task1:", "Proccess Task4:111", "Proccess Task3 1:222",
                                               "Proccess Task3 2:222", "Proccess Task3 3:222", "Proccess Task4:333"));
    const auto lines = With("Proccess");
    // Times of the lines, in game seconds: the group ends in its first frame step after Task5's wait.
    const float expected[] = {0, 0, 0, 2, 2, 3, 4, 7};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].time - lines[0].time, expected[i], 2.5f * kFrame) << lines[i].text;
    }
    EXPECT_GE(lines[4].time, lines[3].time) << "Task3 never starts before Task5 has logged";
}

TEST_F(TaskScenes, TheThreadRoutineOutlivesItsObjectAndTheObjectTurnsMeanwhile) {
    auto object = engine::GameObject::Create("turning");
    object->AddComponent<ThreadTest>();
    Run(1);
    const engine::Quat turned = object->GetTransform()->GetRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 100, 5) << "100 degrees a second";
    // The absolute value accepts a turn in either direction about x.
    EXPECT_NEAR(std::abs(glm::axis(turned).x), 1, 1e-3) << "about its own x axis";
    Run(5);
    // Six seconds of game time have passed by now, which covers the 5 s wait.
    ASSERT_EQ(log.Lines(engine::LogLevel::Debug).size(), 2u) << "the data path before and after the 5 s wait";
    runtime.Destroy(object.Get());
    // The worker sleeps 15 s of real time; the routine lives on the shared handler and logs its last line.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Frames must go on running so that the routine can resume once the worker is done. The loop
    // ends at the third line, or after 20 s, which leaves 5 s beyond the worker's sleep.
    while (log.Lines(engine::LogLevel::Debug).size() < 3 && std::chrono::steady_clock::now() < end) {
        runtime.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(log.Lines(engine::LogLevel::Debug).size(), 3u);
}

TEST_F(TaskScenes, TheThirdEnumeratorRoutineRunsTheOtherTwoInTurn) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Runner>();
    const auto enumerator = std::make_shared<TestEnumerator>();
    host->StartRoutine(enumerator->Test3(host));
    Run(13);
    EXPECT_THAT(Texts("Test"), ElementsAre("Test1 1", "Test1 2", "Test1 3", "Test2 1", "Test2 2", "Test2 3"));
    const auto lines = With("Test");
    // The gaps are one frame, 3 s, 3 s, one frame and 3 s. `Test2 1` comes 3 s after `Test1 3`, so
    // the second routine begins only when the first has finished its last wait.
    const float expected[] = {0, kFrame, 3 + kFrame, 6 + kFrame, 6 + 2 * kFrame, 9 + 2 * kFrame};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].time - lines[0].time, expected[i], 1.5f * kFrame) << lines[i].text;
    }
}
