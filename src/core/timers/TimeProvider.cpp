/*
 * Two kinds of timers live here: game timers, which count engine time in memory and tell their
 * listeners of each change, and background timers, which hold a due time in UTC and survive a
 * restart in the player preferences. The frame step updates the game timers each time and checks
 * the background ones at an interval, posting those that are due through the event provider. Each
 * background timer is stored as a record under its own key, and one more entry lists the keys;
 * loading starts from that list. In memory, the timers, their keys and the keys now firing must
 * change together with what is stored. Router actions give other code access to both kinds through
 * the live provider.
 */
#include "core/timers/TimeProvider.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "core/Logger.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/providers/EventProvider.h"

using engine::PlayerPrefs;

namespace {

/// A number as the stored records write it: up to 15 significant digits, '.' as the separator, no exponent
/// for the magnitudes stored, and fraction digits only as far as needed.
std::string StoredNumber(double value) {
    // For example, 90000.0 is written as "90000", and 1700000000000.256 loses its last digit and
    // becomes "1700000000000.26".
    return fmt::format("{:.15g}", value);
}

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" leaves a rest and gives none, as does " 12", because
    // `from_chars` skips no leading blanks.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is huge and `substr` cuts it at the end of the text.
        // An empty text gives one empty part and "a,,b" gives three parts, so callers must expect
        // empty ones.
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

/// The first slot of an action's data as a `T`; anything else is a cast error to the caller.
template <class T>
T Slot0(const Args& data) {
    return data.at(0).As<T>();
}

/// The router keeps an action it has found for the rest of the process, while the provider is a scene object
/// that goes with its game; so an action works on the provider that is live when it runs, and does nothing (or
/// answers none) without one.
TimeProvider* LiveProvider() {
    return TimeProvider::TryInstance();
}

class GetTimerAction : public IAction_Result_0 {
public:
    engine::Value ActWithResult(const Args& data) override {
        TimeProvider* provider = LiveProvider();
        // Asking for an unknown key creates that timer, since `GetTimer` does. The data is read
        // only when there is a provider, so wrong data raises no error without one.
        return provider ? engine::Value(provider->GetTimer(Slot0<std::string>(data))) : engine::Value();
    }
};

class GetBgTimerAction : public IAction_Result_0 {
public:
    engine::Value ActWithResult(const Args& data) override {
        TimeProvider* provider = LiveProvider();
        const auto timer = provider ? provider->GetBgTimer(Slot0<std::string>(data)) : std::nullopt;
        // The answer holds a copy of the timer; a change to it takes effect only when it is handed
        // back through `SetBgTimerAction`.
        return timer ? engine::Value(*timer) : engine::Value();
    }
};

class SetBgTimerAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override {
        if (TimeProvider* provider = LiveProvider()) provider->AddOrUpdateBgTimer(Slot0<TimeProvider::BgTimer>(data));
    }
};

class SetTimeScaleAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override { engine::Time::SetTimeScale(Slot0<float>(data)); }
};

/// The engine steps physics at its own fixed rate; a request for another rate is reported, not obeyed.
class SetFixedDeltaTimeAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override {
        const float step = Slot0<float>(data);
        if (std::abs(step - engine::Time::PhysicsStep()) > 1e-6f) {
            Logger::W(
                fmt::format("the physics step stays {} s; {} s was asked for", engine::Time::PhysicsStep(), step));
        }
    }
};

}  // namespace

// Game timers.

void TimeProvider::Timer::Start() {
    const float t = engine::Time::Now();
    isRunning = true;
    startTime = t;
    currentTime = 0;
    // A pause time equal to the start time means that no pause is being measured; `Continue`
    // relies on this mark.
    pauseTime = t;
    pausedTime = 0;
    Raise(TimerEvent::OnStart);
}

void TimeProvider::Timer::Start(float target) {
    targetTime = target;
    Start();
}

void TimeProvider::Timer::Pause() {
    isRunning = false;
    pauseTime = engine::Time::Now();
    Raise(TimerEvent::OnPause);
}

