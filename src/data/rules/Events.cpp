/*
 * Works out festival events: when one starts and ends, whether its condition is met and what it
 * pays. The end of an event is not stored; it is worked out on demand from the text in time_start
 * plus a length of time hours, with ParseTime behind the date checks and the date strings. The
 * condition checks share one expression pointer that is filled on first use. Reward pays through
 * UpdateItemInfo, and IsRewarded reads the outcome back from the item's count.
 */
#include "data/GameData.h"

#include "core/Logger.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/rules/RuleText.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Random.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Festivals and events.

std::shared_ptr<EventInfo> GameData::GetEventInfo(const std::string& id) {
    return Find(&EventInfo::ID, id);
}

std::vector<std::string> GameData::GetEventGroups(const FestivalInfo& festivalInfo) {
    std::vector<std::string> groups;
    for (const auto& event : GetEventInfos(festivalInfo)) {
        // Keeps the groups in the order in which their events come, each once: events in groups b,
        // a, b give b, a.
        if (std::find(groups.begin(), groups.end(), event->event_group) == groups.end())
            groups.push_back(event->event_group);
    }
    return groups;
}

// What events compute themselves.

std::optional<EventInfo::Clock::time_point> EventInfo::ParseTime(const std::string& text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char meridiem[3] = {};
    // All seven fields must be read, so text without AM or PM fails. The 2 in %2s leaves the third
    // byte of meridiem for the terminator.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &month, &day, &year, &hour, &minute, &second, meridiem) !=
        7) {
        return std::nullopt;
    }
    const std::string half(meridiem);
    if ((half != "AM" && half != "PM") || hour < 1 || hour > 12) return std::nullopt;
    // 12 % 12 is 0, so 12 AM becomes hour 0 and 12 PM hour 12, while 3 PM becomes 15.
    hour = hour % 12 + (half == "PM" ? 12 : 0);
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Without this check sys_days would carry a date such as 2/30 over into March.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

std::string EventInfo::GetConditionKey() {
    // The pointer is kept after the first lookup, so the expression must outlive this event, and a
    // later change to condition is not picked up.
    if (!gcbe) gcbe = &GameContextBoolExpression::Get(condition);
    return gcbe->GameContextKeys().empty() ? std::string() : gcbe->GameContextKeys().front();
}

bool EventInfo::IsDone() {
    if (!gcbe) gcbe = &GameContextBoolExpression::Get(condition);
    return gcbe->Value();
}

bool EventInfo::IsAvailable(Clock::time_point now) const {
    const auto start = ParseTime(time_start);
    if (!start) return false;
    // Both bounds are exclusive. An unreadable time_start makes an event neither available here
    // nor expired in IsExpired.
    const auto elapsed = now - *start;
    return elapsed > Clock::duration::zero() && elapsed < std::chrono::hours(time);
}

bool EventInfo::IsExpired(Clock::time_point now) const {
    const auto start = ParseTime(time_start);
    return start && now - *start > std::chrono::hours(time);
}

std::string EventInfo::GetProgressStr() {
    if (!gcbe) gcbe = &GameContextBoolExpression::Get(condition);
    const auto& values = gcbe->Values();
    // The second value of the expression serves as the target; with fewer than two values it is 0.
    const int target = values.size() > 1 ? std::atoi(values[1].c_str()) : 0;
    return fmt::format("[decf9d]({}/{})[-]", GameContext::Instance().GetKvPref<int>(GetConditionKey()), target);
}

bool EventInfo::IsRewarded() const {
    // Decided by the stock the player holds, not by a flag of its own.
    const auto item = GameData::Instance().GetItemInfo(reward_id);
    return item && item->count >= reward_count;
}

std::shared_ptr<ItemInfo> EventInfo::Reward() const {
    GameData& data = GameData::Instance();
    if (!IsRewarded()) data.UpdateItemInfo(reward_id, reward_count, true);
    // A separate record for display: writing reward_count into the stored item would overwrite
    // what the player owns.
    auto shown = std::make_shared<ItemInfo>();
    shown->ID = reward_id;
    if (const auto item = data.GetItemInfo(reward_id)) {
        shown->icon = item->icon;
        shown->name = item->name;
    }
    shown->count = reward_count;
    return shown;
}

namespace {
std::string MonthDay(std::chrono::system_clock::time_point time) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Flooring drops the time of day and gives the UTC date, such as Mar.05.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    return fmt::format("{}.{:02}", kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<unsigned>(date.day()));
}
}  // namespace

std::string EventInfo::GetStartStr() const {
    const auto start = ParseTime(time_start);
    return start ? "[1F2C61]Start Time[-]: " + MonthDay(*start) : std::string();
}

std::string EventInfo::GetDeadlineStr() const {
    const auto start = ParseTime(time_start);
    return start ? "[1F2C61]Deadline[-]: " + MonthDay(*start + std::chrono::hours(time)) : std::string();
}

std::string FestivalInfo::GetTimeStr(std::chrono::system_clock::time_point now) const {
    const auto events = GameData::Instance().GetEventInfos(*this);
    if (events.empty()) return {};
    // The last event in the list decides the time left for the whole festival.
    const auto start = EventInfo::ParseTime(events.back()->time_start);
    if (!start) return {};
    const auto end = *start + std::chrono::hours(events.back()->time);
    const long long rest = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    // Less than a day, including a time already past, goes to TimeSpanText; 200000 seconds give 2
    // DAYS LEFT.
    if (rest < 86400) return TimeSpanText(rest);
    return fmt::format("{} DAYS LEFT", rest / 86400);
}
