/*
 * Holds what the recognisers share: joining and leaving the input system as the component is
 * switched on and off, sending the gesture's message, and measuring fingers. The measuring
 * functions keep no state and work only on the touches or vectors given, so a recogniser can call
 * them in any order from its step.
 */
#include "engine/input/GestureRecognizer.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

float Gesture::ElapsedTime() const {
    return Time::Now() - startTime;
}

void GestureRecognizer::Reflect(TypeBuilder<GestureRecognizer>& type) {
    type.Base<Component>()
        .Field("requiredFingerCount", &GestureRecognizer::requiredFingerCount)
        .Field("eventMessageName", &GestureRecognizer::eventMessageName)
        .Field("sendMessageToSelf", &GestureRecognizer::sendMessageToSelf)
        .Field("listeners", &GestureRecognizer::listeners);
}

std::string GestureRecognizer::EventMessageName() const {
    return eventMessageName.empty() ? GetDefaultEventMessageName() : eventMessageName;
}

void GestureRecognizer::OnCreate() {
    InputSystem::EnsureInstalled();
}

void GestureRecognizer::OnActivated() {
    InputSystem::Track(this);
}

void GestureRecognizer::OnDeactivated() {
    InputSystem::Untrack(this);
    // Cancel only changes the gesture's state in the recognisers built on
    // DiscreteGestureRecognizer, so listeners get no message that it was given up.
    Cancel();
}

void GestureRecognizer::Deliver(const Value& gesture) {
    const std::string message = EventMessageName();
    const std::vector<Value> arguments{gesture};
    if (sendMessageToSelf) GetGameObject()->SendMessage(message, arguments);
    // A listener may drop others as it hears the message.
    const auto heard = listeners;
    for (const auto& listener : heard) {
        // Listeners that no longer resolve are skipped, and so is the recogniser's own object,
        // which would otherwise hear the message twice; with sendMessageToSelf off, listing it
        // here does not bring the message back.
        if (GameObject* object = listener.TryGet(); object && object != GetGameObject()) {
            object->SendMessage(message, arguments);
        }
    }
}

Vec2 GestureRecognizer::AveragePosition(const std::vector<Touch>& touches) {
    Vec2 sum{};
    for (const Touch& t : touches) sum += t.position;
    return touches.empty() ? sum : sum / float(touches.size());
}

Vec2 GestureRecognizer::AverageStartPosition(const std::vector<Touch>& touches) {
    Vec2 sum{};
    for (const Touch& t : touches) sum += t.startPosition;
    return touches.empty() ? sum : sum / float(touches.size());
}

float GestureRecognizer::AverageDistanceFromStart(const std::vector<Touch>& touches) {
    float sum = 0;
    // Lengths are averaged, not vectors: two fingers that move 10 pixels in opposite directions
    // give 10, where the average positions would show no movement.
    for (const Touch& t : touches) sum += glm::length(t.position - t.startPosition);
    return touches.empty() ? 0 : sum / float(touches.size());
}

bool GestureRecognizer::AllMoving(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        if (t.deltaPosition == Vec2(0)) return false;
    }
    return !touches.empty();
}

bool GestureRecognizer::MovingInSameDirection(const std::vector<Touch>& touches, float tolerance) {
    if (touches.empty()) return false;
    const Vec2 first = Normalized(touches.front().deltaPosition);
    if (first == Vec2(0)) return false;
    for (const Touch& t : touches) {
        const Vec2 d = Normalized(t.deltaPosition);
        // The dot product of unit vectors is the cosine of the angle between them, so a tolerance
        // of 0.5 accepts up to 60 degrees from the first finger. A finger at rest fails the test.
        if (d == Vec2(0) || glm::dot(first, d) < 1 - tolerance) return false;
    }
    return true;
}

float GestureRecognizer::AdjustedPixels(float pixels) {
    const float dpi = Screen::Dpi();
    // At 320 dpi, 100 pixels count as 50; an unknown density of 0 leaves them unscaled.
    return dpi > 0 ? pixels * kReferenceDpi / dpi : pixels;
}

SwipeDirection GestureRecognizer::SwipeDirectionOf(Vec2 v) {
    if (v == Vec2(0)) return SwipeDirection::None;
    // Eight sectors of 45 degrees, counter-clockwise from the one round +x.
    static constexpr SwipeDirection kSectors[] = {
        SwipeDirection::Right, SwipeDirection::UpperRightDiagonal,
        SwipeDirection::Up,    SwipeDirection::UpperLeftDiagonal,
        SwipeDirection::Left,  SwipeDirection::LowerLeftDiagonal,
        SwipeDirection::Down,  SwipeDirection::LowerRightDiagonal,
    };
    const float degrees = std::atan2(v.y, v.x) * kRadToDeg;
    // Adding half a sector centres each one on its direction: (1, 1) is 45 degrees, and 67.5 / 45
    // floors to 1, the upper right. The % 8 keeps a quotient of 8 inside the table.
    const int sector = int(std::floor(Repeat(degrees + 22.5f, 360) / 45)) % 8;
    return kSectors[sector];
}

float GestureRecognizer::SignedAngle(Vec2 from, Vec2 to) {
    if (from == Vec2(0) || to == Vec2(0)) return 0;
    // The cross and dot products carry the same factor of both lengths, so the vectors need not be
    // normalised; from (1, 0) to (0, 1) gives atan2(1, 0), a quarter turn.
    return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
}

}  // namespace engine
