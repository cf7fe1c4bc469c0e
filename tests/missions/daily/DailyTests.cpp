/*
 * Checks how the seven-day bonus steps on server times and resets the counters bound to a day.
 * FromServer compares the date of the given seconds with the stored one, opens or restarts slots
 * and returns whether the dialog should show; RewardOne then grants a slot's reward through
 * GameData. Both the step and the reset need canReset, which the fixture switches on. The last
 * tests go through InstallDailyHooks, which gives each game a fresh Daily::Current() and lets the
 * menus ask about it.
 */
#include "missions/daily/Daily.h"

#include "data/records/Records.h"
#include "missions/daily/DailyHooks.h"
#include "platform/messages/RoduzaOrrinHandler.h"
#include "screens/bases/Screens.h"

#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/SceneRuntime.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <vector>

namespace {

using State = AbsDaily::DailyState;
using engine::PlayerPrefs;
constexpr State U = State::Unavailable, A = State::Available, R = State::Rewarded;

/// 2018-06-14 23:59:00 UTC and the server times after it.
constexpr std::int64_t kThursday = 1529020740;
constexpr std::int64_t kDay = 86400;

class DailyTest : public DataTest {
protected:
    DailyTest() {
        PlayerPrefs::DeleteAll();
        GameContext::Instance().Prepare();
        daily.canReset = true;
    }
    ~DailyTest() override { PlayerPrefs::DeleteAll(); }

    /// Marks the day-bound state so that a reset shows.
    void Dirty() {
        // Neither 3 nor 4 is a value that a reset leaves, so WasReset cannot be true until one has
        // run.
        PlayerPrefs::SetInt("TYPE_GOLD", 3);
        PlayerPrefs::SetInt("TMP_OPEN", 4);
        GameContext::Instance().daily_mission_played(2);
    }
    bool WasReset() { return PlayerPrefs::GetInt("TYPE_GOLD") == 0 && PlayerPrefs::GetInt("TMP_OPEN") == 1; }

