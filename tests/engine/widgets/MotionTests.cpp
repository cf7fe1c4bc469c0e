/*
 * Checks movement over time: scroll physics by itself, a scroll view driven by pointer calls, and
 * tweeners. Apart from the pure physics and easing checks, the tests change a component and let
 * the fixture's runtime step whole frames, so the expected values follow from frame counts at 30 a
 * second. Two tests set the global time scale to zero and put it back to 1 before they end.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

TEST(ScrollPhysicsTest, AGlideDiesAwayAndASpringArrives) {
    Vec2 velocity(0, 1000);
    float travelled = 0;
    // Dampen both lowers the velocity it is given and returns the distance covered in that step,
    // so the sum is the whole glide.
    for (int frame = 0; frame < 120; ++frame) travelled += ScrollPhysics::Dampen(velocity, 9, 1.0f / 60).y;
    EXPECT_NEAR(travelled, 1000.0f / 9, 0.5f);  // The whole glide, however it is stepped.
    EXPECT_LT(velocity.y, 1);

    Vec2 coarse(0, 1000);
    float coarseTravelled = 0;
    // Thirty steps of 1/15 s cover the same two seconds as 120 of 1/60 s, so a slow frame rate
    // must not change how far a fling goes.
    for (int frame = 0; frame < 30; ++frame) coarseTravelled += ScrollPhysics::Dampen(coarse, 9, 1.0f / 15).y;
    EXPECT_NEAR(coarseTravelled, travelled, 0.5f);

    Vec2 p(0, 0);
    // An exponential approach at rate 13 leaves about 100 * e^-13, or 0.0002, after one second,
    // well inside the tolerance.
    for (int frame = 0; frame < 60; ++frame) p = ScrollPhysics::Spring(p, {0, 100}, 13, 1.0f / 60);
    EXPECT_NEAR(p.y, 100, 0.01f);
}

// A view 100 tall over 400 of content, which gives ContentY a resting range from 0 at the first
// row to 300 at the last.
class ScrollTest : public WidgetTest {
protected:
    ScrollTest() {
        auto* panel = Add<Panel>("list");
        panel->clipping = PanelClipping::Clip;
        panel->clipSize = {200, 100};
        view = panel->GetGameObject()->AddComponent<ScrollView>();
        view->GetGameObject()->AddComponent<WidgetContainer>()->SetSize({200, 100});
        view->GetGameObject()->AddComponent<WidgetCollider>();
        content = GameObject::Create("content");
        content->GetTransform()->SetParent(view->GetTransform(), false);
        // Ten rows of 40 from the view's top edge down.
        for (int i = 0; i < 10; ++i) {
            auto* row = Add<Sprite>("row" + std::to_string(i), content.TryGet());
            row->SetSize({200, 40});
            // Row 0 is centred at 30 and so reaches up to 50, the view's top edge. Row 9 is
            // centred at -330 and ends at -350, so the content must rise 300 to bring that to the
            // view's bottom at -50.
            row->GetTransform()->SetLocalPosition({0, 50 - 20 - 40.0f * float(i), 0});
        }
    }
    float ContentY() const { return content->GetTransform()->GetLocalPosition().y; }

    ScrollView* view = nullptr;
    Ref<GameObject> content;
};

TEST_F(ScrollTest, AFlingGlidesOnAfterReleaseAndTheSpringKeepsContentInside) {
    runtime.RunFrame();
    EXPECT_NEAR(glm::length(view->ConstrainOffset()), 0, 1e-3f);
    view->OnPointerPress(true);
    for (int i = 0; i < 3; ++i) {
        // Inside the range the content follows the pointer one to one: three drags of 20 give 60.
        view->OnPointerDrag({0, 20});
        runtime.RunFrame();
    }
    EXPECT_NEAR(ContentY(), 60, 1e-3f);
    view->OnPointerPress(false);
    runtime.RunFrames(60);
    EXPECT_GT(ContentY(), 90) << "it glides on after the finger lifts";
    EXPECT_LE(ContentY(), 300.5f) << "and stops at the last row";

    // Pulled past the top, it follows at half speed and springs back once released.
    view->OnPointerPress(true);
    const float before = ContentY();
    // The content can't rest above 300, so a pull of 2000 passes the top wherever the glide
    // stopped. The position is read without a frame in between, so the drag must move the content
    // at once.
    view->OnPointerDrag({0, -2000});
    const float pulled = ContentY();
    EXPECT_LT(pulled, before);
    view->OnPointerPress(false);
    runtime.RunFrames(90);
    EXPECT_NEAR(ContentY(), 0, 0.6f);
}

TEST_F(ScrollTest, SpringToGlidesToATargetAndTellsWhenItArrives) {
    int finished = 0;
    view->onSpringFinished.Add([&] { ++finished; });
    view->SpringTo({0, 120});
    runtime.RunFrames(5);
    EXPECT_GT(ContentY(), 20);
    EXPECT_LT(ContentY(), 120);
    runtime.RunFrames(60);
    // The spring has to land on its target, not just come near it, before it reports the end once.
    EXPECT_FLOAT_EQ(ContentY(), 120);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(view->IsSpringing());
}

TEST_F(ScrollTest, TheWheelScrollsEvenWhenTheGameIsPaused) {
    // The scale is shared by the whole process. The checks below are EXPECTs, which let the test
    // run on after a failure, so the reset at the end is still reached.
    Time::SetTimeScale(0);
    view->OnPointerScroll(-2);
    runtime.RunFrames(30);
    EXPECT_GT(ContentY(), 10);
    Time::SetTimeScale(1);
}

TEST_F(WidgetTest, TweenersPlayOnceLoopAndPingPongAndReadAsRunningWhileEnabled) {
    // Loop after 45 frames is 0.5 s into its second pass, at 50. PingPong after 54 frames is 0.8 s
    // into its way back, at 100 - 80 = 20, where a loop would read 80. With a delay of 0.5 s, 30
    // frames leave half a second of play.
    const struct {
        TweenStyle style;
        float delay;
        int frames;       // At 30 a second, for a tween of one second.
        float expectedX;  // From 0 to 100.
        bool stillEnabled;
    } cases[] = {
        {TweenStyle::Once, 0, 15, 50, true},     {TweenStyle::Once, 0, 45, 100, false},
        {TweenStyle::Once, 0.5f, 30, 50, true},  {TweenStyle::Loop, 0, 45, 50, true},
        {TweenStyle::PingPong, 0, 45, 50, true}, {TweenStyle::PingPong, 0, 54, 20, true},
    };
    for (const auto& c : cases) {
        auto* tween = Add<TweenPosition>("tween");
        tween->style = c.style;
        tween->delay = c.delay;
        tween->duration = 1;
        tween->to = {100, 0, 0};
        tween->ResetToBeginning();
        runtime.RunFrames(c.frames + 1);  // The frame that enables it starts the clock.
        // One frame moves x by 100 / 30 = 3.33, so the tolerance forgives a single frame of
        // offset.
        EXPECT_NEAR(tween->GetTransform()->GetLocalPosition().x, c.expectedX, 3.5f)
            << int(c.style) << " delay " << c.delay << " after " << c.frames;
        EXPECT_EQ(tween->IsEnabled(), c.stillEnabled) << int(c.style) << " after " << c.frames;
        // Stops this case's tween from running on beside the next one.
        tween->GetGameObject()->SetActive(false);
    }
}

TEST_F(WidgetTest, TweenersInRealTimeRunAtTimeScaleZeroAndReverseOnRequest) {
    Time::SetTimeScale(0);
    auto* real = Add<TweenScale>("real");
    real->to = {2, 2, 2};
    real->duration = 0.5f;
    auto* game = Add<TweenScale>("game");
    game->to = {2, 2, 2};
    game->ignoreTimeScale = false;
    int finished = 0;
    real->onFinished.Add([&] { ++finished; });
    // Twenty frames are 0.67 s, enough for the half-second tween. It was not told to ignore the
    // time scale, so this also checks that doing so is the default.
    runtime.RunFrames(20);
    EXPECT_FLOAT_EQ(real->GetTransform()->GetLocalScale().x, 2);
    EXPECT_FALSE(real->IsEnabled());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(game->GetTransform()->GetLocalScale().x, 1);
    EXPECT_TRUE(game->IsEnabled());
    Time::SetTimeScale(1);

    // Played in reverse from its end it comes back to its start, on a 3D object as well as a widget.
    real->PlayReverse();
    runtime.RunFrames(20);
    EXPECT_FLOAT_EQ(real->GetTransform()->GetLocalScale().x, 1);
    EXPECT_EQ(finished, 2);
}

TEST_F(WidgetTest, EasingShapesTheFactorButKeepsBothEnds) {
    auto* tween = Add<TweenAlpha>("alpha");
    for (TweenMethod m : {TweenMethod::Linear, TweenMethod::EaseIn, TweenMethod::EaseOut, TweenMethod::EaseInOut,
                          TweenMethod::BounceIn, TweenMethod::BounceOut}) {
        tween->method = m;
        EXPECT_NEAR(tween->Ease(0), 0, 1e-4f) << int(m);
        EXPECT_NEAR(tween->Ease(1), 1, 1e-4f) << int(m);
    }
    tween->method = TweenMethod::EaseIn;
    EXPECT_LT(tween->Ease(0.5f), 0.5f);
    tween->method = TweenMethod::EaseOut;
    EXPECT_GT(tween->Ease(0.5f), 0.5f);
    tween->method = TweenMethod::Linear;
    tween->animationCurve = {{0, 0}, {0.5f, 1}, {1, 1}};
    // A quarter of the way lies midway between the keys (0, 0) and (0.5, 1), giving 0.5; the
    // linear method alone would give 0.25.
    EXPECT_FLOAT_EQ(tween->Ease(0.25f), 0.5f);
}
