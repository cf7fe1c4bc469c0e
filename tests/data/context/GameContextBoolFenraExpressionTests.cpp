/*
 * Checks a second family of text conditions, whose keys may contain another key in brackets and
 * whose equality depends on the operand types. A condition is built from its text, then either
 * parsed and evaluated once or left listening with a single callback. Listening is tied to the key
 * text as written, while evaluation reads the key that the brackets resolve to, and the tests keep
 * these two apart.
 */
#include "data/context/GameContextBoolFenraExpression.h"

#include "core/Errors.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class FenraConditionTest : public testing::Test {
protected:
    FenraConditionTest() {
        context.OgReset();
        context.SetKv<int>("fenra_slot", 2);
        context.SetKv<int>("fenra_weapon_2_level", 5);
        context.SetKv<int>("fenra_weapon_3_level", 1);
        context.SetKv<std::string>("fenra_tag", "Target");
    }
    // Parse has to come before Value here, because building the condition only hands it the text.
    // Errors from either step reach the caller.
    static bool Evaluate(std::string_view text) {
        GameContextBoolFenraExpression condition(text);
        condition.Parse();
        return condition.Value();
    }
    GameContext& context = GameContext::Instance();
};

TEST_F(FenraConditionTest, EvaluatesOverThePlayersStateWithTypeSensitiveEquality) {
    struct Case {
        const char* text;
        bool expected;
    };
    context.og_kill_count(10);
    // With fenra_slot at 2, the bracketed case reads fenra_weapon_2_level, which is 5. Reading
    // slot 3 instead would give 1 and fail.
    const Case cases[] = {
        {"og_kill_count>=10", true},
        {"og_kill_count==10", true},
        {"og_kill_count==10.0", false},  // An int never equals a float.
        {"og_kill_count>=11||fenra_tag==\"Target\"", true},
        {"fenra_tag==\"target\"", false},
        {"fenra_weapon_[fenra_slot]_level==5", true},  // The bracketed key reads the key named by its value.
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.text), c.expected) << c.text;
}

TEST_F(FenraConditionTest, RefusesWhatTheFamilyCannotEvaluate) {
    EXPECT_THROW(Evaluate("og_kill_count!=1"), ArgumentError);    // '!' is no character of the family.
    EXPECT_THROW(Evaluate("og_kill_count>=0.5"), ArgumentError);  // An int ordered against a float.
    EXPECT_THROW(Evaluate("og_kill_count"), InvalidCastError);    // A single operand gives no bool.
}

TEST_F(FenraConditionTest, CallsItsOneTriggerWhileItHoldsUntilItStops) {
    int first = 0, second = 0;
    GameContextBoolFenraExpression condition("fenra_weapon_[fenra_slot]_level>=6");
    condition.StartListening([&] { ++first; });
    condition.StartListening([&] { ++second; });  // Replaces the first.
    EXPECT_EQ(context.GetKeyListeners("fenra_weapon_[fenra_slot]_level").size(), 1u);
    // The condition is true from here on, since 6>=6, yet no callback runs.
    context.SetKv<int>("fenra_weapon_2_level", 6);
    EXPECT_EQ(second, 0);  // Only a write of the key text as written is heard.
    // The 0 written here plays no part in the result: evaluation still reads fenra_weapon_2_level,
    // which is 6.
    context.SetKv<int>("fenra_weapon_[fenra_slot]_level", 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    context.SetKv<int>("fenra_slot", 3);
    // The write is heard, but the slot now leads to level 1, and 1>=6 is false.
    context.SetKv<int>("fenra_weapon_[fenra_slot]_level", 0);
    EXPECT_EQ(second, 1);  // fenra_weapon_3_level is 1.
    condition.StopListening();
    EXPECT_TRUE(context.GetKeyListeners("fenra_weapon_[fenra_slot]_level").empty());
}

TEST_F(FenraConditionTest, StopsBeingHeardWhenItGoesAway) {
    int calls = 0;
    {
        // The inner block ends the condition's life while it is still listening. Its destructor
        // has to withdraw the key, since the context lives on and is written to again below.
        GameContextBoolFenraExpression condition("og_goal_count>=0");
        condition.StartListening([&] { ++calls; });
        context.og_goal_count(1);
    }
    context.og_goal_count(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(context.GetKeyListeners("og_goal_count").empty());
}

}  // namespace
