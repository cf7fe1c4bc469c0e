#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/RegisterDataTypes.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "framework/FrameworkFixture.h"
#include "framework/PellamVantor.h"

namespace {

class PlayerState : public FrameworkTest {
protected:
    PlayerState() {
        RegisterDataTypes();
        engine::PlayerPrefs::DeleteAll();
    }
    PellamVantor& vantor = PellamVantor::Instance();
};

}  // namespace

TEST_F(PlayerState, ValuesRoundTripThroughTheFacadeByType) {
    vantor.SetKvPref<int>("TMP_OPEN", 4);
    EXPECT_EQ(GameContext::Instance().GetKvPref<int>("TMP_OPEN"), 4);
    EXPECT_EQ(vantor.GetKvPref<int>("TMP_OPEN"), 4);
    vantor.SetKv<std::string>("TMP_TAG", "night");
    EXPECT_EQ(vantor.GetKv<std::string>("TMP_TAG"), "night");
    EXPECT_THROW(vantor.SetKv<double>("TMP_TAG", 1.0), InvalidCastError);
}

TEST_F(PlayerState, StoppingATextsListeningSilencesEveryUserOfIt) {
    int first = 0, second = 0;
    const PellamVantor::OnTrigger a = [&](const std::string&, const Args&) { ++first; };
    const PellamVantor::OnTrigger b = [&](const std::string&, const Args&) { ++second; };
    vantor.StartListening("og_goal_count>=1", a);
    vantor.StartListening("og_goal_count>=1", b);
    GameContext::Instance().og_goal_count(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    vantor.StopListening("og_goal_count>=1", a);
    GameContext::Instance().og_goal_count(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(GameContext::Instance().GetKeyListeners("og_goal_count").empty());  // Nothing evaluates it.
}
