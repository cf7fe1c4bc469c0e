#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/router/Providers.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The time service "PROVIDER_TIME", on the kept scene object "_TimeProvider".
///
/// Game timers count scaled game time, so they stand still while the game is paused by the time scale. Background
/// timers are wall-clock deadlines in UTC kept in the preference store, so they outlive the process; about once a
/// real second they are examined, and each that has fallen due is posted on the event bus as a `BgTimer`.
class TimeProvider : public AbsSingletonScriptProvider<TimeProvider> {
public:
    /// Milliseconds, with fractions; the form in which the host reports server time.
    using Millis = std::chrono::duration<double, std::milli>;
    /// A UTC moment.
    using UtcTime = std::chrono::time_point<std::chrono::system_clock, Millis>;

    static constexpr const char* PROVIDER_TIME = "PROVIDER_TIME";
    static constexpr const char* ACTION_TIMER_GET_TIMER = "ACTION_TIMER_GET_TIMER";
    static constexpr const char* ACTION_TIMER_GET_BGTIMER = "ACTION_TIMER_GET_BGTIMER";
    static constexpr const char* ACTION_TIMER_SET_BGTIMER = "ACTION_TIMER_SET_BGTIMER";
    static constexpr const char* ACTION_TIMER_SET_TIMESCALE = "ACTION_TIMER_SET_TIMESCALE";
    static constexpr const char* ACTION_TIMER_SET_FIXEDDELTA = "ACTION_TIMER_SET_FIXEDDELTA";
    /// The preference that lists the stored background timers.
    static constexpr const char* BG_TIMER_KEYS = "BG_TIMER_KEYS";

    /// A named countdown on scaled game time.
    class Timer {
    public:
        enum class TimerEvent { OnStart, OnPause, OnContinue, OnStop, OnUpdate, OnTimeUp };
        using OnTimerEvent = engine::Delegate<void(TimerEvent)>;

        explicit Timer(std::string key) : key(std::move(key)) {}

        std::string key;
        bool isRunning = false;
        float startTime = 0;
        /// Seconds counted; -1 until the first update.
        float currentTime = -1;
        /// The pause mark; equal to `startTime` while no pause is open.
        float pauseTime = 0;
        float pausedTime = 0;
        /// The countdown; the timer is up when `currentTime` reaches it, never when it is 0 or less.
        float targetTime = 15;

        void Start();
        void Start(float target);
        void Pause();
        void Continue();
        void Toggle();
        void Stop();
        void TimeUp();
        /// Counts the frame's time; called every frame for every timer.
        void Update();

        bool IsRunning() const { return isRunning; }
        float CurrentTime() const { return currentTime; }
        float CurrentProgress() const { return currentTime / targetTime; }

        void AddListener(OnTimerEvent listener);
        void RemoveListener(const OnTimerEvent& listener);

    private:
        void Raise(TimerEvent e);
        std::vector<OnTimerEvent> onTimerEvent;
    };

    /// A wall-clock deadline kept in the preference store under its key. Neither key nor tag may hold a comma.
    class BgTimer {
    public:
        enum class TimerType { Once, Loop };

        std::string key = "no";
        /// When it falls due.
        UtcTime time{};
        /// What it was set for; a looping timer's period.
        Millis timeSpan{};
        TimerType timerType = TimerType::Once;
        /// The caller's payload: an offer key, a weapon part's name.
        std::string tag;
        bool isExtraUpdate = true;

        /// Its due time has passed.
        bool IsDone() const;
        /// What is left: "hh:mm:ss" under a day ("-" before it when overdue, and "d." before the hours when a day
        /// or more overdue), or "N DAYS LEFT" from a whole day on.
        std::string GetTimeStr() const;
        /// The stored record: key, due and span in milliseconds, kind, tag and flag, joined by commas.
        std::string ToString() const;
        /// The timer of a stored record; none for an empty or malformed one.
        static std::optional<BgTimer> FromString(const std::string& text);

        /// Timers are the same timer when their keys are.
        bool operator==(const BgTimer& other) const { return key == other.key; }
    };

    /// The game timer of this key, made (15 s, not running) when there is none.
    std::shared_ptr<Timer> GetTimer(const std::string& key);
    void AddTimer(const std::shared_ptr<Timer>& timer);
    void RemoveTimer(const std::shared_ptr<Timer>& timer);

    /// Starts or restarts the background timer of this key, due after the span from now.
    BgTimer AddOrUpdateBgTimer(const std::string& key, int hours, int minutes, int seconds, const std::string& tag);
    BgTimer AddOrUpdateBgTimer(const BgTimer& timer);
    /// Stores a timer unless one of its key is stored; rewrites the key list in any case.
    BgTimer AddBgTimer(const BgTimer& timer);
    /// Replaces the stored timer of the key, which moves to the end of the list.
    BgTimer UpdateBgTimer(const BgTimer& timer);
    void RemoveBgTimer(const std::string& key);
    void RemoveBgTimer(const BgTimer& timer);
    /// The stored timer of the key, or none.
    std::optional<BgTimer> GetBgTimer(const std::string& key) const;
    const std::vector<BgTimer>& BgTimers() const { return bgTimers; }

    /// Posts every background timer that has fallen due, newest first; looping ones move on by whole periods,
    /// the others are removed.
    void CheckBgTimers();

    static UtcTime GetFromTime() { return UtcTime{}; }
    static UtcTime JavaTimeStampToDateTime(double ms) { return UtcTime(Millis(ms)); }
    static double DateTimeToJavaTimeStamp(UtcTime time) { return time.time_since_epoch().count(); }
    /// Now, from the runtime's wall clock.
    static UtcTime UtcNow();
    /// The next half-day boundary in UTC.
    static UtcTime GetNext12();

    /// Least real time between two examinations of the background timers; set on the scene object.
    float bgTimerCheckTimeStep = 1;

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<TimeProvider>& type);

protected:
    void RegisterActions() override;

private:
    void NextBgTimer(BgTimer& timer, UtcTime now) const;
    void WriteKeys() const;

    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<BgTimer> bgTimers;
    std::vector<std::string> bgTimerKeys;
    /// Keys of timers that have fired and whose listeners are still at work: still stored, so that a crash
    /// meanwhile fires them again at the next start rather than losing what they were for.
    std::vector<std::string> firingKeys;
    float lastCheckTime = 0;
};
