#pragma once

#include "engine/input/GestureRecognizer.h"

namespace engine {

/// A quick stroke of the fingers in one direction.
class SwipeGesture : public Gesture {
public:
    /// Where the fingers ended, less where they started, in pixels.
    Vec2 move{};
    /// Adjusted pixels per second of game time.
    float velocity = 0;
    SwipeDirection direction = SwipeDirection::None;
};

/// Sends "OnSwipe" when the fingers lift after a stroke long and fast enough, in an accepted direction.
class SwipeRecognizer final : public DiscreteGestureRecognizer<SwipeGesture> {
public:
    static void Reflect(TypeBuilder<SwipeRecognizer>& type);

    /// Adjusted pixels.
    float minDistance = 50;
    /// Adjusted pixels per second.
    float minVelocity = 150;
    /// Seconds; a slower stroke is a drag.
    float maxDuration = 0.75f;
    SwipeDirection validDirections = SwipeDirection::All;

    std::string GetDefaultEventMessageName() const override { return "OnSwipe"; }

protected:
    bool CanBegin(SwipeGesture& g, const std::vector<Touch>& touches) override;
    void OnBegin(SwipeGesture& g, const std::vector<Touch>& touches) override;
    GestureState OnRecognize(SwipeGesture& g, const std::vector<Touch>& touches) override;
};

}  // namespace engine