void TimeProvider::Timer::Continue() {
    const float t = engine::Time::Now();
    isRunning = true;
    // Adds only the part of the pause that `Update` has not counted yet. On a timer that is
    // already running the two times are equal, so nothing is added.
    if (pauseTime != startTime) pausedTime += t - pauseTime;
    pauseTime = startTime;
    Raise(TimerEvent::OnContinue);
}

void TimeProvider::Timer::Toggle() {
    if (isRunning) {
        Pause();
    } else {
        Continue();
    }
}

void TimeProvider::Timer::Stop() {
    isRunning = false;
    currentTime = 0;
    pauseTime = startTime;
    Raise(TimerEvent::OnStop);
}

void TimeProvider::Timer::TimeUp() {
    isRunning = false;
    // The fields are reset before the event is raised, so a listener may start the timer again
    // from inside it without the new start being overwritten.
    currentTime = 0;
    pauseTime = startTime;
    Raise(TimerEvent::OnTimeUp);
}

void TimeProvider::Timer::Update() {
    const float t = engine::Time::Now();
    if (!isRunning) {
        // While paused, the paused time grows as fast as the clock, which holds the current time
        // still. Started at 10 and paused at 14, an update at 15 makes the paused time 1 and the
        // current time 15 - 10 - 1 = 4; continuing at 16 makes it 2, and the count goes on from 4.
        pausedTime += t - pauseTime;
        pauseTime = t;
    }
    currentTime = t - startTime - pausedTime;
    // A target of zero or less never ends the timer, which then just counts up. When the target is
    // reached, listeners hear `OnTimeUp` with the current time already back at 0, and `OnUpdate`
    // still follows in the same call.
    if (currentTime >= targetTime && targetTime > 0) {
        currentTime = 0;
        isRunning = false;
        pauseTime = startTime;
        Raise(TimerEvent::OnTimeUp);
    }
    Raise(TimerEvent::OnUpdate);
}

void TimeProvider::Timer::AddListener(OnTimerEvent listener) {
    for (const OnTimerEvent& l : onTimerEvent) {
        // A listener is held once at most, so adding it twice does not make it hear each event
        // twice.
        if (l == listener) return;
    }
    onTimerEvent.push_back(std::move(listener));
}

void TimeProvider::Timer::RemoveListener(const OnTimerEvent& listener) {
    std::erase_if(onTimerEvent, [&](const OnTimerEvent& l) { return l == listener; });
}

void TimeProvider::Timer::Raise(TimerEvent e) {
    // By index and without a copy, as this runs every frame; listeners may remove themselves meanwhile.
    for (std::size_t i = 0; i < onTimerEvent.size(); ++i) {
        // This copy keeps the callable alive while it runs: adding or removing listeners from
        // inside it may move or destroy the element in the vector.
        const OnTimerEvent listener = onTimerEvent[i];
        listener(e);
    }
}

std::shared_ptr<TimeProvider::Timer> TimeProvider::GetTimer(const std::string& key) {
    for (const auto& timer : timers) {
        if (timer->key == key) return timer;
    }
    auto timer = std::make_shared<Timer>(key);
    AddTimer(timer);
    return timer;
}

void TimeProvider::AddTimer(const std::shared_ptr<Timer>& timer) {
    // Compared by pointer, not by key: two timers with the same key can both be listed and
    // updated, and `GetTimer` then finds the earlier one.
    if (std::find(timers.begin(), timers.end(), timer) == timers.end()) timers.push_back(timer);
}

void TimeProvider::RemoveTimer(const std::shared_ptr<Timer>& timer) {
    // Whoever still holds the timer can go on using it, but `OnFrame` no longer updates it.
    std::erase(timers, timer);
}

// Background timers.

bool TimeProvider::BgTimer::IsDone() const {
    return time < UtcNow();
}

