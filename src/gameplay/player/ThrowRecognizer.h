#pragma once

#include "engine/input/GestureRecognizer.h"
#include "engine/input/SwipeRecognizer.h"

/// One throw: where it has moved, how fast, and which way it went once recognised.
class ThrowGesture : public engine::Gesture {
public:
    /// Current position less the start position, in screen pixels.
    engine::Vec2 move{};
    /// Adjusted pixels per second of game time since the start.
    float velocity = 0;
    engine::SwipeDirection direction = engine::SwipeDirection::None;
    int MoveCounter = 0;
    /// Degrees the move has turned, signed, summed between steps.
    float Deviation = 0;

    engine::Vec2 Move() const { return move; }
    void Move(engine::Vec2 value) { move = value; }
    float Velocity() const { return velocity; }
    void Velocity(float value) { velocity = value; }
    engine::SwipeDirection Direction() const { return direction; }
    void Direction(engine::SwipeDirection value) { direction = value; }
};

/// Sees a throw: a quick flick upwards, judged by the speed and direction of its first movement, followed
/// until the fingers lift. It sends "OnThrow" with the gesture.
class ThrowRecognizer : public engine::DiscreteGestureRecognizer<ThrowGesture> {
public:
    /// The marker of `lastPosition` that means no sample yet.
    static constexpr engine::Vec2 sDefaultPosition{-100, -100};

    engine::SwipeDirection ValidDirections = engine::SwipeDirection::All;
    /// Shortest throw, in adjusted pixels; at least 1 in any case.
    float MinDistance = 1;
    /// Longest throw; a limit only when above `MinDistance`.
    float MaxDistance = 0;
    float MinVelocity = 100;
    float MaxDeviation = 25;
    /// Inches per second that the first movement must exceed.
    float BeginRelativeVelocity = 1.5f;
    engine::Vec2 lastPosition = sDefaultPosition;
    float lastTime = 0;

    std::string GetDefaultEventMessageName() const override { return "OnThrow"; }
    bool IsValidDirection(engine::SwipeDirection dir) const;

    static void Reflect(engine::TypeBuilder<ThrowRecognizer>& type);

protected:
    bool CanBegin(ThrowGesture& gesture, const std::vector<engine::Touch>& touches) override;
    void OnBegin(ThrowGesture& gesture, const std::vector<engine::Touch>& touches) override;
    engine::GestureState OnRecognize(ThrowGesture& gesture, const std::vector<engine::Touch>& touches) override;
};
