/*
 * Checks the reward cycle that AbsDaily keeps in the preferences, with the slot states under
 * "Daily_daily" and the date of the last step under "Daily_time". CountingDaily makes it concrete
 * with seven slots and records payouts and steps instead of granting anything. The fixture fixes
 * the wall clock, and the tests move it on with Pass before they step the cycle through Check or
 * OnHappen. Preferences are wiped before and after each test, since they outlast the objects.
 */
#include "missions/daily/AbsDaily.h"

#include "core/CoreFixture.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Time.h"

#include <gtest/gtest.h>
#include <chrono>
#include <optional>
#include <vector>

namespace {

using State = AbsDaily::DailyState;
using engine::PlayerPrefs;
constexpr State U = State::Unavailable, A = State::Available, R = State::Rewarded;

/// 2018-03-28 10:00:00 UTC.
constexpr double kWednesday = 1522231200;
constexpr double kDay = 86400;

class CountingDaily : public AbsDaily {
public:
    int GetDayCount() const override { return 7; }
    // Gets the slot's index counted from 0. Overriding one overload hides the base's others of
    // that name, which the using line below makes visible again.
    void OnReward(int dayIndex) override { rewarded.push_back(dayIndex); }
    bool OnHappen(const std::any& value) override {
        // Counted before the base decides, so steps that mark nothing count as well.
        ++happened;
        return AbsDaily::OnHappen(value);
    }
    using AbsDaily::OnReward;

    std::vector<int> rewarded;
    int happened = 0;
};

class AbsDailyTest : public ::testing::Test {
protected:
    AbsDailyTest() {
        PlayerPrefs::DeleteAll();
        runtime.emplace(engine::SceneRuntime::Options{.simulatedClock = true, .wallClockStart = kWednesday});
    }
    ~AbsDailyTest() override { PlayerPrefs::DeleteAll(); }

    /// Moves the wall clock on by `seconds`.
    void Pass(double seconds) {
        // Read while the old runtime still supplies the clock; the old one is then destroyed
        // before its successor is built.
        const double later = engine::Time::WallClock() + seconds;
        runtime.reset();
        runtime.emplace(engine::SceneRuntime::Options{.simulatedClock = true, .wallClockStart = later});
    }

