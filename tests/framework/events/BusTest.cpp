/*
 * Tests the event bus directly, without a scene load or the facade. Listeners write into one
 * shared list, so its content shows who was called and in which order, while errors inside a
 * listener are read from the log. The last test changes the listeners while a post is walking over
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "framework/events/Bus.h"
#include "framework/events/GameEvents.h"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

enum class Kind { Quiet, Loud };

/// Listeners that write who heard what.
struct Ear {
    std::string name;
    std::vector<std::string>* heard;
    void Hear(const NpcWarningEvent& e) { heard->push_back(name + " " + e.id); }
};

class Posting : public CoreTest {
protected:
    // Builds a new action on each call. Unregistering with such a copy works because actions
    // compare by object and method.
    IBus::Action<NpcWarningEvent> EarOf(Ear& ear) { return {&ear, &Ear::Hear}; }

    Bus bus;
    std::vector<std::string> heard;
    Ear a{"A", &heard}, b{"B", &heard}, c{"C", &heard};
};

}  // namespace

TEST_F(Posting, ListenersHearNewestFirstOnceEachAndAnErrorStopsNone) {
    bus.Register(EarOf(a));
    bus.Register<NpcWarningEvent>(+[](const NpcWarningEvent&) { throw std::runtime_error("deaf"); });
    bus.Register(EarOf(b));
    bus.Register(EarOf(c));
    // A repeated registration is dropped and keeps its old place: the order is C, B, A, not B, C,
    // A.
    bus.Register(EarOf(b));
    bus.Post(NpcWarningEvent("7", NpcWarningEvent::C_UNDERATTACK, true));
    EXPECT_THAT(heard, ElementsAre("C 7", "B 7", "A 7"));
    EXPECT_EQ(log.Count(LogLevel::Error, "deaf"), 1);
    bus.Unregister(EarOf(c));
    heard.clear();
    bus.Post(NpcWarningEvent("8", "", false));
    EXPECT_THAT(heard, ElementsAre("B 8", "A 8"));
}

TEST_F(Posting, OnlyTheExactTypeIsHeardAndEnumsArriveByValue) {
    bus.Register<AbsRoduzaEvent>([this](const AbsRoduzaEvent&) { heard.emplace_back("base"); });
    bus.Register<Kind>([this](const Kind& kind) { heard.emplace_back(kind == Kind::Loud ? "loud" : "quiet"); });
    bus.Post(HeadShotEvent());
    // Posting creates no listeners for the type and does not count those of AbsRoduzaEvent.
    EXPECT_EQ(bus.GetEventListeners<HeadShotEvent>().size(), 0u);
    bus.Post(Kind::Loud);
    EXPECT_THAT(heard, ElementsAre("loud"));
}

TEST_F(Posting, ChangesDuringAPostTakeEffectSafely) {
    // One registered during the walk is heard from the next post on.
    bus.Register<NpcWarningEvent>([this](const NpcWarningEvent&) {
        heard.emplace_back("first");
        bus.Register(EarOf(c));
    });
    bus.Post(NpcWarningEvent("1", "", true));
    EXPECT_THAT(heard, ElementsAre("first"));

    // A listener that removes those below it leaves indexes past the end: nothing is read there, the walk goes
    // on and reaches it again.
    Bus other;
    std::vector<IBus::Action<NpcWarningEvent>> ears{EarOf(a), EarOf(b), EarOf(c)};
    for (auto& ear : ears) other.Register(ear);
    // Registered last, so it is called first. The walk goes down from index 3; removing the three
    // others leaves one listener at index 0. Indexes 2 and 1 are now past the end and log an error
    // each, then index 0 calls the remover again. That gives two calls and two errors.
    other.Register<NpcWarningEvent>([&](const NpcWarningEvent&) {
        heard.emplace_back("remover");
        for (auto& ear : ears) other.Unregister(ear);
    });
    heard.clear();
    other.Post(NpcWarningEvent("2", "", true));
    EXPECT_THAT(heard, ElementsAre("remover", "remover"));
    EXPECT_EQ(log.Count(LogLevel::Error, "during a post"), 2);
    EXPECT_EQ(other.GetEventListeners<NpcWarningEvent>().size(), 1u);
}