    // Each frame is one simulated second, so a count of frames is also a count of seconds for the
    // limit on resets.
    engine::SceneRuntime runtime{
        {.simulatedClock = true, .simulatedFrameSeconds = 1, .wallClockStart = double(kThursday)}};
    Daily daily;
};

TEST_F(DailyTest, TheFirstAnswerOffersDayOneAndResetsTheDay) {
    Dirty();
    EXPECT_TRUE(daily.FromServer(kThursday));
    EXPECT_TRUE(daily.show);
    EXPECT_EQ(daily.GetDailyStates(), (std::vector<State>{A, U, U, U, U, U, U}));
    EXPECT_TRUE(WasReset());
    EXPECT_EQ(GameContext::Instance().daily_mission_played(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Daily_time"), "2018-06-14 00:00:00");
}

TEST_F(DailyTest, ServerDaysStepTheCycle) {
    struct Case {
        const char* name;
        std::vector<State> before;
        std::int64_t later;  // Seconds after the stored day's 23:59.
        std::vector<State> after;
        bool show;
        const char* stored;  // The date kept after the answer.
    };
    // Sixty seconds after 23:59 is 00:00 on 15 June, so a minute is enough for a new day, and kDay
    // + 60 reaches 16 June. After a skipped day the cycle restarts. It also restarts when the last
    // slot is marked, even though slot 5 is still unclaimed. A server date before the stored one
    // changes neither the states nor the date.
    const Case cases[] = {
        {"the same day, nothing open", {R, U, U, U, U, U, U}, 0, {R, U, U, U, U, U, U}, false, "2018-06-14 00:00:00"},
        {"the same day, a day open", {R, A, U, U, U, U, U}, 0, {R, A, U, U, U, U, U}, true, "2018-06-14 00:00:00"},
        {"the next day, day 1 unclaimed",
         {A, U, U, U, U, U, U},
         60,
         {A, A, U, U, U, U, U},
         true,
         "2018-06-15 00:00:00"},
        {"the next day after all seven", {R, R, R, R, R, A, R}, 60, {A, U, U, U, U, U, U}, true, "2018-06-15 00:00:00"},
        {"two days later", {R, R, R, A, U, U, U}, kDay + 60, {A, U, U, U, U, U, U}, true, "2018-06-16 00:00:00"},
        {"a server date before the stored one",
         {R, U, U, U, U, U, U},
         -3 * kDay,
         {R, U, U, U, U, U, U},
         false,
         "2018-06-14 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Date and states are put back for each row, because one Daily serves all of them and the
        // row before may have moved both on.
        PlayerPrefs::SetString("Daily_time", "2018-06-14 00:00:00");
        daily.SetDailyStates(c.before);
        EXPECT_EQ(daily.FromServer(kThursday + c.later), c.show);
        EXPECT_EQ(daily.GetDailyStates(), c.after);
        EXPECT_EQ(PlayerPrefs::GetString("Daily_time"), c.stored);
    }
    // Two open days can be claimed in any order.
    PlayerPrefs::SetString("Daily_time", "2018-06-14 00:00:00");
    daily.SetDailyStates(std::vector<State>{A, U, U, U, U, U, U});
    // Opens slot 1 beside the unclaimed slot 0; the later one is then claimed first.
    daily.FromServer(kThursday + 60);
    EXPECT_TRUE(daily.RewardOne(1));
    EXPECT_TRUE(daily.RewardOne(0));
}

TEST_F(DailyTest, NothingStepsBeforeStartUpAllowsIt) {
    daily.canReset = false;
    // Set beforehand to show that a refused step leaves the flag alone: FromServer returns false
    // while `show` stays true.
    daily.show = true;
    Dirty();
    EXPECT_FALSE(daily.FromServer(kThursday));
    EXPECT_TRUE(daily.show);
    EXPECT_FALSE(PlayerPrefs::HasKey("Daily_daily"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Daily_time"));
    // Calling the reset directly does not get round canReset either.
    daily.ResetDailyAssociate();
    EXPECT_FALSE(WasReset());
}

TEST_F(DailyTest, DayBoundResetsRunAtMostOncePerThreeMinutes) {
    Dirty();
    EXPECT_TRUE(daily.FromServer(kThursday - 60));  // 23:58 marks day 1 and resets.
    EXPECT_TRUE(WasReset());
    Dirty();
    runtime.RunFrames(100);
    // Only 100 simulated seconds have passed since the last reset. The cycle itself still steps
    // and stores the new date; only the reset is held back.
    EXPECT_TRUE(daily.FromServer(kThursday + 120));  // 00:01 marks day 2 within 180 s: no reset.
    EXPECT_EQ(daily.GetDailyStates(), (std::vector<State>{A, A, U, U, U, U, U}));
    EXPECT_EQ(PlayerPrefs::GetString("Daily_time"), "2018-06-15 00:00:00");
    EXPECT_FALSE(WasReset());
    // 100 + 81 = 181 seconds since the last reset, just past the limit of 180.
    runtime.RunFrames(81);
    daily.ResetDailyAssociate();
    EXPECT_TRUE(WasReset());
}

TEST_F(DailyTest, EachDayGrantsItsRowAndTheSecondRewardWhenTheFirstIsOwned) {
    GameData& data = GameData::Instance();
    // The counts are read first so that the checks test what was added and do not depend on what a
    // fresh player owns.
    const int bucks = data.GetItemInfo("item01")->count;
    const int golds = data.GetItemInfo("item02")->count;
    daily.SetDailyStates(std::vector<State>{A, A, U, U, U, U, A});
    EXPECT_TRUE(daily.RewardOne(0));
    EXPECT_EQ(data.GetItemInfo("item01")->count, bucks + 600);
    EXPECT_TRUE(daily.RewardOne(1));
    EXPECT_EQ(data.GetItemInfo("item02")->count, golds + 20);

    // Owning this weapon is what turns the last day's reward into its second choice, item02.
    data.UpdateItemInfo("WeaponInfo_03", 1, true);
    ASSERT_EQ(data.GetDailyRewardInfo(6)->GetRewardId(), "item02");
    EXPECT_TRUE(daily.RewardOne(6));
    // The 20 from slot 1 and 30 more from slot 6 make 50 above the starting count.
    EXPECT_EQ(data.GetItemInfo("item02")->count, golds + 50);
    EXPECT_EQ(PlayerPrefs::GetString("Daily_daily"),
              "Rewarded,Rewarded,Unavailable,Unavailable,Unavailable,Unavailable,Rewarded");
}

TEST_F(DailyTest, AGameStartedAgainInOneProcessHasAFreshCycle) {
    InstallDailyHooks();
    Daily& first = Daily::Current();
    first.canReset = true;
    EXPECT_TRUE(first.FromServer(kThursday));
    EXPECT_EQ(first.GetDailyState(0), A);
    // If this value carried over, the next run's clock would be far behind it and its resets would
    // be held back.
    first.lastResetTime = 1e6f;  // Its resets ran late in a long run.
    // The player took the day in another game meanwhile.
    PlayerPrefs::SetString("Daily_daily", "Rewarded");

    InstallDailyHooks();  // The next game starts.
    // Asked for again instead of using `first`, because installing the hooks begins a new cycle.
    Daily& next = Daily::Current();
    EXPECT_FALSE(next.show);
    EXPECT_FALSE(next.canReset) << "until its own data exists";
    // The first cycle had this day as Available; Rewarded can only come from the string stored
    // since.
    EXPECT_EQ(next.GetDailyState(0), R) << "the days are read again";
    next.canReset = true;
    Dirty();
    next.ResetDailyAssociate();
    EXPECT_TRUE(WasReset()) << "the run before does not hold its resets back";
}

}  // namespace

namespace {

TEST_F(DailyTest, TheHostsServerTimeStepsTheRunsCycleAndTheMenuOffersTheDialog) {
    InstallDailyHooks();
    const Screens::Services& menus = Screens::GetServices();
    EXPECT_FALSE(menus.hasDailyBonus());
    // The result is not needed. The cycle may not step until the game's data exists, and this test
    // never sets canReset itself.
    GameData::Instance();
    auto* host = engine::GameObject::Create("host")->AddComponent<RoduzaOrrinHandler>();
    host->OnGetServerTime(kThursday);
    EXPECT_TRUE(Daily::Current().show);
    EXPECT_TRUE(menus.hasDailyBonus());
    Daily::Current().RewardOne(0);
    // The offer is ended through the menu's own hook after the claim, which is how the menus stop
    // offering the dialog.
    menus.clearDailyShow();
    EXPECT_FALSE(menus.hasDailyBonus());

    engine::PlayerPrefs::SetString("Daily_time", "2018-06-14 00:00:00");
    engine::PlayerPrefs::SetString("Daily_daily", "Available");
    // The string was changed behind the object's back, so `true` makes it read the states again
    // instead of using those it holds.
    Daily::Current().GetDailyStates(true);
    host->OnGetServerTime(kThursday + kDay + 60);  // 16 June.
    const auto festival = menus.availableFestival();
    ASSERT_TRUE(festival);  // The clock runs on the device's time, which this run sets in the middle of June.
    EXPECT_EQ(festival->ID, "FestivalInfo_02");
}

}  // namespace
