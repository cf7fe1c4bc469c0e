/*
 * Runs the mission controller in a simulated runtime and checks its clock, its two endings, and
 * what it does without a mission or beside a second controller. The fixture sets up preferences,
 * context and the scene parameter first; Start then enters GameInit and runs the frames that bring
 * it to GameStart. Endings come from a context write, an aged timer or direct calls, and show in
 * the state machine, the time scale and the recorded sounds.
 */
#include "missions/GameManager.h"

#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "missions/MissionFixture.h"
#include "missions/SpawnManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// A mission scene with its controller, a mission without spawn rows, and the sounds written down.
class GameManagerTest : public MissionTest {
protected:
    GameManagerTest() {
        // Preferences are shared by the whole process, so they are wiped here and again in the
        // destructor, and no test here starts from what another has saved.
        engine::PlayerPrefs::DeleteAll();
        FenraSqliteHelper::SetDataPath(dir.Path());
        GameContext::Instance().Prepare();
        PellamVantor::Instance().Router().RegisterProvider(TimeProvider::PROVIDER_TIME, &TimeProvider::Instance());
        PlayerServices::Get().playSound = [this](const std::string& name, bool) { sounds.push_back(name); };
        mission = std::make_shared<MissionInfo>(*GameData::Instance().GetMissionInfo("MissionInfo_01"));
        mission->ID = "MissionInfo_Test";
        auto param = std::make_shared<PlayingSceneParam>();
        param->missionInfo = mission;
        PellamVantor::Instance().SceneSetSceneParam("Playing", param);
    }
    ~GameManagerTest() override { engine::PlayerPrefs::DeleteAll(); }

    /// Enters the mission as the interface does once the scene has loaded, and lets it start.
    GameManager& Start() {
        GameManager& manager = GameManager::Instance();
        manager.ChangeState(GameState::GameInit);
        runtime.RunFrames(3);
        return manager;
    }
    GameState State(GameManager& manager) { return manager.fsmMachine->CurrentEnum(); }
    int Count(const std::string& sound) { return int(std::count(sounds.begin(), sounds.end(), sound)); }
    // The write alone ends the mission: the win condition watches this key, and no target object
    // has to exist.
    void Kill() { GameContext::Instance().SetKv<std::string>("TMP_TAG", "Target"); }

    TempDir dir;
    std::shared_ptr<MissionInfo> mission;
    std::vector<std::string> sounds;
};

TEST_F(GameManagerTest, TheClockIsHeldForASecondThenCountsWholeSeconds) {
    GameManager& manager = Start();
    EXPECT_EQ(State(manager), GameState::GameStart);
    EXPECT_EQ(manager.wanted, nullptr);  // The first mission has no wanted photo.
    // 0.9 s lies inside the held second. With the 60 s below, 60.9 s have passed, less the held
    // one 59.9, and cutting off the fraction gives 59.
    RunSeconds(0.9f);
    EXPECT_EQ(GameContext::Instance().og_time_used(), 0);
    RunSeconds(60);
    EXPECT_EQ(GameContext::Instance().og_time_used(), 59);  // 59.9 s of game time.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(GameManagerTest, AWinSlowsTimeThenOpensTheWinScreen) {
    GameManager& manager = Start();
    Kill();  // Within the first seconds: still a win.
    // Exact equality works because the write reaches the win handling before it returns, with no
    // frame in between.
    EXPECT_EQ(manager.lastGameOverTime, engine::Time::RealTime());
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    RunSeconds(1.05f);
    EXPECT_EQ(Count("mission_complete_01") + Count("mission_complete_02"), 1);
    EXPECT_NE(State(manager), GameState::GameOver);
    engine::Time::SetTimeScale(0.7f);  // A screen's write is overridden while the slow motion lasts.
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    RunSeconds(4);
    EXPECT_EQ(State(manager), GameState::GameOver);
    EXPECT_EQ(Count("win"), 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);

    // The condition no longer reaches the controller.
    Kill();
    RunSeconds(6);
    EXPECT_EQ(Count("win"), 1);
}

TEST_F(GameManagerTest, ASecondEndWithinSevenSecondsIsIgnored) {
    GameManager& manager = Start();
    manager.OnLose("og_time_used", {});
    // A refused ending leaves this time untouched, so comparing it later shows whether one got
    // through.
    const float accepted = manager.lastGameOverTime;
    RunSeconds(6.9f);
    manager.OnWin("TMP_TAG", {});
    manager.OnLose("", {});
    EXPECT_EQ(manager.lastGameOverTime, accepted);
    EXPECT_EQ(Count("lose"), 1);
    // 6.9 s was still inside the window; these 0.2 s bring it to 7.1 s, so the next loss is
    // accepted and its sound is the second.
    RunSeconds(0.2f);
    manager.OnLose("", {});
    RunSeconds(1.1f);
    EXPECT_EQ(Count("lose"), 2);
    EXPECT_EQ(State(manager), GameState::GameOver);
}

TEST_F(GameManagerTest, TheTimeRunningOutLosesTheMission) {
    GameManager& manager = Start();
    RunSeconds(1.1f);
    // Moving the start back ages the clock without running thousands of frames; about one second
    // is left, which the next run passes.
    manager.timer->startTime -= GameManager::kTimerTarget - 1;  // 2999 s into the mission.
    RunSeconds(1.2f);
    EXPECT_EQ(Count("lose"), 1);
    EXPECT_EQ(State(manager), GameState::GameOver);
}

TEST_F(GameManagerTest, AMissionlessSceneReportsAndGoesBackToTheMenu) {
    PellamVantor::Instance().SceneSetSceneParam("Playing", std::make_shared<PlayingSceneParam>());
    Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without a mission"), 1);
    EXPECT_EQ(PellamVantor::Instance().SceneGetTarget(), "Main");
}

TEST_F(GameManagerTest, ASecondControllerTakesItsObjectAway) {
    GameManager& first = GameManager::Instance();
    engine::Ref<engine::GameObject> other = engine::GameObject::Create("other");
    other->AddComponent<GameManager>();
    runtime.RunFrames(1);
    // The reference reads as false once its object is destroyed, so it can still be tested after
    // the frame that removed it.
    EXPECT_FALSE(other);
    EXPECT_EQ(&GameManager::Instance(), &first);
}

}  // namespace
