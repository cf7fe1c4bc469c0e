#include "missions/daily/DailyHooks.h"

#include "core/timers/TimeProvider.h"
#include "data/GameData.h"
#include "data/records/Records.h"
#include "missions/daily/Daily.h"
#include "missions/daily/FestivalManager.h"
#include "platform/messages/RoduzaOrrinHandler.h"
#include "screens/bases/Screens.h"

#include <chrono>
#include <cmath>

namespace {

/// Whether this game has set the festival clock yet.
bool& FestivalClockSet() {
    static bool set = false;
    return set;
}

/// The festival clock, set from the device's UTC time the first time a screen of this game asks after the data
/// exists.
FestivalManager& Festivals() {
    FestivalManager& festivals = FestivalManager::Instance();
    if (!FestivalClockSet() && GameData::TryInstance()) {
        FestivalClockSet() = true;
        const double ms = TimeProvider::DateTimeToJavaTimeStamp(TimeProvider::UtcNow());
        festivals.FromSever(static_cast<std::int64_t>(std::trunc(ms / 1000)));
    }
    return festivals;
}

}  // namespace

void InstallDailyHooks() {
    // A new game, on its own clock and its own player's preferences: nothing of an earlier one in this process.
    Daily::BeginGame();
    FestivalClockSet() = false;
    FestivalManager::Instance().serverNow = {};
    Screens::Services& services = Screens::GetServices();
    services.hasDailyBonus = [] {
        Daily& daily = Daily::Current();
        return daily.show || daily.GetAvailableDayCount() >= 1;
    };
    services.clearDailyShow = [] { Daily::Current().show = false; };
    services.availableFestival = [] { return Festivals().GetAvailableFestival(); };
    services.festivalTimeStr = [](const FestivalInfo& festival) { return festival.GetTimeStr(Festivals().serverNow); };
    RoduzaOrrinHandler::SetDaily([] {
        Daily& daily = Daily::Current();
        // Day steps wait for the tables they reset.
        if (GameData::TryInstance()) daily.canReset = true;
        return &daily;
    });
}
