#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/GameData.h"
#include "engine/app/PlayerPrefs.h"
#include "framework/PellamVantor.h"
#include "missions/daily/Daily.h"
#include "missions/daily/FestivalManager.h"
#include "screens/MenuFixture.h"
#include "screens/bases/Screens.h"
#include "ui/manager/WidgetManager.h"

using namespace std::chrono;

namespace {

/// Two games one after the other in one process, as a test or a host that closes the game and opens it again:
/// the second is its own player's, on its own clock, whatever the first one left behind.
class SecondGame : public MenuTest {
protected:
    /// Ends the game as its host does, clearing nothing on the side, and gives the next one a new player's folder.
    void EndGame() {
        game.reset();
        laterDir = std::make_unique<TempDir>();
    }
    bool ReachMain() {
        return RunUntil([&] { return CurrentKey() == "MainState"; }, 60);
    }
};

TEST_F(SecondGame, PlaysFromItsOwnPlayersSavedGame) {
    StartGame();
    ASSERT_TRUE(ReachMain());
    const int newPlayersBucks = GameData::Instance().GetItemInfo(GameData::ID_BUCKS)->count;
    GameData::Instance().UpdateItemInfo(GameData::ID_BUCKS, 5000, false);
    EndGame();

    StartGame();
    ASSERT_TRUE(ReachMain());
    EXPECT_EQ(GameData::Instance().GetItemInfo(GameData::ID_BUCKS)->count, newPlayersBucks);
}

TEST_F(SecondGame, ReachesItsMenusAfterAGameClosedWhileAMissionLoaded) {
    StartGame();
    ASSERT_TRUE(ReachMain());
    ASSERT_TRUE(RunUntil([] { return !WidgetManager::Instance().IsLocked(); }));
    Screens::PayAndPlay(GameData::Instance().GetMissionInfos().front());
    for (int frame = 0; frame < 2; ++frame) game->RunFrame();
    ASSERT_TRUE(PellamVantor::Instance().SceneIsLoading());
    EndGame();

    StartGame();
    EXPECT_TRUE(ReachMain()) << "still on " << CurrentKey();
}

// The first game's player takes his bonus; the second game's has one waiting, and the main screen offers it.
TEST_F(SecondGame, OffersItsOwnPlayersWaitingDailyBonus) {
    for (const char* game : {"the first game", "the second game"}) {
        StartGame({1280, 720}, [] { engine::PlayerPrefs::SetString("Daily_daily", "Available"); });
        ASSERT_TRUE(ReachMain()) << game;
        EXPECT_TRUE(RunUntil([&] { return CurrentKey() == "DailyState"; }, 5)) << game << " shows " << CurrentKey();
        EXPECT_TRUE(Daily::Current().RewardOne(0)) << game;
        EndGame();
    }
}

TEST_F(SecondGame, RunsTheFestivalsOnItsOwnClock) {
    for (const sys_days day : {sys_days(2026y / March / 2), sys_days(2026y / September / 14)}) {
        clockStart = day + 12h;
        StartGame();
        ASSERT_TRUE(ReachMain());
        Screens::AvailableFestival();
        EXPECT_LT(abs(FestivalManager::Instance().serverNow - (day + 12h)), minutes(5));
        EndGame();
    }
}

}  // namespace
