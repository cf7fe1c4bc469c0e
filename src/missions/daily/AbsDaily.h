#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/timers/TimeProvider.h"
#include "missions/daily/AbsAchievement.h"

/// A cycle of day slots: once per UTC calendar day the next slot becomes Available, and the player claims
/// Available slots one at a time. The slot states ("Daily_daily", names joined by ",") and the date of the last
/// step ("Daily_time") live in the preference store; a cycle as a whole is never done nor rewarded.
class AbsDaily : public AbsAchievement {
public:
    enum class DailyState { Unavailable = 0, Available = 1, Rewarded = 2 };
    using DateTime = TimeProvider::UtcTime;

    static constexpr const char* KEY = "Daily";

    bool OnHappen(const std::any& value) override;
    void OnReward() override;
    std::string GetKey() const override { return KEY; }
    bool IsDone() const override { return false; }
    void Done() override {}
    bool IsRewarded() const override { return false; }
    void Rewarded() override {}

    virtual int GetDayCount() const = 0;
    /// Grants the reward of one slot.
    virtual void OnReward(int dayIndex) = 0;
    virtual void SetDailyState(int dayIndex, DailyState state);

    /// The cached states, read from the store on first use or when `refresh` is set.
    const std::vector<DailyState>& GetDailyStates(bool refresh = false);
    /// Makes the list the cache and stores it; none stores the single name "Available".
    void SetDailyStates(const std::optional<std::vector<DailyState>>& states);
    void ClearDailyStates() { SetDailyStates(std::nullopt); }
    DailyState GetDailyState(int dayIndex);

    /// The highest slot that is Available or Rewarded; -1 when none is.
    int GetLastRewardedDay();
    int GetNewDay() { return GetLastRewardedDay() + 1; }
    int GetAvailableDayCount();
    /// Claims exactly that slot when it is Available.
    bool RewardOne(int dayIndex);
    /// Claims the first Available slot from 0 up to `dayIndex`.
    bool Reward(int dayIndex);
    using AbsAchievement::Reward;

    /// Today's UTC date at midnight, from the runtime's wall clock.
    static DateTime GetToday();
    static DateTime GetYestoday();
    /// The stored date of the last step, or yesterday when none is stored or it does not read.
    DateTime GetLastDateTime();
    DateTime GetLastDateTime(DateTime serverYestoday);
    void SetLastDateTime() { SetLastDateTime(GetToday()); }
    void SetLastDateTime(DateTime dateTime);

    /// Midnight of the UTC date of `time`.
    static DateTime DateOf(DateTime time);
    /// Whole days from `from` to `to`, truncated toward zero.
    static long long DaysBetween(DateTime from, DateTime to);
    /// "2018-03-28 00:00:00": the one form in which dates are stored, whatever the locale.
    static std::string FormatDate(DateTime time);
    /// A stored date; also reads the older "3/28/2018 12:00:00 AM" form. None when it reads as neither.
    static std::optional<DateTime> ParseDate(const std::string& text);

    static const char* StateName(DailyState state);

private:
    std::string StatesKey() const { return GetKey() + "_daily"; }
    std::string TimeKey() const { return GetKey() + "_time"; }
    void WriteStates();

    std::optional<std::vector<DailyState>> dailyStates;
};
