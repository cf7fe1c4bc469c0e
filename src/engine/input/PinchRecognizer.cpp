/*
 * Recognises a pinch from the changing distance between two fingers, and makes a one-off pinch out
 * of each frame's wheel movement. The base class runs the finger gesture through CanBegin, OnBegin
 * and OnRecognize, while the wheel fills a separate gesture object and delivers it directly.
 */
#include "engine/input/PinchRecognizer.h"

#include <cmath>

#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

// Needs at least two touches; callers check the count first.
float Gap(const std::vector<Touch>& touches) {
    return glm::length(touches[1].position - touches[0].position);
}

float Diagonal() {
    // Never below 1, as OnRecognize divides by it. At 1280 by 720 it is about 1469, so a gap
    // growing by 100 pixels gives a delta of about 0.068.
    return std::max(1.0f, std::hypot(float(Screen::Width()), float(Screen::Height())));
}

}  // namespace

void PinchRecognizer::Reflect(TypeBuilder<PinchRecognizer>& type) {
    type.Base<GestureRecognizer>()
        .Field("minDistance", &PinchRecognizer::minDistance)
        .Field("wheelDelta", &PinchRecognizer::wheelDelta);
}

void PinchRecognizer::Step(const std::vector<Touch>& touches) {
    ContinuousGestureRecognizer::Step(touches);
    const float wheel = Input::MouseWheel();
    // A finger pinch in progress wins, and the wheel is ignored meanwhile.
    if (wheel == 0 || wheelDelta == 0 || GetGesture()->state == GestureState::InProgress) return;
    PinchGesture& g = *wheelGesture;
    const Vec2 mouse = Input::MousePosition();
    g.startTime = Time::Now();
    g.startPosition = g.position = mouse;
    g.fingers = {Touch{.position = mouse, .startPosition = mouse, .phase = TouchPhase::Stationary}};
    g.gap = 0;
    // Turning the wheel away from the player zooms in, as spreading the fingers does.
    g.delta = wheel * wheelDelta;
    g.state = GestureState::Recognized;
    Deliver(Value(wheelGesture));
}

bool PinchRecognizer::CanBegin(PinchGesture& g, const std::vector<Touch>& touches) {
    if (!ContinuousGestureRecognizer::CanBegin(g, touches) || touches.size() < 2) return false;
    const float startGap = glm::length(touches[1].startPosition - touches[0].startPosition);
    // The absolute change lets closing fingers start a pinch as well as spreading ones.
    if (AdjustedPixels(std::abs(Gap(touches) - startGap)) < std::max(minDistance, 0.0f)) return false;
    // Two fingers dragging together are a drag, not a pinch.
    return !MovingInSameDirection(touches, 0.5f);
}

void PinchRecognizer::OnBegin(PinchGesture& g, const std::vector<Touch>& touches) {
    ContinuousGestureRecognizer::OnBegin(g, touches);
    g.gap = Gap(touches);
    g.delta = 0;
}

GestureState PinchRecognizer::OnRecognize(PinchGesture& g, const std::vector<Touch>& touches) {
    if (int(touches.size()) > RequiredFingerCount()) return GestureState::Failed;
    if (int(touches.size()) < RequiredFingerCount()) {
        // Cleared so that the closing message does not repeat the previous frame's change.
        g.delta = 0;
        return GestureState::Recognized;
    }
    const float gap = Gap(touches);
    g.delta = (gap - g.gap) / Diagonal();
    // Stored so that the next delta covers one step only, not the whole pinch.
    g.gap = gap;
    g.position = AveragePosition(touches);
    return GestureState::InProgress;
}

}  // namespace engine
