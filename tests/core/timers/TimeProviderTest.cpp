/*
 * Checks two kinds of timer: background timers, which are stored as text in the preferences and go
 * by the wall clock, and game timers, which count scaled and unpaused time. The fixture starts a
 * simulated clock at a fixed second, so due times can be compared as exact numbers. Background
 * timers that fall due are posted as events, and the fixture collects their keys. Tests of stored
 * timers must write the preferences before they first ask for the provider, as it loads them when
 * it is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/timers/TimeProvider.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "framework/providers/EventProvider.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using ::testing::ElementsAre;
using BgTimer = TimeProvider::BgTimer;
using TimerEvent = TimeProvider::Timer::TimerEvent;

namespace {

constexpr double kStart = 1700000000;  // The wall clock at the start, in seconds.
constexpr double kStartMs = kStart * 1000;

/// A runtime whose wall clock starts at a known second, with the posted timers collected by key.
class Timers : public ::testing::Test {
protected:
    Timers() {
        RegisterCoreTypes();
        // Clears the preferences before a test touches the provider, so that no timers from an
        // earlier test are loaded.
        PlayerPrefs::DeleteAll();
        EventProvider::Instance().Register<BgTimer>(hear);
    }
    // The listener captures this fixture, so it must be gone from the event provider before the
    // fixture is.
    ~Timers() override { EventProvider::Instance().Unregister<BgTimer>(hear); }

    // Builds the stored text through the timer's own ToString, which lets a test plant a timer
    // with a chosen due time, even one in the past. Any kind other than "Loop" becomes Once.
    static std::string Record(const std::string& key, double dueMs, double spanMs, const char* kind) {
        BgTimer timer;
        timer.key = key;
        timer.time = TimeProvider::JavaTimeStampToDateTime(dueMs);
        timer.timeSpan = TimeProvider::Millis(spanMs);
        timer.timerType = std::string(kind) == "Loop" ? BgTimer::TimerType::Loop : BgTimer::TimerType::Once;
        return timer.ToString();
    }
    // One simulated second is 30 frames. Rounding keeps 0.9 seconds at 27 frames even if the
    // product falls slightly below it.
    void RunSeconds(float seconds) { runtime.RunFrames(int(std::lround(seconds * 30))); }

    engine::SceneRuntime runtime{
        {.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30, .wallClockStart = kStart}};
    LogCapture log;
    std::vector<std::string> posted;
    const IBus::Action<BgTimer> hear = [this](const BgTimer& t) { posted.push_back(t.key); };
};

}  // namespace

TEST_F(Timers, RecordsAreWrittenInTheStoredFormAndReadBack) {
    TimeProvider& provider = TimeProvider::Instance();
    provider.AddOrUpdateBgTimer("TIMER_ENERGY", 0, 10, 0, "");
    provider.AddOrUpdateBgTimer("p7", 1, 0, 0, "Scope");
    // Ten minutes are 600000 ms, so the due time is 1700000000000 + 600000 = 1700000600000. The
    // record holds key, due time, span, kind, tag and flag, and the empty tag leaves two commas
    // side by side.
    EXPECT_EQ(PlayerPrefs::GetString("TIMER_ENERGY"), "TIMER_ENERGY,1700000600000,600000,Once,,True");
    EXPECT_EQ(PlayerPrefs::GetString("BG_TIMER_KEYS"), "TIMER_ENERGY,p7");

    BgTimer odd;
    odd.key = "L";
    odd.time = TimeProvider::JavaTimeStampToDateTime(1700000000123.25);
    odd.timeSpan = TimeProvider::Millis(60000);
    odd.timerType = BgTimer::TimerType::Loop;
    odd.isExtraUpdate = false;
    EXPECT_EQ(odd.ToString(), "L,1700000000123.25,60000,Loop,,False");
    // The flag is read in lower case here although it is written as "False". The fraction of a
    // millisecond survives the round trip.
    const auto back = BgTimer::FromString("L,1700000000123.25,60000,Loop,,false");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToString(), odd.ToString());

    // One case for each way to fail: no text, a missing field, a due time that is no number, an
    // unknown kind and an unknown flag.
    for (const char* bad : {"", "L,1,2,Loop,", "L,x,2,Once,,True", "L,1,2,Twice,,True", "L,1,2,Once,,Yes"}) {
        EXPECT_FALSE(BgTimer::FromString(bad)) << bad;
    }
}

TEST_F(Timers, ReplacingATimerMovesItToTheEndAndAddingAKnownKeyChangesNothing) {
    TimeProvider& provider = TimeProvider::Instance();
    provider.AddOrUpdateBgTimer("A", 0, 1, 0, "");
    provider.AddOrUpdateBgTimer("B", 0, 1, 0, "");
    provider.AddOrUpdateBgTimer("A", 0, 2, 0, "two");
    // Replacing A takes it out of its place and appends it, so the order A,B becomes B,A.
    EXPECT_EQ(PlayerPrefs::GetString("BG_TIMER_KEYS"), "B,A");
    EXPECT_EQ(PlayerPrefs::GetString("A"), "A,1700000120000,120000,Once,two,True");

    BgTimer other;
    other.key = "B";
    other.tag = "ignored";
    // The call hands back a timer with the new tag, but the one stored under the known key keeps
    // its empty tag.
    EXPECT_EQ(provider.AddBgTimer(other).tag, "ignored");
    EXPECT_EQ(provider.GetBgTimer("B")->tag, "");
    EXPECT_FALSE(provider.GetBgTimer("C"));
}

TEST_F(Timers, StoredTimersLoadAtCreationAndTheOverdueFireOnceAtTheFirstExamination) {
    // Of the five entries, the empty one is skipped, BROKEN has a due time that cannot be read and
    // GONE has no record. The last two are each logged once, and the key list is rewritten with
    // the two good ones.
    PlayerPrefs::SetString("BG_TIMER_KEYS", "OLD,,BROKEN,GONE,LATER");
    PlayerPrefs::SetString("OLD", Record("OLD", kStartMs - 5000, 60000, "Once"));
    PlayerPrefs::SetString("BROKEN", "BROKEN,soon,60000,Once,,True");
    PlayerPrefs::SetString("LATER", Record("LATER", kStartMs + 3600000, 3600000, "Once"));
    TimeProvider& provider = TimeProvider::Instance();
    EXPECT_EQ(provider.BgTimers().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error, "BROKEN"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "GONE"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("BG_TIMER_KEYS"), "OLD,LATER");

    // Even an overdue timer waits for the first examination, which comes after 0.9 and by 1.2
    // seconds.
    RunSeconds(0.9f);
    EXPECT_TRUE(posted.empty());
    RunSeconds(0.3f);
    EXPECT_THAT(posted, ElementsAre("OLD"));
    EXPECT_FALSE(PlayerPrefs::HasKey("OLD"));
    EXPECT_EQ(PlayerPrefs::GetString("BG_TIMER_KEYS"), "LATER");
    // Three more seconds bring further examinations, and the timer must not fire again.
    RunSeconds(3);
    EXPECT_THAT(posted, ElementsAre("OLD"));
}

TEST_F(Timers, ALoopOverdueByTwoAndAHalfPeriodsMovesOnByThreeEvenAtTimeScaleZero) {
    PlayerPrefs::SetString("BG_TIMER_KEYS", "LOOP");
    PlayerPrefs::SetString("LOOP", Record("LOOP", kStartMs - 25000, 10000, "Loop"));
    TimeProvider& provider = TimeProvider::Instance();
    engine::Time::SetTimeScale(0);
    const double now = TimeProvider::DateTimeToJavaTimeStamp(TimeProvider::UtcNow());
    RunSeconds(1.2f);
    // Several periods were missed, yet the loop is posted once and not once per period.
    EXPECT_THAT(posted, ElementsAre("LOOP"));
    const double due = TimeProvider::DateTimeToJavaTimeStamp(provider.GetBgTimer("LOOP")->time);
    // Due 25 seconds before the start with a period of 10: two steps reach -5, still in the past,
    // so a third brings it to +5 seconds.
    EXPECT_DOUBLE_EQ(due, kStartMs + 5000);
    EXPECT_LT(due - now, 10000);
    EXPECT_EQ(PlayerPrefs::GetString("BG_TIMER_KEYS"), "LOOP");
}

TEST_F(Timers, TheTimeLeftReadsAsAClockUnderADayAndAsDaysFromOneOn) {
    struct Case {
        double secondsLeft;
        const char* text;
    };
    // The switch to days comes at 86400 seconds. Fractions are cut off, not rounded, so 86399.9
    // stays at 23:59:59 and 0.5 shows zero. Overdue times keep the clock form even beyond a day:
    // 90061 seconds are one day, one hour, one minute and one second.
    for (const Case& c : {Case{86401, "1 DAYS LEFT"}, Case{86399.9, "23:59:59"}, Case{-5, "-00:00:05"},
                          Case{-90061, "-1.01:01:01"}, Case{3 * 86400, "3 DAYS LEFT"}, Case{0.5, "00:00:00"}}) {
        BgTimer timer;
        // The simulated clock moves with the frames, and none runs between this line and the
        // check, so the time left is exact.
        timer.time = TimeProvider::UtcNow() + TimeProvider::Millis(c.secondsLeft * 1000);
        EXPECT_EQ(timer.GetTimeStr(), c.text) << c.secondsLeft;
    }
}

TEST_F(Timers, AGameTimerCountsOnlyUnpausedScaledTime) {
    TimeProvider& provider = TimeProvider::Instance();
    const auto timer = provider.GetTimer("Game");
    // A timer that has not been started already has a target of 15, and asking for the same name
    // again gives the same timer.
    EXPECT_EQ(timer->targetTime, 15);
    EXPECT_EQ(provider.GetTimer("Game"), timer);
    std::vector<TimerEvent> events;
    timer->AddListener([&](TimerEvent e) {
        // Updates are left out because their number depends on the frames run, which would make
        // the exact list below hard to state.
        if (e != TimerEvent::OnUpdate) events.push_back(e);
    });

    // The target is far beyond the few seconds run here, so the timer cannot end and add an event.
    timer->Start(3000);
    timer->Pause();
    RunSeconds(2);
    EXPECT_EQ(timer->CurrentTime(), 0);
    timer->Continue();
    RunSeconds(1);
    EXPECT_NEAR(timer->CurrentTime(), 1, 0.05);
    engine::Time::SetTimeScale(0);
    RunSeconds(1);
    // Still about 1: the second at time scale zero added nothing, just as the two paused seconds
    // did not.
    EXPECT_NEAR(timer->CurrentTime(), 1, 0.05);
    EXPECT_THAT(events, ElementsAre(TimerEvent::OnStart, TimerEvent::OnPause, TimerEvent::OnContinue));
}

TEST_F(Timers, ATimerThatIsUpStopsAndStaysAtZero) {
    const auto timer = TimeProvider::Instance().GetTimer("Short");
    std::vector<TimerEvent> events;
    timer->AddListener([&](TimerEvent e) { events.push_back(e); });
    timer->Start(1);
    RunSeconds(0.5f);
    // Drops the start and the early updates. The timer is then up at 1 second, within the next
    // 0.6.
    events.clear();
    RunSeconds(0.6f);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), TimerEvent::OnTimeUp), 1);
    // A stopped timer neither counts on nor reports its end a second time.
    RunSeconds(2);
    EXPECT_EQ(timer->CurrentTime(), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), TimerEvent::OnTimeUp), 1);
}
