/*
 * Checks the facade singleton from its callers' side: typed calls go in, and what comes back or
 * reaches a listener is compared. Timer and UI calls travel through the router to a provider
 * registered under a name, so the tests register the real TimeProvider or a fake UI provider
 * first, or leave it out to see the empty answers. Event and scene calls need no provider
 * registered by the test. Listeners write into a local list whose order is then compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/handler/Handler.h"
#include "engine/scene/Time.h"
#include "framework/FrameworkFixture.h"
#include "framework/PellamVantor.h"
#include "framework/events/GameEvents.h"
#include "framework/scenes/SceneParams.h"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

enum class Operator { Play, Stop };

/// Stands in for the UI manager's provider: notes what its keys receive.
class FakeUi : public AbsProvider {
public:
    // Member initializers run before the constructor body, so next already exists when it is
    // registered here. The call resolves to this class's own override.
    FakeUi() { RegisterActions(); }
    void RegisterActions() override { RegisterAction("ACTION_UI_NEXT", next); }

    class Next : public IAction_Void_0 {
    public:
        // Keeps the arguments of the latest call only; a second UINext overwrites the first.
        void Act(const Args& data) override { received = data; }
        Args received;
    };
    std::shared_ptr<Next> next = std::make_shared<Next>();
};

class LoadingState {};

class Facade : public FrameworkTest {
protected:
    // The reference below is bound before this body runs, so the facade is asked for before the
    // handler.
    Facade() { Handler::Instance(); }
    PellamVantor& vantor = PellamVantor::Instance();
};

}  // namespace

TEST_F(Facade, KeysOfProvidersNotYetRegisteredWarnAndAnswerNone) {
    EXPECT_TRUE(vantor.UICurrent().IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Action Found:ACTION_UI_CURRENT"), 1);
    EXPECT_FALSE(vantor.GetBgTimer("TIMER_ENERGY"));
    EXPECT_EQ(vantor.GetTimer("Game"), nullptr);
    EXPECT_FALSE(vantor.SceneIsLoading());

    vantor.Router().RegisterProvider(TimeProvider::PROVIDER_TIME, &TimeProvider::Instance());
    // A registered provider is not enough: the key is answered now, but this timer is unknown
    // until it is added on the next line.
    EXPECT_FALSE(vantor.GetBgTimer("TIMER_ENERGY"));
    TimeProvider::Instance().AddOrUpdateBgTimer("TIMER_ENERGY", 0, 10, 0, "");
    EXPECT_EQ(vantor.GetBgTimer("TIMER_ENERGY")->key, "TIMER_ENERGY");
    EXPECT_EQ(vantor.GetTimer("Game")->targetTime, 15);
    vantor.SetTimeScale(0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // The literal 0.5 is a double. A routed argument is cast to its exact type without conversion,
    // so this throws where SetTimeScale(0.5f) worked.
    EXPECT_THROW(vantor.Router().Route(TimeProvider::ACTION_TIMER_SET_TIMESCALE, {0.5}), engine::BadValueCast);
}

TEST_F(Facade, ATimeProviderThatGoesLeavesTheRouter) {
    IRouter& router = vantor.Router();
    router.RegisterProvider(TimeProvider::PROVIDER_TIME, &TimeProvider::Instance());
    // The provider is a component, so destroying its object ends it. The router then throws for
    // the name, while the facade turns the same absence into a null timer. Instance() must be
    // asked again afterwards, as the old component is gone.
    runtime.DestroyImmediate(TimeProvider::Instance().GetGameObject());
    EXPECT_THROW(router.GetProvider(TimeProvider::PROVIDER_TIME), ArgumentError);
    EXPECT_EQ(vantor.GetTimer("Game"), nullptr);

    // The next game's provider takes its place.
    router.RegisterProvider(TimeProvider::PROVIDER_TIME, &TimeProvider::Instance());
    EXPECT_EQ(vantor.GetTimer("Game")->targetTime, 15);
}

TEST_F(Facade, ScreensAreNamedByTheirClassAndMissingMessagesTravelAsNone) {
    FakeUi ui;
    vantor.Router().RegisterProvider("PROVIDER_UI", &ui);
    // No message is given, yet two arguments arrive: the class name without its namespace, and an
    // empty value that holds the second place.
    vantor.UINext<LoadingState>();
    ASSERT_EQ(ui.next->received.size(), 2u);
    EXPECT_EQ(ui.next->received[0].As<std::string>(), "LoadingState");
    EXPECT_TRUE(ui.next->received[1].IsEmpty());
    const Args messages{7};
    vantor.UINext<LoadingState>(&messages);
    // The message list travels as one nested value in the second place and is not spread over
    // further arguments.
    EXPECT_EQ(ui.next->received[1].As<Args>(), messages);
}

TEST_F(Facade, EventsReachTheListenersOfTheirExactType) {
    std::vector<std::string> heard;
    // The actions are kept in variables so that the same ones can be unregistered at the end. They
    // hold references to heard, a local, and must not stay registered after it is gone.
    const IBus::Action<Operator> onOperator = [&](const Operator& o) {
        heard.emplace_back(o == Operator::Stop ? "stop" : "play");
    };
    const IBus::Action<AbsRoduzaEvent> onAny = [&](const AbsRoduzaEvent&) { heard.emplace_back("any"); };
    const IBus::Action<HeadShotEvent> onHeadShot = [&](const HeadShotEvent&) { heard.emplace_back("head shot"); };
    vantor.EventRegister(onOperator);
    vantor.EventRegister(onAny);
    vantor.EventRegister(onHeadShot);
    vantor.EventPost(Operator::Stop);
    vantor.EventPost(HeadShotEvent());
    // The listener for AbsRoduzaEvent stays silent when a HeadShotEvent is posted, since only the
    // exact type counts.
    EXPECT_THAT(heard, ElementsAre("stop", "head shot"));
    vantor.EventUnregister(onOperator);
    vantor.EventUnregister(onAny);
    vantor.EventUnregister(onHeadShot);
    vantor.EventPost(Operator::Play);
    EXPECT_THAT(heard, ElementsAre("stop", "head shot"));
}

TEST_F(Facade, ALoadIsRelayedToEveryListenerAndItsParameterKept) {
    std::vector<std::string> heard;
    const ISceneManager::OnStart late = [&] { heard.emplace_back("late start"); };
    const ISceneManager::OnStart start = [&] {
        heard.emplace_back("start");
        // Registers while the start is being relayed. The late listener is still called for this
        // same load.
        vantor.SceneRegister(late, nullptr, nullptr);
    };
    const ISceneManager::OnFinish finish = [&] { heard.push_back("finish " + vantor.SceneGetTarget()); };
    int progress = 0;
    vantor.SceneRegister(start, nullptr, finish);
    // The same start and finish are registered a second time, but each is heard once below; only
    // the progress listener is new.
    vantor.SceneRegister(start, [&](float) { ++progress; }, finish);

    auto param = std::make_shared<PlayingSceneParam>();
    vantor.SceneLoadAsync("Playing", "", param);
    // The parameter is kept under the scene's name from the request on, before the load has
    // finished.
    EXPECT_EQ(vantor.SceneGetSceneParam<PlayingSceneParam>("Playing"), param);
    EXPECT_TRUE(vantor.SceneIsLoading());
    runtime.RunFrames(6);
    EXPECT_THAT(heard, ElementsAre("start", "late start", "finish Playing"));
    EXPECT_GE(progress, 1);
    EXPECT_FALSE(vantor.SceneIsLoading());

    // Asking for the wrong parameter type throws rather than answering null, so null can only mean
    // that none was given.
    EXPECT_THROW(vantor.SceneGetSceneParam<MainSceneParam>("Playing"), InvalidCastError);
    // A load without a parameter replaces the kept one, so the earlier object is not handed out
    // again.
    vantor.SceneLoadAsync("Playing", "", nullptr);
    EXPECT_EQ(vantor.SceneGetSceneParam<PlayingSceneParam>("Playing"), nullptr);
}

TEST(SceneParams, TheDefaultsAreFreshForTheGamesScenesAndNoneElsewhere) {
    const auto first = std::dynamic_pointer_cast<MainSceneParam>(GameSceneParam::GetSceneParamDebug("Main"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nextState, MainSceneParam::STATE_MAIN);
    // Changing the first object must not show in the second: each call builds its own defaults.
    first->nextState = MainSceneParam::STATE_VIP;
    const auto second = std::dynamic_pointer_cast<MainSceneParam>(GameSceneParam::GetSceneParamDebug("Main"));
    EXPECT_EQ(second->nextState, MainSceneParam::STATE_MAIN);
    EXPECT_NE(std::dynamic_pointer_cast<PlayingSceneParam>(GameSceneParam::GetSceneParamDebug("Playing")), nullptr);
    EXPECT_EQ(GameSceneParam::GetSceneParamDebug("Loading"), nullptr);
}
