/*
 * Runs the login cycle on time sent by the server, where the base class would use the device
 * clock. `FromServer` opens the slot for a new day, resets the day-bound game data and decides
 * whether the dialog is due. Nothing moves until `canReset` is set. One replaceable instance
 * serves the whole process.
 */
#include "missions/daily/Daily.h"

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "engine/scene/Time.h"
#include "platform/ads/OrrinAds.h"

#include <chrono>
#include <memory>

namespace {

std::unique_ptr<Daily>& CurrentSlot() {
    static std::unique_ptr<Daily> daily = std::make_unique<Daily>();
    return daily;
}

}  // namespace

Daily& Daily::Current() {
    return *CurrentSlot();
}

void Daily::BeginGame() {
    // Destroys the previous cycle, so references taken from `Current()` earlier must not be used
    // afterwards.
    CurrentSlot() = std::make_unique<Daily>();
}

void Daily::OnReward(int dayIndex) {
    GameData& data = GameData::Instance();
    const auto row = data.GetDailyRewardInfo(dayIndex);
    if (!row) return;
    data.UpdateItemInfo(row->GetRewardId(), row->GetRewardCount(), true);
}

bool Daily::FromServer(std::int64_t seconds) {
    if (!canReset) return false;
    show = false;
    const DateTime serverNow = TimeProvider::GetFromTime() + std::chrono::seconds(seconds);
    const DateTime serverToday = DateOf(serverNow);
    // Stands in for a missing stored date, so a first call counts as one day later and opens slot
    // 0.
    const DateTime serverYesterday = DateOf(TimeProvider::GetFromTime() + std::chrono::seconds(seconds - 86400));
    const long long days = DaysBetween(GetLastDateTime(serverYesterday), serverNow);
    if (days == 1) {
        int next = GetLastRewardedDay() + 1;
        if (next >= GetDayCount()) {
            ClearDailyStates();
            next = 0;
        }
        SetDailyState(next, DailyState::Available);
        ResetDailyAssociate();
        show = true;
        SetLastDateTime(serverToday);
    } else if (days >= 2) {
        ClearDailyStates();
        SetDailyState(0, DailyState::Available);
        show = true;
        SetLastDateTime(serverToday);
        ResetDailyAssociate();
    } else {
        // Same day, or a server time before the stored date: the dialog is due only while a slot
        // is unclaimed.
        show = GetAvailableDayCount() >= 1;
    }
    return show;
}

void Daily::ResetDailyAssociate() {
    if (!canReset) return;
    const float now = engine::Time::RealTime();
    // The starting value of -181 lets the first reset through even at time 0, since 0 - (-181) =
    // 181 exceeds 180.
    if (!(now - lastResetTime > 180)) return;
    lastResetTime = now;
    GameData& data = GameData::Instance();
    data.ResetDailyChallenge();
    data.ResetDailyMission();
    data.ResetDailyGuideInfos();
    GameContext& context = GameContext::Instance();
    context.st_first_dailyreward(false);
    context.daily_mission_played(0);
    context.daily_mission_complete(false);
    context.SetKvPref<bool>(std::string(GameContext::VIP_REWARDED), false);
    context.SetKvPref<int>(std::string(GameContext::TMP_OPEN), 1);
    OrrinAds::Reset();
}
