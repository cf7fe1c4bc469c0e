/*
 * Checks conditions written as text, such as og_kill_count>=10, against the values that the game
 * context holds. Get turns a text into a condition, Value evaluates it on demand, and
 * StartListening ties it to writes of its keys, so that its triggers fire on a write that leaves
 * it true. The context and the conditions outlive a single test, and the fixture resets only the
 * context, so a test that starts listening has to take its triggers off again before it ends.
 */
#include "data/context/GameContextBoolExpression.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing::ElementsAre;
using Messages = GameContext::Messages;

struct Counter : std::enable_shared_from_this<Counter> {
    int calls = 0;
    void Fire(const std::string&, const Messages&) { ++calls; }
};

class ConditionTest : public testing::Test {
protected:
    ConditionTest() { context.OgReset(); }
    GameContext& context = GameContext::Instance();
};

TEST_F(ConditionTest, EvaluatesOverThePlayersState) {
    struct Case {
        const char* text;
        bool expected;
    };
    context.og_kill_count(10);
    context.SetKv<std::string>("TMP_TAG", "target");
    context.daily_weapon_id("WeaponInfo_28");
    context.daily_mission_complete(true);
    // The reset left og_time_used at -1, so the bound of -1 holds and the bound of 0 does not.
    const Case cases[] = {
        {"og_time_used>=-1", true},     {"og_time_used>=0", false},
        {"og_kill_count>=10", true},    {"og_kill_count>9&&og_time_used<0", true},
        {"TMP_TAG==\"Target\"", false},  // Letter case counts.
        {"TMP_TAG==\"target\"", true},  {"daily_weapon_id==\"WeaponInfo_28\"&&daily_mission_complete==True", true},
        {"og_kill_count+1>10", true},   {"2>1", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameContextBoolExpression::Get(c.text).Value(), c.expected) << c.text;
    }
}

TEST_F(ConditionTest, RecordsItsOperandsAndKeys) {
    auto& lose = GameContextBoolExpression::Get(
        "og_time_used>=42||TMP_TAG==\"Hostage\"||(og_time_used>=17&&TMP_TAG==\"Target\")");
    // Keys come in the order of the text and are not merged: two comparisons of og_time_used give
    // two entries.
    EXPECT_THAT(lose.GameContextKeys(), ElementsAre("og_time_used", "TMP_TAG", "og_time_used", "TMP_TAG"));
    EXPECT_THAT(GameContextBoolExpression::Get("TMP_TAG==\"Target\"").Values(), ElementsAre("TMP_TAG", "\"Target\""));
    // Equal texts give the same object, which is how a trigger added through one call can be
    // removed through a later one.
    EXPECT_EQ(&GameContextBoolExpression::Get("og_kill_count>=10"),
              &GameContextBoolExpression::Get("og_kill_count>=10"));
    EXPECT_EQ(GameContextBoolExpression::Get("TestStr[\"a\"]==\"a\"").Value(), true);
    // Get itself throws, before a value is asked for.
    EXPECT_THROW(GameContextBoolExpression::Get("NoSuch[1]==1"), std::exception);
    EXPECT_THROW(GameContextBoolExpression::Get("og_kill_count==1.5"), std::exception);  // Types must agree.
}

TEST_F(ConditionTest, FiresByLevelWhileListenedTo) {
    auto first = std::make_shared<Counter>();
    auto second = std::make_shared<Counter>();
    const GameContextBoolExpression::Trigger a(first, &Counter::Fire);
    const GameContextBoolExpression::Trigger b(second, &Counter::Fire);
    auto& condition = GameContextBoolExpression::Get("group_1_killed>=1&&og_time_used>=0");
    condition.StartListening(a);
    condition.StartListening(a);  // Twice: called twice.
    condition.StartListening(b);
    // og_time_used now holds, but group_1_killed is still below 1, so the write fires nothing.
    context.og_time_used(5);
    EXPECT_EQ(first->calls, 0);
    context.group_1_killed(1);
    // This is the second write with both halves true. Each one calls a twice and b once, hence 4
    // and 2.
    context.og_time_used(6);
    EXPECT_EQ(first->calls, 4);
    EXPECT_EQ(second->calls, 2);

    condition.StopListening(b);
    context.og_time_used(7);
    EXPECT_EQ(second->calls, 2);
    EXPECT_EQ(first->calls, 6);
    condition.ClearListeners();
    context.og_time_used(8);
    EXPECT_EQ(first->calls, 6);
    condition.StopListening(a);  // Nothing left: the condition stops listening.
    EXPECT_TRUE(context.GetKeyListeners("og_time_used").empty());
}

TEST_F(ConditionTest, StopListeningWithdrawsTheKeysOnlyWithTheLastTrigger) {
    auto counter = std::make_shared<Counter>();
    const GameContextBoolExpression::Trigger a(counter, &Counter::Fire);
    // This trigger reaches the same counter as a but is a different trigger, so stopping a has to
    // leave it in place.
    const GameContextBoolExpression::Trigger b = GameContextBoolExpression::Trigger::Owned(
        counter.get(), [c = counter.get()](const std::string& key, const Messages& m) { c->Fire(key, m); });
    auto& condition = GameContextBoolExpression::Get("og_goal_count>=1");
    condition.StartListening(a);
    condition.StartListening(b);
    condition.StopListening(a);
    // The condition is registered once for its key, and that entry stays as long as one trigger is
    // left.
    EXPECT_EQ(context.GetKeyListeners("og_goal_count").size(), 1u);
    context.og_goal_count(1);
    EXPECT_EQ(counter->calls, 1);
    condition.StopListening(b);
    EXPECT_TRUE(context.GetKeyListeners("og_goal_count").empty());
}

}  // namespace
