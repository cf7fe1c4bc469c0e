/*
 * Judges a stroke by its last full touch: while the required fingers are down OnRecognize keeps
 * updating the move, and once fewer remain it measures that move's length, speed and direction
 * against the limits and fails or recognizes the gesture.
 */
#include "engine/input/SwipeRecognizer.h"

#include "engine/scene/TypeBuilder.h"

namespace engine {

void SwipeRecognizer::Reflect(TypeBuilder<SwipeRecognizer>& type) {
    type.Base<GestureRecognizer>()
        .Field("minDistance", &SwipeRecognizer::minDistance)
        .Field("minVelocity", &SwipeRecognizer::minVelocity)
        .Field("maxDuration", &SwipeRecognizer::maxDuration);
}

bool SwipeRecognizer::CanBegin(SwipeGesture& g, const std::vector<Touch>& touches) {
    return DiscreteGestureRecognizer::CanBegin(g, touches) && AllMoving(touches) &&
           MovingInSameDirection(touches, 0.35f);
}

void SwipeRecognizer::OnBegin(SwipeGesture& g, const std::vector<Touch>& touches) {
    DiscreteGestureRecognizer::OnBegin(g, touches);
    g.move = g.position - g.startPosition;
    g.velocity = 0;
    g.direction = SwipeDirection::None;
}

GestureState SwipeRecognizer::OnRecognize(SwipeGesture& g, const std::vector<Touch>& touches) {
    const int count = int(touches.size());
    if (count > RequiredFingerCount()) return GestureState::Failed;
    const float elapsed = g.ElapsedTime();
    if (count == RequiredFingerCount()) {
        g.position = AveragePosition(touches);
        g.move = g.position - g.startPosition;
        return elapsed > maxDuration ? GestureState::Failed : GestureState::InProgress;
    }
    // Reached only with a finger lifted, so the move is still the one from the last call with all
    // fingers down. A move of 120 adjusted pixels in 0.4 seconds gives 300 per second, which
    // passes the default limits of 50 and 150.
    const float distance = AdjustedPixels(glm::length(g.move));
    g.velocity = elapsed > 0 ? distance / elapsed : 0;
    g.direction = SwipeDirectionOf(g.move);
    if (distance < minDistance || g.velocity < minVelocity) return GestureState::Failed;
    if (!HasAll(validDirections, g.direction)) return GestureState::Failed;
    return GestureState::Recognized;
}

}  // namespace engine
