#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/timers/TimeProvider.h"
#include "engine/app/PlayerPrefs.h"
#include "framework/providers/EventProvider.h"

using engine::PlayerPrefs;
using BgTimer = TimeProvider::BgTimer;

namespace {

constexpr double kStart = 1700000000;

/// What a listener finds stored while a timer that fell due is being handled.
struct Seen {
    bool record = false;
    std::string keys;
    bool listed = false;
};

class FiringTimer : public ::testing::Test {
protected:
    FiringTimer() {
        RegisterCoreTypes();
        PlayerPrefs::DeleteAll();
    }
    void RunSeconds(float seconds) { runtime.RunFrames(int(std::lround(seconds * 30))); }

    engine::SceneRuntime runtime{
        {.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30, .wallClockStart = kStart}};
};

}  // namespace

// A timer is what an upgrade or a refill is owed by: it must stay on disk until the listeners have recorded what
// it brings, so that a crash in between fires it again rather than losing it. Listeners still see it gone.
TEST_F(FiringTimer, AFiredTimerStaysStoredUntilItsListenersHaveHandledIt) {
    struct Case {
        const char* name;
        bool startAgain;  // The listener starts a new timer under the same key, as the energy refill does.
    };
    for (const Case test : {Case{"handled", false}, Case{"started again", true}}) {
        SCOPED_TRACE(test.name);
        PlayerPrefs::DeleteAll();
        TimeProvider& provider = TimeProvider::Instance();
        const std::vector<BgTimer> left = provider.BgTimers();
        for (const auto& timer : left) provider.RemoveBgTimer(timer.key);
        provider.AddOrUpdateBgTimer("LATER", 5, 0, 0, "");
        provider.AddOrUpdateBgTimer("SOON", 0, 0, 1, "tag");
        Seen seen;
        const IBus::Action<BgTimer> hear = [&](const BgTimer& timer) {
            if (timer.key != "SOON") return;
            seen.record = PlayerPrefs::HasKey("SOON");
            seen.listed = TimeProvider::Instance().GetBgTimer("SOON").has_value();
            seen.keys = PlayerPrefs::GetString("BG_TIMER_KEYS");
            if (test.startAgain) TimeProvider::Instance().AddOrUpdateBgTimer("SOON", 0, 10, 0, "");
        };
        EventProvider::Instance().Register<BgTimer>(hear);
        RunSeconds(2.5f);
        EventProvider::Instance().Unregister<BgTimer>(hear);

        EXPECT_TRUE(seen.record);
        EXPECT_NE(seen.keys.find("SOON"), std::string::npos) << seen.keys;
        EXPECT_FALSE(seen.listed) << "to its listeners a fired timer is gone";
        EXPECT_EQ(PlayerPrefs::HasKey("SOON"), test.startAgain);
        EXPECT_EQ(PlayerPrefs::GetString("BG_TIMER_KEYS"), test.startAgain ? "LATER,SOON" : "LATER");
    }
}