std::string TimeProvider::BgTimer::GetTimeStr() const {
    constexpr std::int64_t kDay = 24 * 3600;
    // Cut to whole seconds towards zero. 90061 seconds left give "1 DAYS LEFT" and 3725 give
    // "01:02:05"; an overdue timer counts on with a sign, so -3725 gives "-01:02:05" and -90061
    // gives "-1.01:01:01".
    const auto left = std::int64_t(std::trunc((time - UtcNow()).count() / 1000));
    if (left >= kDay) return fmt::format("{} DAYS LEFT", left / kDay);
    const std::int64_t a = std::llabs(left);
    std::string text = left < 0 ? "-" : "";
    if (a >= kDay) text += fmt::format("{}.", a / kDay);
    return text + fmt::format("{:02}:{:02}:{:02}", a % kDay / 3600, a % 3600 / 60, a % 60);
}

std::string TimeProvider::BgTimer::ToString() const {
    // The order of the six fields is the storage format that `FromString` reads back. Neither the
    // key nor the tag may contain a comma, since it would shift the fields after it; one in the
    // key would also split the key list.
    return key + "," + StoredNumber(DateTimeToJavaTimeStamp(time)) + "," + StoredNumber(timeSpan.count()) + "," +
           (timerType == TimerType::Loop ? "Loop" : "Once") + "," + tag + "," + (isExtraUpdate ? "True" : "False");
}

std::optional<TimeProvider::BgTimer> TimeProvider::BgTimer::FromString(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> fields = SplitAtCommas(text);
    // Further fields after the sixth are ignored. A due time in the past is accepted, so a timer
    // that ran out while the game was closed is loaded and fires at a later check.
    if (fields.size() < 6) return std::nullopt;
    const auto due = ParseNumber(fields[1]);
    const auto span = ParseNumber(fields[2]);
    if (!due || !span) return std::nullopt;
    BgTimer timer;
    timer.key = fields[0];
    timer.time = JavaTimeStampToDateTime(*due);
    timer.timeSpan = Millis(*span);
    // The type must match in case exactly, while the flag below may be written in any case; an
    // unknown word in either makes the whole record unreadable.
    if (fields[3] == "Once") {
        timer.timerType = TimerType::Once;
    } else if (fields[3] == "Loop") {
        timer.timerType = TimerType::Loop;
    } else {
        return std::nullopt;
    }
    timer.tag = fields[4];
    if (EqualsIgnoringCase(fields[5], "True")) {
        timer.isExtraUpdate = true;
    } else if (EqualsIgnoringCase(fields[5], "False")) {
        timer.isExtraUpdate = false;
    } else {
        return std::nullopt;
    }
    return timer;
}

TimeProvider::BgTimer TimeProvider::AddOrUpdateBgTimer(const std::string& key, int hours, int minutes, int seconds,
                                                       const std::string& tag) {
    BgTimer timer;
    timer.key = key;
    timer.timeSpan = std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
    // The due time is fixed here as a point in UTC, so the timer runs on while the game is closed;
    // the span is kept beside it as the period for a looping timer.
    timer.time = UtcNow() + timer.timeSpan;
    timer.tag = tag;
    return AddOrUpdateBgTimer(timer);
}

TimeProvider::BgTimer TimeProvider::AddOrUpdateBgTimer(const BgTimer& timer) {
    return GetBgTimer(timer.key) ? UpdateBgTimer(timer) : AddBgTimer(timer);
}

TimeProvider::BgTimer TimeProvider::AddBgTimer(const BgTimer& timer) {
    const bool known = std::find(bgTimers.begin(), bgTimers.end(), timer) != bgTimers.end() ||
                       std::find(bgTimerKeys.begin(), bgTimerKeys.end(), timer.key) != bgTimerKeys.end();
    // A timer already known keeps its stored state, and the caller still gets back the one passed
    // in, not the one kept.
    if (!known) {
        bgTimers.push_back(timer);
        bgTimerKeys.push_back(timer.key);
        // The record is written before the list that names it; the other way round, a crash in
        // between would leave a listed key without a record.
        PlayerPrefs::SetString(timer.key, timer.ToString());
    }
    WriteKeys();
    return timer;
}