    std::optional<engine::SceneRuntime> runtime;
    // Constructed before the fixture's constructor body wipes the preferences and starts the
    // clock, so its own constructor must not rely on either.
    CountingDaily daily;
};

TEST_F(AbsDailyTest, StoredStatesReadForgivinglyAndAreRewrittenWhole) {
    struct Case {
        const char* stored;  // nullptr: no entry.
        std::vector<State> states;
        // With nullptr the row checks only the reading, not what is written back.
        const char* rewritten;
    };
    // Missing entries and unknown names read as Unavailable, names are case-sensitive and entries
    // past the seventh are dropped. "Rewarded,Available,Bogus,Rewarded" thus reads as R, A, U, R
    // and three more U.
    const Case cases[] = {
        {nullptr,
         {U, U, U, U, U, U, U},
         "Unavailable,Unavailable,Unavailable,Unavailable,Unavailable,Unavailable,Unavailable"},
        {"", {U, U, U, U, U, U, U}, nullptr},
        {"Available", {A, U, U, U, U, U, U}, nullptr},
        {"Rewarded,Available,Bogus,Rewarded",
         {R, A, U, R, U, U, U},
         "Rewarded,Available,Unavailable,Rewarded,Unavailable,Unavailable,Unavailable"},
        {"rewarded,Available", {U, A, U, U, U, U, U}, nullptr},
        {"Rewarded,Rewarded,Rewarded,Rewarded,Rewarded,Rewarded,Rewarded,Available,Available",
         {R, R, R, R, R, R, R},
         "Rewarded,Rewarded,Rewarded,Rewarded,Rewarded,Rewarded,Rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("Daily_daily", c.stored);
        // A new object for each row, so that the states come from the string just stored and not
        // from an earlier reading.
        CountingDaily fresh;
        EXPECT_EQ(fresh.GetDailyStates(), c.states);
        if (!c.rewritten) continue;
        // Gives the last slot the value it already has: no state changes, but the whole list is
        // written out in its full form.
        fresh.SetDailyState(6, fresh.GetDailyState(6));
        EXPECT_EQ(PlayerPrefs::GetString("Daily_daily"), c.rewritten);
    }
}

TEST_F(AbsDailyTest, ClaimsTakeOnlyAvailableSlotsInRange) {
    EXPECT_EQ(daily.GetLastRewardedDay(), -1);
    EXPECT_EQ(daily.GetNewDay(), 0);

    PlayerPrefs::SetString("Daily_daily", "Rewarded,Available,Unavailable");
    CountingDaily claimed;
    // Slot 1 is only Available, yet it is the answer: an unclaimed slot that has been marked
    // counts here too.
    EXPECT_EQ(claimed.GetLastRewardedDay(), 1);
    EXPECT_EQ(claimed.GetAvailableDayCount(), 1);
    // Slot 2 is not open yet, slot 0 is already claimed, and -1 and 7 lie outside 0 to 6. The
    // string keeps its three entries, so a refused claim writes nothing.
    EXPECT_FALSE(claimed.RewardOne(2));
    EXPECT_FALSE(claimed.RewardOne(0));
    EXPECT_FALSE(claimed.RewardOne(-1));
    EXPECT_FALSE(claimed.RewardOne(7));
    EXPECT_FALSE(claimed.Reward(-1));
    EXPECT_TRUE(claimed.rewarded.empty());
    EXPECT_EQ(PlayerPrefs::GetString("Daily_daily"), "Rewarded,Available,Unavailable");

    // Pays slot 1, the only open one, and not slot 5; the same call again finds nothing left to
    // pay.
    EXPECT_TRUE(claimed.Reward(5));
    EXPECT_EQ(claimed.rewarded, std::vector<int>{1});
    EXPECT_EQ(claimed.GetDailyState(1), R);
    EXPECT_FALSE(claimed.Reward(5));
    EXPECT_EQ(PlayerPrefs::GetString("Daily_daily"),
              "Rewarded,Rewarded,Unavailable,Unavailable,Unavailable,Unavailable,Unavailable");

    // The generic reward claims the slot after the last one marked, which must be Available.
    claimed.SetDailyState(2, A);
    claimed.AbsAchievement::Reward();
    EXPECT_EQ(claimed.rewarded, (std::vector<int>{1, 2}));
}

TEST_F(AbsDailyTest, TheLocalClockStepMarksOneSlotPerCalendarDay) {
    daily.Check({});  // No stored date: it counts as yesterday.
    EXPECT_EQ(daily.GetDailyStates(), (std::vector<State>{A, U, U, U, U, U, U}));
    EXPECT_EQ(PlayerPrefs::GetString("Daily_time"), "2018-03-28 00:00:00");
    daily.Check({});
    EXPECT_EQ(daily.happened, 2);  // A day cycle is never done, so every check steps it.
    EXPECT_EQ(daily.GetAvailableDayCount(), 1);
    // Getting the odd default back shows that the steps store nothing under this key.
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_d", -5), -5);

    Pass(14 * 3600);  // Past midnight: the next day, though only fourteen hours later.
    // 10:00 plus fourteen hours is 00:00 on 29 March, one calendar day after the stored 28 March,
    // so the next slot opens even though the first is unclaimed.
    EXPECT_TRUE(daily.OnHappen({}));
    EXPECT_EQ(daily.GetDailyStates(), (std::vector<State>{A, A, U, U, U, U, U}));

    daily.SetDailyStates(std::vector<State>{R, R, R, R, R, R, R});
    Pass(kDay);
    // With all seven slots used up, the following day starts a new cycle at slot 0.
    EXPECT_TRUE(daily.OnHappen({}));
    EXPECT_EQ(daily.GetDailyStates(), (std::vector<State>{A, U, U, U, U, U, U}));

    daily.SetDailyStates(std::vector<State>{R, R, R, U, U, U, U});
    Pass(3 * kDay);
    // From 30 March to 2 April is more than one day, so the three claimed slots are dropped and
    // the cycle starts again.
    EXPECT_TRUE(daily.OnHappen({}));
    EXPECT_EQ(daily.GetDailyStates(), (std::vector<State>{A, U, U, U, U, U, U}));
    EXPECT_EQ(PlayerPrefs::GetString("Daily_time"), "2018-04-02 00:00:00");
}

TEST_F(AbsDailyTest, DatesAreStoredInOneFormAndUnreadableOnesCountAsAbsent) {
    using namespace std::chrono;
    const AbsDaily::DateTime date{sys_days(2018y / June / 14)};
    EXPECT_EQ(AbsDaily::FormatDate(date), "2018-06-14 00:00:00");
    EXPECT_EQ(AbsDaily::ParseDate("2018-06-14 00:00:00"), date);
    // Month first with a twelve-hour clock is read as well, though dates are written only in the
    // other form; 12:00:00 AM is midnight.
    EXPECT_EQ(AbsDaily::ParseDate("6/14/2018 12:00:00 AM"), date);
    for (const char* bad :
         {"", "garbage", "2018-13-01 00:00:00", "2018-02-30 00:00:00", "2018-06-14 00:00:00x", "14.06.2018 00:00:00"}) {
        EXPECT_EQ(AbsDaily::ParseDate(bad), std::nullopt) << bad;
    }

    PlayerPrefs::SetString("Daily_time", "14.06.2018 00:00:00");
    // An unreadable date is taken as yesterday, so the step below opens a slot and replaces the
    // bad text with today's date.
    EXPECT_EQ(daily.GetLastDateTime(), AbsDaily::GetYestoday());
    EXPECT_TRUE(daily.OnHappen({}));
    EXPECT_EQ(PlayerPrefs::GetString("Daily_time"), "2018-03-28 00:00:00");
}

}  // namespace
