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

/// Whether this run has set the festival clock.
bool festivalClockSet = false;

/// The festival clock, set from the device's UTC time the first time a screen asks after the data exists.
FestivalManager& Festivals() {
    FestivalManager& festivals = FestivalManager::Instance();
    if (!festivalClockSet && GameData::TryInstance()) {
        festivalClockSet = true;
        const double ms = TimeProvider::DateTimeToJavaTimeStamp(TimeProvider::UtcNow());
        festivals.FromSever(static_cast<std::int64_t>(std::trunc(ms / 1000)));
    }
    return festivals;
}

}  // namespace

void InstallDailyHooks() {
    // Each run of the game has its own cycle and sets its own festival clock.
    Daily::NewRun();
    festivalClockSet = false;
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
