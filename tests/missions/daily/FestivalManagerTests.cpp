/*
 * Checks when a festival counts as running and that its offers start their timers once. The
 * manager is a singleton whose clock is set by FromSever with a server time in seconds; before
 * that it gives neither a festival nor offers. Each check therefore sets the clock first and then
 * asks what is available.
 */
#include "missions/daily/FestivalManager.h"

#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

/// 2018-03-27 00:00:00 UTC, when the first Easter event starts; it runs for 192 hours.
constexpr std::int64_t kEasterStart = 1522108800;

class FestivalManagerTest : public DataTest {
protected:
    FestivalManagerTest() {
        engine::PlayerPrefs::DeleteAll();
        GameContext::Instance().Prepare();
    }
    FestivalManager& clock = FestivalManager::Instance();
};

TEST_F(FestivalManagerTest, EasterSundayFollowsTheGregorianComputus) {
    EXPECT_EQ(FestivalManager::GetEasterSunday(2018), sys_days(2018y / April / 1));
    EXPECT_EQ(FestivalManager::GetEasterSunday(2024), sys_days(2024y / March / 31));
    // 22 March is the earliest date on which Easter can fall in the Gregorian calendar.
    EXPECT_EQ(FestivalManager::GetEasterSunday(2285), sys_days(2285y / March / 22));
    EXPECT_EQ(FestivalManager::GetEasterSunday(2019), sys_days(2019y / April / 21));
}

TEST_F(FestivalManagerTest, AFestivalRunsStrictlyInsideOneOfItsEvents) {
    EXPECT_EQ(clock.GetAvailableFestival(), nullptr);  // The clock is not set yet.
    EXPECT_TRUE(clock.GetAvailableLtoInfos().empty());

    // Both ends are exclusive. 192 hours are 691200 seconds, so the first event ends at
    // 1522800000; that second has no festival, and the next one belongs to the second event.
    const struct {
        std::int64_t at;
        const char* festival;
    } cases[] = {
        {kEasterStart, nullptr},
        {kEasterStart + 1, "FestivalInfo_01"},
        {kEasterStart + 192 * 3600 - 1, "FestivalInfo_01"},
        {kEasterStart + 192 * 3600, nullptr},  // The first has ended; the second starts at this very moment.
        {kEasterStart + 192 * 3600 + 1, "FestivalInfo_01"},
        {1529020740, "FestivalInfo_02"},  // 14 June: the football.
        {1546300800, nullptr},            // 2019.
    };
    for (const auto& c : cases) {
        clock.FromSever(c.at);
        const auto festival = clock.GetAvailableFestival();
        // A missing festival becomes "none" on both sides, so the two can be compared as text
        // without reading through a null pointer.
        EXPECT_EQ(festival ? festival->ID : "none", c.festival ? c.festival : "none") << c.at;
    }
}

TEST_F(FestivalManagerTest, TheRunningFestivalStartsItsOffersOnce) {
    GameData& data = GameData::Instance();
    std::vector<std::string> started;
    // Stands in for the timer service and keeps only the keys, so a timer started twice would show
    // as a second entry.
    data.Services().addOrUpdateBgTimer = [&](const std::string& key, int, int, int, const std::string&) {
        started.push_back(key);
    };
    clock.FromSever(kEasterStart + 3600);
    const auto offers = clock.GetAvailableLtoInfos();
    // Stops the test here if there is no offer, since the lines below read the first element.
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->key, "Easter_01");
    EXPECT_TRUE(offers[0]->is_offering);
    EXPECT_EQ(started, std::vector<std::string>{"TIMER_LTO_Easter_01"});

    clock.GetAvailableFestival();  // Already offering: its timer runs on untouched.
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
