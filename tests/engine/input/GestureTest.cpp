/*
 * Plays made-up fingers, mouse moves and wheel turns frame by frame and checks what the gesture
 * recognizers send out. Events posted to Input take effect when a frame runs; a recognizer on the
 * "hud" object then follows the touches and sends its gesture as a message, by method name, to its
 * own object and its listeners. GestureLog sits on those objects and records what arrives. The
 * fixture's screen size and density decide the expected numbers, because pinches are measured
 * against the diagonal and swipes in density-adjusted pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/input/PinchRecognizer.h"
#include "engine/input/SwipeRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

namespace {

/// Writes down the gestures it hears of.
class GestureLog : public Script {
public:
    // Messages find their method by these strings, so each has to equal the message name of the
    // recognizer it listens to; "OnStroke" is what StrokeRecognizer returns below.
    static void Reflect(TypeBuilder<GestureLog>& type) {
        type.Base<Script>();
        type.Method("OnPinch", &GestureLog::OnPinch);
        type.Method("OnSwipe", &GestureLog::OnSwipe);
        type.Method("OnStroke", &GestureLog::OnStroke);
    }
    // Adds one entry to each of three lists, so the same index in them means the same message. A
    // test that clears just one of the lists can no longer match them by index.
    void OnPinch(const std::shared_ptr<PinchGesture>& g) {
        pinches.push_back(g->delta);
        pinchFingers.push_back(g->fingers.size());
        pinchAt.push_back(g->position);
    }
    void OnSwipe(const std::shared_ptr<SwipeGesture>& g) { swipes.push_back(g->direction); }
    // The base class of the gesture is enough for a listener that wants no more.
    void OnStroke(const std::shared_ptr<Gesture>& g) { strokes.push_back(g->position); }

    std::vector<float> pinches;
    std::vector<std::size_t> pinchFingers;
    std::vector<Vec2> pinchAt;
    std::vector<SwipeDirection> swipes;
    std::vector<Vec2> strokes;
};

/// A recogniser as the game writes its own: it begins on the second frame of movement and is recognised
/// when the finger lifts. It notes the order in which its hooks run.
class StrokeGesture : public Gesture {};
class StrokeRecognizer final : public DiscreteGestureRecognizer<StrokeGesture> {
public:
    std::vector<std::string> calls;
    std::string GetDefaultEventMessageName() const override { return "OnStroke"; }

protected:
    bool CanBegin(StrokeGesture& g, const std::vector<Touch>& touches) override {
        calls.emplace_back("can begin");
        // The base class is asked first, and a frame it turns down is not counted because && stops
        // there. The first frame it accepts makes the count 1 and is refused; the second makes it
        // 2 and lets the gesture begin.
        return DiscreteGestureRecognizer::CanBegin(g, touches) && ++movingFrames >= 2;
    }
    void OnBegin(StrokeGesture& g, const std::vector<Touch>& touches) override {
        calls.emplace_back("begin");
        DiscreteGestureRecognizer::OnBegin(g, touches);
    }
    GestureState OnRecognize(StrokeGesture& g, const std::vector<Touch>& touches) override {
        calls.push_back("recognize " + std::to_string(touches.size()));
        // With no finger left there is nothing to average, so the position of the last frame with
        // a finger is kept and goes out with the message.
        if (!touches.empty()) g.position = AveragePosition(touches);
        return touches.empty() ? GestureState::Recognized : GestureState::InProgress;
    }

private:
    int movingFrames = 0;
};

class Gestures : public InputTest {
protected:
    Gestures() {
        RegisterType<GestureLog>("GestureLog");
        // The diagonal is sqrt(1600² + 1200²) = 2000 pixels, which the pinch tests divide by; 320
        // dots an inch is what the swipe tests count on.
        Input::Post(ScreenEvent{1600, 1200, 320});
        object = GameObject::Create("hud");
        log = object->AddComponent<GestureLog>();
    }

    /// Moves one finger in equal steps, one a frame, and lifts it.
    void Stroke(long long finger, Vec2 from, Vec2 to, int frames) {
        Finger(finger, TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // Counting from 1 makes the last step land exactly on the target: from 0 to 30 in 3
            // frames gives 10, 20 and 30.
            Finger(finger, TouchPhase::Moved, from + (to - from) * (float(i) / float(frames)));
            Frame();
        }
        Finger(finger, TouchPhase::Ended, to);
        Frame();
        // A lifted finger is still listed in the frame that ends it. This second frame shows the
        // recognizer an empty list, and leaves none behind for the next stroke.
        Frame();
    }

    Ref<GameObject> object;
    // Points into the component that `object` owns, so it is valid as long as that object lives.
    GestureLog* log = nullptr;
};

}  // namespace

TEST_F(Gestures, ARecognizerOfTheGamesOwnHasItsHooksCalledInOrderAndItsMessageHeard) {
    auto* recognizer = object->AddComponent<StrokeRecognizer>();
    auto other = GameObject::Create("listener");
    auto* otherLog = other->AddComponent<GestureLog>();
    // Listeners hear the message in addition to the recognizer's own object.
    recognizer->listeners.push_back(other);

    Stroke(1, {0, 0}, {30, 30}, 3);
    // Two questions, the second answered yes, then the beginning, then one OnRecognize a frame
    // with the number of fingers: 1, 1 and at last 0, which makes the stroke recognised.
    EXPECT_EQ(recognizer->calls, (std::vector<std::string>{"can begin", "can begin", "begin", "recognize 1",
                                                           "recognize 1", "recognize 0"}));
    EXPECT_EQ(log->strokes, std::vector<Vec2>{Vec2(30, 30)});
    EXPECT_EQ(otherLog->strokes, std::vector<Vec2>{Vec2(30, 30)});

    // Switched off in the middle of a stroke, it gives that stroke up.
    Finger(1, TouchPhase::Began, {0, 0});
    Frame();
    for (int i = 1; i <= 3; ++i) {
        Finger(1, TouchPhase::Moved, {10.0f * float(i), 0});
        Frame();
    }
    // Switched back on within the same frame, so it is the switching off itself that has to drop
    // the stroke. The lift that follows must not complete it, and the count stays at 1.
    recognizer->SetEnabled(false);
    recognizer->SetEnabled(true);
    Finger(1, TouchPhase::Ended, {30, 0});
    Frame();
    EXPECT_EQ(log->strokes.size(), 1u);
    Stroke(1, {0, 0}, {0, 50}, 3);
    EXPECT_EQ(log->strokes.back(), Vec2(0, 50)) << "the next stroke is heard";

    recognizer->sendMessageToSelf = false;
    recognizer->eventMessageName = "OnNothing";
    // The hud is silent because it no longer gets messages, the listener because it has no method
    // "OnNothing"; both keep the 2 strokes they had.
    Stroke(1, {0, 0}, {30, 30}, 3);
    EXPECT_EQ(log->strokes.size(), 2u);
    EXPECT_EQ(otherLog->strokes.size(), 2u) << "a renamed message reaches no method of the old name";
}

TEST_F(Gestures, APinchReportsEachChangeOfTheGapAsAShareOfTheDiagonal) {
    object->AddComponent<PinchRecognizer>();
    Finger(1, TouchPhase::Began, {700, 600});
    Finger(2, TouchPhase::Began, {900, 600});
    Frame();
    for (int step = 1; step <= 5; ++step) {
        // The fingers start 200 pixels apart and each step moves both outward by 20, so the gap
        // goes 240, 280 and on to 400. A step is worth 40 / 2000 = 0.02.
        Finger(1, TouchPhase::Moved, {700.0f - 20 * float(step), 600});
        Finger(2, TouchPhase::Moved, {900.0f + 20 * float(step), 600});
        Frame();
    }
    Frame();  // Holding still sends nothing.
    Finger(2, TouchPhase::Ended, {1000, 600});
    Frame();
    // The first step begins the pinch; the other four each spread the fingers by 40 of 2,000 pixels, and the
    // lift ends it.
    ASSERT_EQ(log->pinches.size(), 5u);
    EXPECT_EQ(log->pinchFingers.front(), 2u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(log->pinches[std::size_t(i)], 0.02f, 1e-5f);
    // A delta of zero tells the listener that the pinch is over.
    EXPECT_EQ(log->pinches.back(), 0);

    // Two fingers dragged the same way are no pinch.
    log->pinches.clear();
    // Finger 1 is still down from the first pinch. It is lifted, and two frames are run, so that
    // just the new pair is on the screen.
    Finger(1, TouchPhase::Ended, {600, 600});
    Frame();
    Frame();
    Finger(3, TouchPhase::Began, {100, 100});
    Finger(4, TouchPhase::Began, {300, 100});
    Frame();
    for (int step = 1; step <= 5; ++step) {
        Finger(3, TouchPhase::Moved, {100, 100.0f + 30 * float(step)});
        // The gap grows from 200 to 203 at the first step and then stays, as with fingers that are
        // not quite steady; that little must not begin a pinch.
        Finger(4, TouchPhase::Moved, {303, 100.0f + 30 * float(step)});
        Frame();
    }
    EXPECT_TRUE(log->pinches.empty());
}

TEST_F(Gestures, EachTurnOfTheMouseWheelIsAPinchAtTheMouse) {
    auto* recognizer = object->AddComponent<PinchRecognizer>();
    Input::Post(MouseMoveEvent{{640, 360}});
    Input::Post(MouseWheelEvent{2});
    Frame();
    Input::Post(MouseWheelEvent{-1});
    Frame();
    // A frame without a wheel turn adds no message, so the count below stays at two.
    Frame();
    ASSERT_EQ(log->pinches.size(), 2u);
    // The delta is the turn times wheelDelta: 2 gives 0.1 and -1 gives -0.05, so the default is
    // 0.05 a notch.
    EXPECT_FLOAT_EQ(log->pinches[0], 0.1f);
    EXPECT_FLOAT_EQ(log->pinches[1], -0.05f);
    // The mouse counts as a single finger, by which a listener can tell the wheel from a real
    // pinch.
    EXPECT_EQ(log->pinchFingers, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(log->pinchAt[1], Vec2(640, 360));
    const auto& g = *recognizer->GetGesture();
    EXPECT_EQ(g.state, GestureState::Ready) << "the wheel leaves the fingers' pinch alone";

    // A factor of zero switches the wheel off: no message at all, not one with a delta of zero.
    recognizer->wheelDelta = 0;
    Input::Post(MouseWheelEvent{1});
    Frame();
    EXPECT_EQ(log->pinches.size(), 2u);
}

TEST_F(Gestures, ASwipeIsAQuickLongStrokeInAnAcceptedDirection) {
    // The screen has 320 dots an inch, so a pixel counts as half a reference pixel.
    struct Case {
        const char* what;
        Vec2 move;
        int frames;
        SwipeDirection valid;
        std::vector<SwipeDirection> heard;
    };
    // The short stroke of 90 pixels counts as 45. The slow one covers the same 300 pixels as the
    // first, but in 60 frames, which is 2 seconds at 30 a second, against a tenth of a second for
    // 3 frames.
    const Case cases[] = {
        {"quick, up", {0, 300}, 3, SwipeDirection::All, {SwipeDirection::Up}},
        {"quick, down and right", {200, -210}, 3, SwipeDirection::All, {SwipeDirection::LowerRightDiagonal}},
        {"quick, left", {-300, 20}, 3, SwipeDirection::All, {SwipeDirection::Left}},
        {"too short once adjusted", {0, 90}, 2, SwipeDirection::All, {}},
        {"too slow", {0, 300}, 60, SwipeDirection::All, {}},
        {"not an accepted direction", {0, 300}, 3, SwipeDirection::Horizontal, {}},
    };
    // One recognizer serves every case, so a stroke that is turned down must also leave it ready
    // for the next.
    auto* recognizer = object->AddComponent<SwipeRecognizer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recognizer->validDirections = c.valid;
        log->swipes.clear();
        Stroke(7, {800, 600}, Vec2(800, 600) + c.move, c.frames);
        EXPECT_EQ(log->swipes, c.heard);
    }
}

TEST_F(Gestures, DirectionsAnglesAndDistancesForRecognizers) {
    struct Case {
        Vec2 v;
        SwipeDirection direction;
    };
    // Eight directions share the circle, 45 degrees each, so Right ends at 22.5 degrees: (1, 0.4)
    // lies at 21.8 and is still Right, (1, 0.5) at 26.6 is already diagonal. (-3, -0.1) lies just
    // past the half turn, where an angle jumps from pi to -pi, and must still be Left. A zero
    // vector has no direction.
    const Case cases[] = {
        {{1, 0}, SwipeDirection::Right},
        {{1, 0.4f}, SwipeDirection::Right},
        {{1, 0.5f}, SwipeDirection::UpperRightDiagonal},
        {{0, 2}, SwipeDirection::Up},
        {{-1, 1}, SwipeDirection::UpperLeftDiagonal},
        {{-3, -0.1f}, SwipeDirection::Left},
        {{-1, -1}, SwipeDirection::LowerLeftDiagonal},
        {{0.1f, -5}, SwipeDirection::Down},
        {{1, -1}, SwipeDirection::LowerRightDiagonal},
        {{0, 0}, SwipeDirection::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GestureRecognizer::SwipeDirectionOf(c.v), c.direction) << c.v.x << ", " << c.v.y;
    }
    // The angle runs from the first vector to the second, positive when that turns
    // counter-clockwise with y pointing up.
    EXPECT_NEAR(GestureRecognizer::SignedAngle({1, 0}, {0, 1}), kPi / 2, 1e-5f);
    EXPECT_NEAR(GestureRecognizer::SignedAngle({0, 1}, {1, 0}), -kPi / 2, 1e-5f);
    EXPECT_TRUE(HasAll(SwipeDirection::All, SwipeDirection::UpperDiagonals));
    // The first argument has to contain the whole second one; Vertical holds up and down but no
    // diagonal.
    EXPECT_FALSE(HasAll(SwipeDirection::Vertical, SwipeDirection::UpperLeftDiagonal));

    EXPECT_FLOAT_EQ(GestureRecognizer::AdjustedPixels(100), 50);
    // A screen event takes effect at once, without a frame. With a density of 0 there is nothing
    // to scale by, so pixels count as they are.
    Input::Post(ScreenEvent{1600, 1200, 0});
    EXPECT_FLOAT_EQ(GestureRecognizer::AdjustedPixels(100), 100) << "a screen that does not know its density";
}

TEST_F(Gestures, RecognizersAreSetUpInTemplates) {
    // The listener is given as a path from the template's root, to a child that the text lists
    // after the component; the reader still has to resolve it to the object.
    const auto hud = ReadTemplate(Json::parse(R"({
        "components": {
            "SwipeRecognizer": { "minDistance": 80, "listeners": ["/pad"] },
            "PinchRecognizer": { "eventMessageName": "OnZoom", "wheelDelta": 0.1 }
        },
        "children": [ { "name": "pad" } ]
    })"),
                                  "hud");
    const auto* swipe = hud->GetComponent<SwipeRecognizer>();
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->minDistance, 80);
    ASSERT_EQ(swipe->listeners.size(), 1u);
    EXPECT_EQ(swipe->listeners[0]->GetName(), "pad");
    const auto* pinch = hud->GetComponent<PinchRecognizer>();
    ASSERT_NE(pinch, nullptr);
    EXPECT_EQ(pinch->EventMessageName(), "OnZoom");
    // Two fingers are required even though the wheel reports a pinch with one.
    EXPECT_EQ(pinch->RequiredFingerCount(), 2);
}