TimeProvider::BgTimer TimeProvider::UpdateBgTimer(const BgTimer& timer) {
    // The new record overwrites the old one: a crash at any point leaves one of the two stored and listed.
    std::erase(bgTimers, timer);
    std::erase(bgTimerKeys, timer.key);
    bgTimers.push_back(timer);
    bgTimerKeys.push_back(timer.key);
    PlayerPrefs::SetString(timer.key, timer.ToString());
    WriteKeys();
    return timer;
}

void TimeProvider::RemoveBgTimer(const std::string& key) {
    if (const auto timer = GetBgTimer(key)) RemoveBgTimer(*timer);
}

void TimeProvider::RemoveBgTimer(const BgTimer& timer) {
    if (const auto it = std::find(bgTimers.begin(), bgTimers.end(), timer); it != bgTimers.end()) bgTimers.erase(it);
    std::erase(bgTimerKeys, timer.key);
    // While the timer is firing, its record must outlive its removal from the lists;
    // `CheckBgTimers` deletes it after the listeners have run.
    if (std::find(firingKeys.begin(), firingKeys.end(), timer.key) == firingKeys.end())
        PlayerPrefs::DeleteKey(timer.key);
    WriteKeys();
}

std::optional<TimeProvider::BgTimer> TimeProvider::GetBgTimer(const std::string& key) const {
    for (const BgTimer& timer : bgTimers) {
        if (timer.key == key) return timer;
    }
    return std::nullopt;
}

void TimeProvider::WriteKeys() const {
    std::string keys;
    for (const std::string& key : bgTimerKeys) {
        if (!keys.empty()) keys += ',';
        keys += key;
    }
    for (const std::string& key : firingKeys) {
        // Firing keys stay listed, so that a crash while listeners run leaves the timer to be
        // loaded and fired again. One that is also live is not written twice: live a and b with
        // firing b and c give "a,b,c".
        if (std::find(bgTimerKeys.begin(), bgTimerKeys.end(), key) != bgTimerKeys.end()) continue;
        if (!keys.empty()) keys += ',';
        keys += key;
    }
    PlayerPrefs::SetString(BG_TIMER_KEYS, keys);
}

void TimeProvider::NextBgTimer(BgTimer& timer, UtcTime now) const {
    const double span = timer.timeSpan.count();
    if (span <= 0) return;
    // Goes in one jump to the first period end that is not before now, so periods missed while the
    // game was closed bring one event, not many. Due at 1000 with a span of 300 and now at 1700,
    // 700 / 300 rounds up to 3 and the next due time is 1900.
    const double periods = std::ceil((now - timer.time).count() / span);
    timer.time += Millis(periods * span);
}

void TimeProvider::CheckBgTimers() {
    const UtcTime now = UtcNow();
    // Runs backwards because firing changes the list. A looping timer is taken out and put back at
    // the end, behind the index: with a, b, c and b firing, the list becomes a, c, b and the next
    // one looked at is a. Going forwards, c would be skipped and b met again.
    for (std::size_t i = bgTimers.size(); i-- > 0;) {
        if (i >= bgTimers.size()) continue;  // Listeners removed timers meanwhile.
        // A copy, since updating or removing the timer changes the vector it stands in.
        BgTimer timer = bgTimers[i];
        if (timer.time > now) continue;
        if (timer.timerType == BgTimer::TimerType::Loop && timer.timeSpan.count() > 0) {
            NextBgTimer(timer, now);
            // Stored before the event goes out, so listeners already find the next due time, and a
            // crash in a listener does not make the same period fire again.
            UpdateBgTimer(timer);
        } else {
            if (timer.timerType == BgTimer::TimerType::Loop) {
                Logger::E("looping background timer " + timer.key + " has no period; it fires once");
            }
            // Gone for the listeners at once; its record goes only once they have handled it.
            firingKeys.push_back(timer.key);
            RemoveBgTimer(timer);
        }
        EventProvider::Instance().Post(timer);
        if (const auto firing = std::find(firingKeys.begin(), firingKeys.end(), timer.key);
            firing != firingKeys.end()) {
            firingKeys.erase(firing);
            // A listener may have added a timer under the same key again; the record then belongs
            // to the new timer and must stay.
            if (!GetBgTimer(timer.key)) PlayerPrefs::DeleteKey(timer.key);
            WriteKeys();
        }
    }
}

