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

    /// The festival clock in UTC; until it is set it stands at 1970, long before any festival.
    Clock::time_point serverNow{};

    /// Sets the clock to this many seconds after 1970-01-01 UTC.
    void FromSever(std::int64_t seconds);
    /// The first festival in table order with an event running at the clock; starts its offers that are neither
    /// running already nor made of weapons the player owns.
    std::shared_ptr<FestivalInfo> GetAvailableFestival();
    /// The running festival's offers in order; none when no festival runs.
    RecordList<LtoInfo> GetAvailableLtoInfos();

    /// Easter Sunday of a Gregorian year, as a day (centuries beyond the clock's range included).
    static std::chrono::sys_days GetEasterSunday(int year);
};
