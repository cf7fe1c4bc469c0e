/*
 * Runs the CrFSMTest component for 20 seconds and judges its state routines purely by the log
 * lines and their times. It checks the form of each step, the one-second gap between steps, and
 * when the interrupt and the verdict appear.
 */
#include <gtest/gtest.h>

#include <regex>

#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/CrFSMTest.h"
#include "engine/scene/GameObject.h"

TEST_F(SceneTest, StateRoutinesLogNumberedStepsASecondApartAndTheVerdictComes15sAfterTheInterrupt) {
    engine::GameObject::Create("fsm")->AddComponent<CrFSMTest>();
    const float start = engine::Time::Now();
    // Long enough for the verdict, which is due at 2.1 + 15 = 17.1 s.
    Run(20);
    const std::regex form("(Enter|Exit|Pause|Continue):State[123]:[123]");
    std::vector<TimedLine> steps;
    for (const TimedLine& line : timed) {
        const std::string text = Message(line.text);
        if (text.find(":State") != std::string::npos) {
            EXPECT_TRUE(std::regex_match(text, form)) << text;
            steps.push_back({line.time, text});
        }
    }
    ASSERT_FALSE(steps.empty());
    // Each ":2" and ":3" follows the step before it of the same routine by one second.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string& text = steps[i].text;
        if (text.back() == '1') continue;
        // Lowers the last digit by one: for "Enter:State1:3" the step to look for is
        // "Enter:State1:2".
        const std::string before = text.substr(0, text.size() - 1) + char(text.back() - 1);
        bool found = false;
        // Walks back from the entry before i to the nearest match, since a routine may run several
        // times. For i = 0 the test fails at once and nothing is read.
        for (std::size_t j = i; j-- > 0 && !found;) {
            if (steps[j].text != before) continue;
            found = true;
            // Steps can only land on frames, so the gap may be off by about a frame.
            EXPECT_NEAR(steps[i].time - steps[j].time, 1, 1.5f * kFrame) << text;
        }
        EXPECT_TRUE(found) << text << " without " << before;
    }
    const auto verdict = With("FSMMachineTest CanChange:");
    ASSERT_EQ(verdict.size(), 1u);
    EXPECT_NEAR(verdict[0].time - start, 2.1f + 15, 2 * kFrame);
    // The interrupt, asked for at 2.1 s, pauses the change under way once its current one-second step is over.
    const auto pauses = With("Pause:State2:1");
    ASSERT_FALSE(pauses.empty());
    EXPECT_GT(pauses[0].time - start, 2.1f);
    EXPECT_LT(pauses[0].time - start, 2.1f + 1 + 2 * kFrame);
    EXPECT_TRUE(With("Pause:State1").empty()) << "nothing was paused before the interrupt";
}