TimeProvider::UtcTime TimeProvider::UtcNow() {
    return UtcTime(Millis(engine::Time::WallClock() * 1000));
}

TimeProvider::UtcTime TimeProvider::GetNext12() {
    using namespace std::chrono;
    const auto now = time_point_cast<system_clock::duration>(UtcNow());
    const auto today = floor<days>(now);
    const auto hour = duration_cast<hours>(now - today).count();
    // The next midnight or noon in UTC, never the present moment: 09:30 gives 12:00 of the same
    // day, and 12:00 exactly gives 00:00 of the next.
    const auto next = hour < 12 ? today + hours(12) : today + days(1);
    return time_point_cast<Millis>(next);
}

// The scene object.

void TimeProvider::OnCreate() {
    AbsSingletonScriptProvider::OnCreate();
    if (!IsInstance()) return;  // A copy on its way out: the stored timers belong to the instance.
    // Loading writes nothing while it reads: the list on disk stays whole, so that a crash meanwhile cannot drop
    // the timers not read yet. What it had to mend is written once at the end.
    std::vector<BgTimer> refiled;
    bool skipped = false;
    for (const std::string& key : SplitAtCommas(PlayerPrefs::GetString(BG_TIMER_KEYS))) {
        if (key.empty()) continue;
        const std::string record = PlayerPrefs::GetString(key);
        const auto timer = BgTimer::FromString(record);
        if (!timer) {
            Logger::E(fmt::format("background timer {} skipped: its stored record \"{}\" is unreadable", key, record));
            // The key drops out of the list when it is rewritten below, but the unreadable record
            // itself is not deleted.
            skipped = true;
            continue;
        }
        // When two listed keys lead to records with the same own key, the first one read wins.
        if (std::find(bgTimerKeys.begin(), bgTimerKeys.end(), timer->key) != bgTimerKeys.end()) continue;
        bgTimers.push_back(*timer);
        bgTimerKeys.push_back(timer->key);
        // A record filed under another key is stored under its own.
        if (timer->key != key) refiled.push_back(*timer);
    }
    // Records go first and the list after them, as in `AddBgTimer`, so that the new list names
    // only keys that have their record.
    for (const BgTimer& timer : refiled) PlayerPrefs::SetString(timer.key, timer.ToString());
    if (skipped || !refiled.empty()) WriteKeys();
}

void TimeProvider::OnFrame() {
    for (const auto& timer : timers) timer->Update();
    const float real = engine::Time::RealTime();
    // Background timers are compared with the clock only this often, so one may fire up to about a
    // step, plus a frame, after its due time.
    if (real - lastCheckTime > bgTimerCheckTimeStep) {
        lastCheckTime = real;
        CheckBgTimers();
    }
}

void TimeProvider::RegisterActions() {
    RegisterAction(ACTION_TIMER_GET_TIMER, std::make_shared<GetTimerAction>());
    RegisterAction(ACTION_TIMER_GET_BGTIMER, std::make_shared<GetBgTimerAction>());
    RegisterAction(ACTION_TIMER_SET_BGTIMER, std::make_shared<SetBgTimerAction>());
    RegisterAction(ACTION_TIMER_SET_TIMESCALE, std::make_shared<SetTimeScaleAction>());
    RegisterAction(ACTION_TIMER_SET_FIXEDDELTA, std::make_shared<SetFixedDeltaTimeAction>());
}

void TimeProvider::Reflect(engine::TypeBuilder<TimeProvider>& type) {
    type.Base<engine::Script>().Field("bgTimerCheckTimeStep", &TimeProvider::bgTimerCheckTimeStep);
    ReflectSingleton(type);
}
