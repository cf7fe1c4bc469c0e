/*
 * Tests the Handler singleton's delays, per-frame actions, custom waits, thread waits and
 * stoppable routines. WaitingC and CountFramesC bump a counter through a pointer, so a test reads
 * from the count how far a routine has got. Tests move time on by running frames or seconds and
 * check the counts in between. StartCoroutineCustom takes a routine's first step at once, so a
 * WaitingC count of 1 means it has reached its wait and 2 that the wait is over.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/CoreFixture.h"
#include "core/handler/AbsCustomCoroutine.h"
#include "core/handler/CoroutineStoppable.h"
#include "core/handler/Handler.h"
#include "core/handler/WaitForThreadCoroutine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {

class HandlerTest : public CoreTest {
protected:
    Handler& handler = Handler::Instance();
};

/// Counts its steps; waits on what it is told to.
Routine WaitingC(int* steps, std::shared_ptr<AbsCustomCoroutine> wait) {
    // The counter is a bare pointer and must outlive the routine; the wait is a shared pointer
    // taken by value, so the coroutine keeps it alive. A null wait costs one frame.
    ++*steps;
    co_yield wait;
    ++*steps;
}

Routine NestedWaitC(float seconds) {
    co_yield std::make_shared<WaitForRealSeconds>(seconds);
}

class NestedWait : public AbsCustomCoroutine {
public:
    Routine CoroutineMethod() override { return NestedWaitC(1); }
};

Routine CountFramesC(int* frames) {
    for (;;) {
        // Counts before it yields, so starting the routine already adds 1.
        ++*frames;
        co_yield nullptr;
    }
}

}  // namespace

TEST_F(HandlerTest, UpdateActionsAreHeldOnceAndOneAddedDuringThePassRunsInIt) {
    int ticks = 0, late = 0;
    const Handler::Action tick = [&] { ++ticks; };
    const Handler::Action added = [&] { ++late; };
    handler.AddUpdateAction(tick);
    handler.AddUpdateAction(tick);
    // Adds the same action again each frame. Were it held twice, late would be 3 after the second
    // frame, not 2.
    handler.AddUpdateAction([&, added] { handler.AddUpdateAction(added); });
    handler.RemoveUpdateAction(+[] {});  // Absent: nothing happens.
    runtime.RunFrame();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(late, 1);
    handler.RemoveUpdateAction(tick);
    runtime.RunFrame();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(late, 2);
}

TEST_F(HandlerTest, ARealTimeDelayRunsAtTimeScaleZeroWhileAGameTimeDelayWaits) {
    Time::SetTimeScale(0);
    bool real = false, game = false;
    handler.HandleDelay([&] { real = true; }, 2, true);
    handler.HandleDelay([&] { game = true; }, 2, false);
    // 1.9 s falls short of the 2 s delay and 0.2 s more passes it. The game delay has seen no time
    // by then, so it still needs its full 2 s once the scale is back at 1.
    RunSeconds(1.9f);
    EXPECT_FALSE(real);
    RunSeconds(0.2f);
    EXPECT_TRUE(real);
    RunSeconds(10);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1);
    RunSeconds(2.1f);
    EXPECT_TRUE(game);
}

TEST_F(HandlerTest, AZeroRealDelayCallsAtOnceAndAZeroGameDelayNextFrame) {
    int real = 0, game = 0;
    handler.HandleDelay([&] { ++real; }, 0, true);
    EXPECT_EQ(real, 1);
    handler.HandleDelay([&] { ++game; }, 0, false);
    EXPECT_EQ(game, 0);
    runtime.RunFrame();
    EXPECT_EQ(game, 1);
}

TEST_F(HandlerTest, ADelayedCallThatThrowsIsLoggedAndStopsNothingElse) {
    int ticks = 0;
    bool later = false;
    handler.AddUpdateAction([&] { ++ticks; });
    // The throw comes at 0.1 s, ahead of the delay at 0.5 s, so later and the full 30 ticks show
    // that neither delays nor update actions were cut short.
    handler.HandleDelay(+[] { throw std::runtime_error("screen gone"); }, 0.1f, false);
    handler.HandleDelay([&] { later = true; }, 0.5f, false);
    RunSeconds(1);
    EXPECT_TRUE(later);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(log.Count(LogLevel::Debug, "screen gone"), 1);
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(HandlerTest, ADelayedCallOnAnObjectThatHasGoneDoesNothing) {
    auto screen = GameObject::Create("screen");
    auto* host = screen->AddComponent<Host>();
    int calls = 0;
    handler.HandleDelay(Handler::Action::Owned(host, [&] { ++calls; }), 0.2f, true);
    runtime.DestroyImmediate(screen.Get());
    RunSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(HandlerTest, ACustomWaitIsExpandedOnlyThroughTheHandler) {
    Time::SetTimeScale(0);
    int expanded = 0, plain = 0;
    handler.StartCoroutineCustom(WaitingC(&expanded, std::make_shared<WaitForRealSeconds>(2)));
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    // Started on an ordinary component, the same kind of wait is not expanded: the count goes from
    // 1 to 2 after one frame, whatever the 2 s say.
    host->StartRoutine(WaitingC(&plain, std::make_shared<WaitForRealSeconds>(2)));
    runtime.RunFrame();
    EXPECT_EQ(plain, 2);  // The engine took the step for one frame.
    RunSeconds(1.9f);
    EXPECT_EQ(expanded, 1);
    RunSeconds(0.2f);
    EXPECT_EQ(expanded, 2);
}

TEST_F(HandlerTest, ACustomWaitInsideAnotherIsExpandedAndAnEndedOneCostsNoFrame) {
    int nested = 0, instant = 0;
    handler.StartCoroutineCustom(WaitingC(&nested, std::make_shared<NestedWait>()));
    // A wait of 0 s is over at once, so both steps happen inside the start call, before any frame
    // has run.
    handler.StartCoroutineCustom(WaitingC(&instant, std::make_shared<WaitForRealSeconds>(0)));
    EXPECT_EQ(instant, 2);
    RunSeconds(0.9f);
    EXPECT_EQ(nested, 1);
    RunSeconds(0.2f);
    EXPECT_EQ(nested, 2);
}

TEST_F(HandlerTest, ScaledFrameTimeWaitSumsDeltasAndStandsStillAtScaleZero) {
    int steps = 0;
    handler.StartCoroutineCustom(WaitingC(&steps, std::make_shared<WaitForSecondsByFrame>(0.5f)));
    // The sum reaches 0.3 s, gains nothing during 5 s at scale 0, then passes 0.5 s on the way to
    // 0.6 s.
    RunSeconds(0.3f);
    Time::SetTimeScale(0);
    RunSeconds(5);
    EXPECT_EQ(steps, 1);
    Time::SetTimeScale(1);
    RunSeconds(0.3f);
    EXPECT_EQ(steps, 2);
}

TEST_F(HandlerTest, AThreadWaitShowsTheWorkersWritesAndGoesOnAfterAnError) {
    std::atomic<bool> release{false};
    int written = 0;
    int steps = 0;
    // The worker spins until release is set, so this routine is certain to be waiting still after
    // three frames, however threads are scheduled. The failing one may have finished by then, so
    // its count is not checked there.
    handler.StartCoroutineCustom(WaitingC(&steps, std::make_shared<WaitForThreadCoroutine>([&] {
        while (!release) std::this_thread::yield();
        written = 42;  // Plain memory: the wait's flag must publish it.
    })));
    int failed = 0;
    handler.StartCoroutineCustom(
        WaitingC(&failed, std::make_shared<WaitForThreadCoroutine>([] { throw std::runtime_error("no database"); })));
    runtime.RunFrames(3);
    EXPECT_EQ(steps, 1);
    release = true;
    // The workers need real time to finish, which the sleep gives them; the bound of 1000 turns
    // makes a stuck wait fail the test instead of hanging it.
    for (int i = 0; i < 1000 && (steps < 2 || failed < 2); ++i) {
        runtime.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(written, 42);
    EXPECT_EQ(failed, 2);
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ThreadHandler:no database", 0), 0u);
}

TEST_F(HandlerTest, AStoppableRoutineIsNotSteppedWhilePausedAndReportsHowItEnded) {
    int frames = 0;
    std::vector<bool> ends;
    CoroutineStoppable stoppable(CountFramesC(&frames));
    stoppable.onFinish += [&](bool manual) { ends.push_back(manual); };
    stoppable.Start();
    EXPECT_TRUE(stoppable.IsRunning());
    runtime.RunFrames(3);
    const int before = frames;
    stoppable.Pause();
    runtime.RunFrames(5);
    EXPECT_EQ(frames, before);
    stoppable.Continue();
    runtime.RunFrames(2);
    EXPECT_EQ(frames, before + 2);
    // Stop reports true to onFinish, while the routine below that runs out by itself reports
    // false, which gives ends its order.
    stoppable.Stop();
    runtime.RunFrames(2);
    EXPECT_EQ(frames, before + 2);
    EXPECT_FALSE(stoppable.IsRunning());

    int steps = 0;
    auto natural = std::make_shared<CoroutineStoppable>(WaitingC(&steps, std::make_shared<WaitForRealSeconds>(0.5f)));
    natural->onFinish += [&](bool manual) { ends.push_back(manual); };
    natural->Start();
    natural.reset();  // The routine on the handler carries on without its owner.
    RunSeconds(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(HandlerTest, RoutinesOnTheHandlerOutliveTheirStarterAndASceneLoad) {
    runtime.SetSceneSource([](std::string_view, Scene&) { return true; });
    auto screen = GameObject::Create("screen");
    int frames = 0;
    handler.StartRoutine(CountFramesC(&frames));
    runtime.DestroyImmediate(screen.Get());
    ASSERT_TRUE(runtime.LoadScene("Main"));
    // One count from the start plus three frames makes 4, so the destroyed screen and the scene
    // load neither added nor lost a step.
    runtime.RunFrames(3);
    EXPECT_EQ(frames, 4);
}

TEST_F(HandlerTest, ASequenceRunsItsRoutinesInTurnWithoutAFrameBetween) {
    int a = 0, b = 0;
    handler.Handle({WaitingC(&a, nullptr), WaitingC(&b, nullptr)});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // The null wait of the first routine ends in this frame, and the second takes its first step
    // in the same one.
    runtime.RunFrame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(ThreadsTakingNoTime, AThreadWaitEndsInTheFrameThatStartsItHoweverLongTheWorkTakes) {
    // Builds its own runtime because it needs threadsTakeNoTime. The 50 ms of work exceed the 1/30
    // s frame, yet the wait must be over within it.
    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30, .threadsTakeNoTime = true}};
    RegisterCoreTypes();
    ASSERT_TRUE(Time::ThreadsTakeNoTime());
    int steps = 0, written = 0;
    Handler::Instance().StartCoroutineCustom(WaitingC(&steps, std::make_shared<WaitForThreadCoroutine>([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = 42;
    })));
    runtime.RunFrame();
    EXPECT_EQ(steps, 2) << "the routine goes on in the first frame, as if the work had been instant";
    EXPECT_EQ(written, 42);
}
