/*
 * Judges a flick from two successive samples of the average touch position and then follows it
 * until fingers lift. CanBegin keeps the last sample in lastPosition and lastTime, and lets the
 * gesture start when the step between samples is fast enough and points upward. OnBegin clears the
 * gesture's figures, and OnRecognize refreshes them on each call until the finger count changes,
 * which either fails the gesture or settles its direction.
 */
#include "gameplay/player/ThrowRecognizer.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

using engine::SwipeDirection;

namespace {

constexpr float kMinMoved = 0.5f;
constexpr float kSameDirection = 0.35f;
constexpr float kDeviationFrom = 50;
constexpr int kDeviationAfterSteps = 2;

}  // namespace

// None is refused on its own, whatever the mask holds.
bool ThrowRecognizer::IsValidDirection(SwipeDirection dir) const {
    return dir != SwipeDirection::None && engine::HasAll(ValidDirections, dir);
}

bool ThrowRecognizer::CanBegin(ThrowGesture& gesture, const std::vector<engine::Touch>& touches) {
    if (!DiscreteGestureRecognizer::CanBegin(gesture, touches) || AverageDistanceFromStart(touches) < kMinMoved ||
        !AllMoving(touches) || !MovingInSameDirection(touches, kSameDirection)) {
        return false;
    }
    const float now = engine::Time::Now();
    const engine::Vec2 p = AveragePosition(touches);
    // The marker is matched within 0.01 rather than by exact float equality.
    if (glm::length(lastPosition - sDefaultPosition) <= 0.01f) {
        // The first sample only: the speed needs two.
        lastPosition = p;
        lastTime = now;
        return false;
    }
    const float d = AdjustedPixels(glm::length(p - lastPosition));
    const SwipeDirection dir = SwipeDirectionOf(p - lastPosition);
    // A screen that reports no density gets the reference one, so the division below has a
    // positive divisor.
    const float reported = engine::Screen::Dpi();
    const float dpi = reported > 0 ? reported : kReferenceDpi;
    const float elapsed = now - lastTime;
    // Inches per second: 20 adjusted pixels in 0.02 s at 320 dpi give 20 / 0.02 / 320 = 3.125,
    // above the default threshold of 1.5.
    const float speed = elapsed > 0 ? d / elapsed / dpi : 0;
    // Stored before the verdict, so a refused step becomes the base of the next one and the speed
    // is that of the latest step.
    lastPosition = p;
    lastTime = now;
    const bool upward = dir == SwipeDirection::Up || dir == SwipeDirection::UpperLeftDiagonal ||
                        dir == SwipeDirection::UpperRightDiagonal || dir == SwipeDirection::UpperDiagonals;
    return speed > BeginRelativeVelocity && upward;
}

void ThrowRecognizer::OnBegin(ThrowGesture& gesture, const std::vector<engine::Touch>& touches) {
    gesture.startPosition = AverageStartPosition(touches);
    gesture.position = AveragePosition(touches);
    gesture.move = {0, 0};
    gesture.direction = SwipeDirection::None;
    gesture.MoveCounter = 0;
    gesture.Deviation = 0;
}

engine::GestureState ThrowRecognizer::OnRecognize(ThrowGesture& gesture, const std::vector<engine::Touch>& touches) {
    const int count = int(touches.size());
    if (count == RequiredFingerCount()) {
        const engine::Vec2 previous = gesture.move;
        gesture.position = AveragePosition(touches);
        gesture.move = gesture.position - gesture.startPosition;
        const float d = AdjustedPixels(glm::length(gesture.move));
        if (MaxDistance > MinDistance && d > MaxDistance) return engine::GestureState::Failed;
        const float elapsed = engine::Time::Now() - gesture.startTime;
        gesture.velocity = elapsed > 0 ? d / elapsed : 0;
        // MoveCounter still holds the number of earlier steps, so turning is summed from the
        // fourth step on. The angle between very short moves would swing widely.
        if (d > kDeviationFrom && gesture.MoveCounter > kDeviationAfterSteps) {
            gesture.Deviation += SignedAngle(previous, gesture.move) * engine::kRadToDeg;
        }
        ++gesture.MoveCounter;
        return engine::GestureState::InProgress;
    }
    if (count > RequiredFingerCount()) return engine::GestureState::Failed;
    // The fingers lifted.
    if (AdjustedPixels(glm::length(gesture.move)) < std::max(1.0f, MinDistance)) return engine::GestureState::Failed;
    // move dates from the last call with the full finger count, so the lift itself does not bend
    // the direction.
    gesture.direction = SwipeDirectionOf(gesture.move);
    // Back to the marker, so that the next throw takes a fresh first sample instead of measuring
    // from the end of this one.
    lastPosition = sDefaultPosition;
    return engine::GestureState::Recognized;
}

void ThrowRecognizer::Reflect(engine::TypeBuilder<ThrowRecognizer>& type) {
    type.Base<engine::GestureRecognizer>()
        .Field("ValidDirections", &ThrowRecognizer::ValidDirections)
        .Field("MinDistance", &ThrowRecognizer::MinDistance)
        .Field("MaxDistance", &ThrowRecognizer::MaxDistance)
        .Field("MinVelocity", &ThrowRecognizer::MinVelocity)
        .Field("MaxDeviation", &ThrowRecognizer::MaxDeviation)
        .Field("BeginRelativeVelocity", &ThrowRecognizer::BeginRelativeVelocity);
}
