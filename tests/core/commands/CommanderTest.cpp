/*
 * Runs commands through the Commander and reads the outcome from a shared journal, the log and the
 * scene objects. A Say writes its word, the frame number and an int payload if there is one, then
 * calls OnExecuteEnd, which lets the queue go on. No frame is run between queueing and checking,
 * so frame 0 in the entries shows that a whole queue ran at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/commands/Commander.h"
#include "engine/scene/Time.h"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

// Shared by the Say commands of all tests here and emptied by the fixture's constructor, so a test
// begins without earlier entries.
std::vector<std::string> journal;

/// Notes itself with the frame and goes on with the queue, or fails.
class Say : public AbsCommand {
public:
    explicit Say(std::string word, bool fails = false) : word(std::move(word)), fails(fails) {}
    void Execute(Commander& commander, const engine::Value& obj) override {
        // Throws before the journal entry and before OnExecuteEnd, so a failing command leaves no
        // entry and the rest of its queue does not run.
        if (fails) throw std::runtime_error(word + " failed");
        journal.push_back(word + " " + std::to_string(engine::Time::FrameCount()) +
                          (obj.Is<int>() ? " " + std::to_string(obj.As<int>()) : ""));
        OnExecuteEnd(commander, obj);
    }
    std::string word;
    bool fails;
};

class Counter : public AbsUpdateCommand {
public:
    int runs = 0;
    void Execute(Commander&, const engine::Value&) override { ++runs; }
};

class Commands : public CoreTest {
protected:
    Commands() { journal.clear(); }
    Commander& commander = Commander::Instance();
};

}  // namespace

TEST_F(Commands, AQueueRunsWithinTheFirstStepAndAnErrorEndsIt) {
    commander.ExecuteCommandQueue({});
    const auto last = std::make_shared<Say>("c");
    commander.ExecuteCommandQueue({std::make_shared<Say>("a"), std::make_shared<Say>("b"), last}, 7);
    EXPECT_THAT(journal, ElementsAre("a 0 7", "b 0 7", "c 0 7"));
    EXPECT_EQ(last->nextCommand, nullptr);

    journal.clear();
    commander.ExecuteCommandQueue(
        {std::make_shared<Say>("x"), std::make_shared<Say>("y", true), std::make_shared<Say>("z")});
    EXPECT_THAT(journal, ElementsAre("x 0"));
    EXPECT_EQ(log.Count(LogLevel::Error, "y failed"), 1);
}

TEST_F(Commands, ADelayedCommandWaitsForItsTime) {
    commander.Execute(std::make_shared<Say>("late"), 1.0f);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.9f);
    EXPECT_TRUE(journal.empty());
    // 0.9 and 0.2 seconds add up to 1.1, just past the delay of 1.
    RunSeconds(0.2f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Commands, AnUpdateCommandLivesOnOneChildNamedAfterItsClass) {
    commander.Execute<Counter>();
    // The second call finds the component of the first: one Counter with two runs, not two
    // Counters.
    commander.Execute<Counter>();
    engine::GameObject* child = commander.GetGameObject<Counter>();
    EXPECT_EQ(child->GetName(), "Counter");
    EXPECT_EQ(child->GetComponents<Counter>().size(), 1u);
    EXPECT_EQ(child->GetComponent<Counter>()->runs, 2);
    EXPECT_EQ(commander.GetGameObject()->Children().size(), 1u);
}
