/*
 * Checks when the throw recogniser begins, completes or fails a swipe by handing it made-up touch
 * lists one frame at a time. The fixture keeps the recogniser on an inactive object and drives it
 * through Move and Lift, each of which first runs a frame so that time passes between two samples.
 * A lifted finger is simply an empty touch list. The tests then read the state of the gesture.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/input/Input.h"
#include "gameplay/player/ThrowRecognizer.h"

using engine::GestureState;
using engine::SwipeDirection;
using engine::Touch;

namespace {

/// Feeds the recogniser one finger frame by frame, as the input phase does.
class Throw : public CoreTest {
protected:
    // Kept off the input phase, which would step it with the real (empty) screen.
    Throw() {
        engine::GameObject* object = engine::GameObject::Create("throw").Get();
        object->SetActive(false);
        throwing = object->AddComponent<ThrowRecognizer>();
    }

    /// One frame with the finger at `at`, having come from `from` since the last frame.
    void Move(engine::Vec2 from, engine::Vec2 at) {
        runtime.RunFrames(1);
        Touch finger;
        finger.position = at;
        // The start stays put for the whole gesture while the delta covers one frame, so each Move
        // must take up where the one before it ended.
        finger.startPosition = start;
        finger.deltaPosition = at - from;
        finger.phase = engine::TouchPhase::Moved;
        throwing->Step({finger});
    }
    void Lift() {
        runtime.RunFrames(1);
        throwing->Step({});
    }
    GestureState State() const { return throwing->GetGesture()->state; }

    engine::Vec2 start{400, 100};
    ThrowRecognizer* throwing = nullptr;
};

}  // namespace

TEST_F(Throw, AFastFlickUpBeginsOnItsSecondSampleAndIsRecognisedOnLifting) {
    Move(start, start + engine::Vec2(0, 30));
    EXPECT_EQ(State(), GestureState::Ready);  // The first frame is only a sample.
    Move(start + engine::Vec2(0, 30), start + engine::Vec2(0, 90));
    EXPECT_EQ(State(), GestureState::InProgress);
    // The finger ends 10 to the right and 200 up of its start; that much sideways drift still
    // counts as Up.
    Move(start + engine::Vec2(0, 90), start + engine::Vec2(10, 200));
    Lift();
    EXPECT_EQ(State(), GestureState::Recognized);
    EXPECT_EQ(throwing->GetGesture()->direction, SwipeDirection::Up);
    // Recognition puts the stored position back to its default, so the next gesture starts from a
    // fresh sample.
    EXPECT_EQ(throwing->lastPosition, ThrowRecognizer::sDefaultPosition);
}

TEST_F(Throw, AFlickDownOrSidewaysNeverBegins) {
    for (engine::Vec2 step : {engine::Vec2(0, -60), engine::Vec2(60, 0)}) {
        throwing->lastPosition = ThrowRecognizer::sDefaultPosition;  // Each from a fresh sample.
        Move(start, start + step);
        Move(start + step, start + step * 2.0f);
        EXPECT_EQ(State(), GestureState::Ready);
    }
}

TEST_F(Throw, MoreFingersThanNeededFailIt) {
    Move(start, start + engine::Vec2(0, 30));
    Move(start + engine::Vec2(0, 30), start + engine::Vec2(0, 90));
    ASSERT_EQ(State(), GestureState::InProgress);
    runtime.RunFrames(1);
    Touch one, two;
    one.position = two.position = start;
    throwing->Step({one, two});
    EXPECT_EQ(State(), GestureState::Failed);
}

TEST_F(Throw, AThrowBeyondItsLongestFailsAtOnce) {
    throwing->MaxDistance = 300;
    Move(start, start + engine::Vec2(0, 30));
    Move(start + engine::Vec2(0, 30), start + engine::Vec2(0, 90));
    // The finger is now 420 above its start, past the limit of 300, and the gesture fails while it
    // is still down.
    Move(start + engine::Vec2(0, 90), start + engine::Vec2(0, 420));
    EXPECT_EQ(State(), GestureState::Failed);
}

TEST_F(Throw, ValidDirectionsNeedAFlag) {
    EXPECT_FALSE(throwing->IsValidDirection(SwipeDirection::None));
    EXPECT_TRUE(throwing->IsValidDirection(SwipeDirection::Up));
    throwing->ValidDirections = SwipeDirection::Down;
    EXPECT_FALSE(throwing->IsValidDirection(SwipeDirection::Up));
}
