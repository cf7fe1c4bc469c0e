/*
 * Steps a row of day slots by comparing the stored date of the last step with the current time.
 * Slot states are read into a cache on first use, and each change through `SetDailyState` rewrites
 * the whole stored list. `OnHappen` opens slots; the `Reward` overloads and `RewardOne` turn
 * Available ones into Rewarded and call the subclass's `OnReward(int)`. Dates are stored as UTC
 * midnights, which is what makes a truncated difference of days change at midnight.
 */
#include "missions/daily/AbsDaily.h"

#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"

#include <chrono>
#include <cmath>
#include <cstdio>

using engine::PlayerPrefs;

namespace {

// Order must follow the numbers of `DailyState`, which index this table and are cast back from it.
// The names are also the stored form, so after a rename old saves read those slots as Unavailable.
constexpr const char* kStateNames[] = {"Unavailable", "Available", "Rewarded"};

std::optional<AbsDaily::DailyState> ParseState(const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        if (name == kStateNames[i]) return AbsDaily::DailyState(i);
    }
    return std::nullopt;
}

std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // At the last piece `comma` is npos and `substr` cuts the huge length to the end of the
        // text. Empty text gives one empty piece.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

}  // namespace

const char* AbsDaily::StateName(DailyState state) {
    return kStateNames[int(state)];
}

const std::vector<AbsDaily::DailyState>& AbsDaily::GetDailyStates(bool refresh) {
    if (dailyStates && !refresh) return *dailyStates;
    const std::vector<std::string> pieces = SplitAtComma(PlayerPrefs::GetString(StatesKey(), "Unavailable"));
    // The day count sets the size, not the stored text: missing or unknown names stay Unavailable
    // and surplus ones are ignored. With seven days, "Rewarded,Available" gives those two slots
    // and five Unavailable.
    auto& states = dailyStates.emplace(std::size_t(std::max(0, GetDayCount())), DailyState::Unavailable);
    for (std::size_t i = 0; i < states.size() && i < pieces.size(); ++i) {
        if (const auto state = ParseState(pieces[i])) states[i] = *state;
    }
    return states;
}

void AbsDaily::SetDailyStates(const std::optional<std::vector<DailyState>>& states) {
    dailyStates = states;
    if (!states) {
        // The cache is empty now, so the next read parses this single name: slot 0 Available, the
        // rest Unavailable.
        PlayerPrefs::SetString(StatesKey(), "Available");
        return;
    }
    WriteStates();
}

void AbsDaily::WriteStates() {
    std::string text;
    for (std::size_t i = 0; i < dailyStates->size(); ++i) {
        if (i > 0) text += ",";
        text += StateName((*dailyStates)[i]);
    }
    PlayerPrefs::SetString(StatesKey(), text);
}

AbsDaily::DailyState AbsDaily::GetDailyState(int dayIndex) {
    return GetDailyStates().at(std::size_t(dayIndex));
}

void AbsDaily::SetDailyState(int dayIndex, DailyState state) {
    // Fills the cache, which may be empty after a clear; the next line dereferences it. An index
    // outside the slots makes `at` throw.
    GetDailyStates();
    dailyStates->at(std::size_t(dayIndex)) = state;
    WriteStates();
}

int AbsDaily::GetLastRewardedDay() {
    const auto& states = GetDailyStates();
    for (int i = int(states.size()) - 1; i >= 0; --i) {
        if (states[std::size_t(i)] != DailyState::Unavailable) return i;
    }
    return -1;
}

int AbsDaily::GetAvailableDayCount() {
    int count = 0;
    for (const DailyState state : GetDailyStates()) count += state == DailyState::Available;
    return count;
}

bool AbsDaily::RewardOne(int dayIndex) {
    if (dayIndex < 0 || dayIndex >= GetDayCount()) return false;
    if (GetDailyState(dayIndex) != DailyState::Available) return false;
    // The slot is stored as Rewarded before the grant, so a repeated claim fails the test above.
    SetDailyState(dayIndex, DailyState::Rewarded);
    OnReward(dayIndex);
    return true;
}

