/*
 * Finds the festival running at `serverNow` and switches on its offers as a side effect of the
 * query. `FromSever` has to set that clock first, as the lookups judge events by it alone.
 */
#include "missions/daily/FestivalManager.h"

#include "core/timers/TimeProvider.h"
#include "data/GameData.h"
#include "data/records/Records.h"

void FestivalManager::FromSever(std::int64_t seconds) {
    serverNow =
        std::chrono::time_point_cast<Clock::duration>(TimeProvider::GetFromTime()) + std::chrono::seconds(seconds);
}

std::shared_ptr<FestivalInfo> FestivalManager::GetAvailableFestival() {
    GameData& data = GameData::Instance();
    for (const auto& festival : data.GetFestivalInfos()) {
        std::string ids = festival->event_ids;
        std::size_t start = 0;
        // One running event among the comma-separated IDs is enough; IDs without an event are
        // passed over. The first matching festival in list order wins.
        for (;;) {
            const std::size_t comma = ids.find(',', start);
            const std::string id = ids.substr(start, comma - start);
            const auto event = data.GetEventInfo(id);
            if (event && event->IsAvailable(serverNow)) {
                for (const auto& offer : data.GetLtoInfos(*festival)) {
                    // Queries repeat, so offers already running are not initialised again.
                    if (offer->IsWeaponOwned() || offer->is_offering) continue;
                    offer->Init();
                    offer->Offering(true);
                }
                return festival;
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return nullptr;
}

RecordList<LtoInfo> FestivalManager::GetAvailableLtoInfos() {
    // This lookup also starts the festival's offers.
    const auto festival = GetAvailableFestival();
    if (!festival) return {};
    return GameData::Instance().GetLtoInfos(*festival);
}

std::chrono::sys_days FestivalManager::GetEasterSunday(int year) {
    const int g = year % 19;
    const int c = year / 100;
    const int h = (19 * g + c - year / 400 - (8 * c + 13) / 25 + 15) % 30;
    const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const int j = (year + year / 4 + i + 2 - c + year / 400) % 7;
    const int l = i - j;
    using namespace std::chrono;
    // `l + 28` is the day counted from 1 March, so 32 means 1 April, hence `l - 3`. For 2018: h =
    // 10, i = 10, j = 6, l = 4, giving 1 April.
    const year_month_day date = l + 28 >= 32 ? std::chrono::year(year) / April / unsigned(l - 3)
                                             : std::chrono::year(year) / March / unsigned(l + 28);
    return sys_days(date);
}
