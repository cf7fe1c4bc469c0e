#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Value.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace engine {

class GameObject;
template <class T>
class TypeBuilder;

/// Directions of a swipe, as flags so that a recogniser can accept several.
enum class SwipeDirection : unsigned {
    None = 0,
    Right = 1 << 0,
    Left = 1 << 1,
    Up = 1 << 2,
    Down = 1 << 3,
    UpperLeftDiagonal = 1 << 4,
    UpperRightDiagonal = 1 << 5,
    LowerRightDiagonal = 1 << 6,
    LowerLeftDiagonal = 1 << 7,
    Horizontal = Right | Left,
    Vertical = Up | Down,
    Cross = Horizontal | Vertical,
    UpperDiagonals = UpperLeftDiagonal | UpperRightDiagonal,
    LowerDiagonals = LowerLeftDiagonal | LowerRightDiagonal,
    Diagonals = UpperDiagonals | LowerDiagonals,
    All = Cross | Diagonals,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return SwipeDirection(unsigned(a) | unsigned(b));
}
constexpr SwipeDirection operator&(SwipeDirection a, SwipeDirection b) {
    return SwipeDirection(unsigned(a) & unsigned(b));
}
/// Whether every flag of `part` is in `whole`.
constexpr bool HasAll(SwipeDirection whole, SwipeDirection part) {
    return (whole & part) == part;
}

enum class GestureState {
    /// Waiting for fingers that may begin one.
    Ready,
    /// Begun and followed frame by frame.
    InProgress,
    /// Not this time; waits until the fingers lift.
    Failed,
    /// Done (or, for a continuous gesture, ended); waits until the fingers lift.
    Recognized,
};

/// One gesture from its start until it is recognised or fails. Its recogniser owns it and uses it again for
/// the next one; a listener that wants to keep something copies it.
class Gesture {
public:
    virtual ~Gesture() = default;

    Vec2 startPosition{};
    Vec2 position{};
    /// Game time at which it began.
    float startTime = 0;
    /// The fingers that make it, as they were when it last changed.
    std::vector<Touch> fingers;
    GestureState state = GestureState::Ready;

    /// Seconds of game time since it began.
    float ElapsedTime() const;
};

/// Watches the fingers on the screen and tells listeners by a named message when it sees its gesture. The
/// message goes to the scripts of this object (unless `sendMessageToSelf` is off) and of each listener, with
/// the gesture as its one argument. Recognisers step in the frame's input phase, after the input is in.
class GestureRecognizer : public Component {
public:
    static constexpr float kReferenceDpi = 160;

    static void Reflect(TypeBuilder<GestureRecognizer>& type);

    /// Fingers that the gesture needs.
    int requiredFingerCount = 1;
    /// The message's name; empty for the recogniser's own default.
    std::string eventMessageName;
    bool sendMessageToSelf = true;
    std::vector<Ref<GameObject>> listeners;

    int RequiredFingerCount() const { return requiredFingerCount; }
    /// The name of the message this kind of recogniser sends by default.
    virtual std::string GetDefaultEventMessageName() const = 0;
    std::string EventMessageName() const;

    /// Follows the fingers that are down (those that lifted this frame are gone from the list).
    virtual void Step(const std::vector<Touch>& touches) = 0;
    /// Gives up a gesture under way, as when the recogniser is switched off; the next begins once the
    /// fingers have lifted.
    virtual void Cancel() = 0;

    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;

    // What recognisers measure fingers with.
    static Vec2 AveragePosition(const std::vector<Touch>& touches);
    static Vec2 AverageStartPosition(const std::vector<Touch>& touches);
    /// The mean distance of the fingers from where each touched down.
    static float AverageDistanceFromStart(const std::vector<Touch>& touches);
    /// Whether every finger moved since the last frame.
    static bool AllMoving(const std::vector<Touch>& touches);
    /// Whether every finger moves the way the first does, within `tolerance` (0 exactly; 1 up to a right angle).
    static bool MovingInSameDirection(const std::vector<Touch>& touches, float tolerance);
    /// Pixels as they would be on a screen of `kReferenceDpi`, so that distances mean the same on any screen.
    static float AdjustedPixels(float pixels);
    /// The nearest of the eight directions, with each axis taking the 45-degree sector round it; none for zero.
    static SwipeDirection SwipeDirectionOf(Vec2 v);
    /// The signed angle from one vector to another in radians, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to);

protected:
    /// Sends the message with the gesture (a shared pointer to its own class) to the listeners.
    void Deliver(const Value& gesture);
};

/// A recogniser of gestures that happen once: a tap, a swipe, a throw. When no gesture is under way and
/// fingers are down, `CanBegin` is asked every frame; once it agrees, `OnBegin` sets the gesture up and
/// `OnRecognize` follows it every later frame until it reports it failed or recognised.
template <class G>
class DiscreteGestureRecognizer : public GestureRecognizer {
public:
    /// The gesture under way, or the last one.
    const std::shared_ptr<G>& GetGesture() const { return gesture; }

    void Cancel() override {
        if (gesture->state == GestureState::InProgress) gesture->state = GestureState::Failed;
    }

    void Step(const std::vector<Touch>& touches) override {
        switch (gesture->state) {
            case GestureState::Failed:
            case GestureState::Recognized:
                if (!touches.empty()) return;
                gesture->state = GestureState::Ready;
                [[fallthrough]];
            case GestureState::Ready:
                if (touches.empty() || !CanBegin(*gesture, touches)) return;
                gesture->startTime = Time::Now();
                gesture->fingers = touches;
                gesture->state = GestureState::InProgress;
                OnBegin(*gesture, touches);
                return;
            case GestureState::InProgress: break;
        }
        if (!touches.empty()) gesture->fingers = touches;
        gesture->state = OnRecognize(*gesture, touches);
        if (gesture->state == GestureState::Recognized) Deliver(Value(gesture));
    }

protected:
    /// The base's test: exactly the fingers needed are down.
    virtual bool CanBegin(G& g, const std::vector<Touch>& touches) {
        (void)g;
        return int(touches.size()) == RequiredFingerCount();
    }
    virtual void OnBegin(G& g, const std::vector<Touch>& touches) {
        g.startPosition = AverageStartPosition(touches);
        g.position = AveragePosition(touches);
    }
    /// In progress, failed or recognised.
    virtual GestureState OnRecognize(G& g, const std::vector<Touch>& touches) = 0;

private:
    std::shared_ptr<G> gesture = std::make_shared<G>();
};

/// A recogniser of gestures that go on and report as they change: a pinch, a drag. The message is sent
/// for every frame in which `OnRecognize` keeps it in progress and `HasChanged` says it moved, and once
/// more when it ends as recognised.
template <class G>
class ContinuousGestureRecognizer : public DiscreteGestureRecognizer<G> {
public:
    void Step(const std::vector<Touch>& touches) override {
        const auto& g = this->GetGesture();
        const bool wasGoing = g->state == GestureState::InProgress;
        DiscreteGestureRecognizer<G>::Step(touches);
        if (wasGoing && g->state == GestureState::InProgress && HasChanged(*g)) this->Deliver(Value(g));
    }

protected:
    virtual bool HasChanged(const G& g) const {
        (void)g;
        return true;
    }
};

}  // namespace engine