bool AbsDaily::Reward(int dayIndex) {
    for (int i = 0; i <= dayIndex && i < GetDayCount(); ++i) {
        // Stops at the first Available slot, so one call claims one day at most, the oldest first.
        if (GetDailyState(i) == DailyState::Available) return RewardOne(i);
    }
    return false;
}

void AbsDaily::OnReward() {
    // The bound lies past the highest opened slot, so the scan covers every open one. With
    // Rewarded, Available, Available the highest is 2, the scan may run to 3, and slot 1 is
    // claimed.
    Reward(GetLastRewardedDay() + 1);
}

bool AbsDaily::OnHappen(const std::any&) {
    // With no stored date the last step counts as yesterday, so a new player gets 1 here and slot
    // 0 opens. A result of 0, or a negative one after the clock went back, changes nothing.
    const long long days = DaysBetween(GetLastDateTime(), TimeProvider::UtcNow());
    if (days == 1) {
        int next = GetLastRewardedDay() + 1;
        // Past the last slot the cycle starts over, and slots still unclaimed are dropped with it.
        if (next >= GetDayCount()) {
            ClearDailyStates();
            next = 0;
        }
        SetDailyState(next, DailyState::Available);
        SetLastDateTime();
        return true;
    }
    // A missed day breaks the streak: the cycle restarts at slot 0 however far it had come.
    if (days >= 2) {
        ClearDailyStates();
        SetDailyState(0, DailyState::Available);
        SetLastDateTime();
        return true;
    }
    return false;
}

AbsDaily::DateTime AbsDaily::DateOf(DateTime time) {
    using namespace std::chrono;
    return DateTime(floor<days>(time));
}

long long AbsDaily::DaysBetween(DateTime from, DateTime to) {
    // From the 27th at 00:00 to the 28th at 18:00 is 1.75 days, which gives 1. The divisor is a
    // day in milliseconds, the unit of `DateTime`.
    return static_cast<long long>(std::trunc((to - from).count() / 86'400'000.0));
}

AbsDaily::DateTime AbsDaily::GetToday() {
    return DateOf(TimeProvider::UtcNow());
}

AbsDaily::DateTime AbsDaily::GetYestoday() {
    return GetToday() - std::chrono::days(1);
}

AbsDaily::DateTime AbsDaily::GetLastDateTime() {
    return GetLastDateTime(GetYestoday());
}

AbsDaily::DateTime AbsDaily::GetLastDateTime(DateTime serverYestoday) {
    if (!PlayerPrefs::HasKey(TimeKey())) return serverYestoday;
    return ParseDate(PlayerPrefs::GetString(TimeKey())).value_or(serverYestoday);
}

void AbsDaily::SetLastDateTime(DateTime dateTime) {
    PlayerPrefs::SetString(TimeKey(), FormatDate(dateTime));
}

std::string AbsDaily::FormatDate(DateTime time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{sys_days(day)};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(clock.hours().count()), int(clock.minutes().count()),
                  int(clock.seconds().count()));
    return text;
}

std::optional<AbsDaily::DateTime> AbsDaily::ParseDate(const std::string& text) {
    using namespace std::chrono;
    int y = 0;
    unsigned mo = 0, d = 0;
    int h = 0, mi = 0, s = 0;
    char tail = 0;
    // The trailing `%c` catches leftover text: a clean date fills exactly six fields, while any
    // extra character makes it seven and is refused here.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 6) {
        const year_month_day date{year(y), month(mo), day(d)};
        // `ok()` refuses days the calendar lacks, such as 30 February.
        if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
        return DateTime(sys_days(date) + hours(h) + minutes(mi) + seconds(s));
    }
    if (const auto older = EventInfo::ParseTime(text)) return time_point_cast<TimeProvider::Millis>(*older);
    return std::nullopt;
}
