#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "core/singletons/Singleton.h"
#include "data/orm/SqliteOrmModel.h"

class FestivalInfo;
class LtoInfo;

/// The clock against which festival events are judged, set once a run from the device's UTC time, and the
/// lookup of the festival that runs at it, which starts that festival's offers.
class FestivalManager : public Singleton<FestivalManager> {
public:
    using Clock = std::chrono::system_clock;

    /// The festival clock in UTC; until set, the first day of year 1, at which no event runs.
    Clock::time_point serverNow = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

    /// Sets the clock to this many seconds after 1970-01-01 UTC.
    void FromSever(std::int64_t seconds);
    /// The first festival in table order with an event running at the clock; starts its offers that are neither
    /// running already nor made of weapons the player owns.
    std::shared_ptr<FestivalInfo> GetAvailableFestival();
    /// The running festival's offers in order; none when no festival runs.
    RecordList<LtoInfo> GetAvailableLtoInfos();

    /// Easter Sunday of a Gregorian year, at midnight UTC.
    static Clock::time_point GetEasterSunday(int year);
};
