#pragma once

#include <cstdint>

#include "missions/daily/AbsDaily.h"

/// The seven-day login reward, stepped by the server's clock. Day slot i grants row i of `DailyRewardInfo`.
/// Each step that marks a new day also resets the day-bound parts of the game, at most once per 180 s.
class Daily : public AbsDaily {
public:
    /// Start-up allows day steps once the game database is built.
    bool canReset = false;
    /// The daily-reward dialog should be offered; the main screen clears it.
    bool show = false;
    /// Real time of the last day-bound reset.
    float lastResetTime = -181;

    /// The game's cycle, kept for the life of the game and read from its own player's preferences.
    static Daily& Current();
    /// Gives a game that starts a new cycle: one that an earlier game in this process left, with its cached
    /// slots and its reset time on the earlier game's clock, would stand in for the new player's.
    static void BeginGame();

    int GetDayCount() const override { return 7; }
    void OnReward(int dayIndex) override;
    using AbsDaily::OnReward;

    /// The day step at the server's time, in seconds since 1970 UTC; returns the new `show`.
    bool FromServer(std::int64_t seconds);
    /// New daily challenges, daily mission and guide offers, the daily flags and the video counters.
    void ResetDailyAssociate();
};
