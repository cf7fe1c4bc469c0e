#pragma once

#include "engine/input/GestureRecognizer.h"

namespace engine {

/// Two fingers moving apart or together.
class PinchGesture : public Gesture {
public:
    /// Pixels between the two fingers now.
    float gap = 0;
    /// How much the gap changed since the last message, as a share of the screen's diagonal: positive as the
    /// fingers spread. A pinch from corner to corner is about 1.
    float delta = 0;
};

/// Sends "OnPinch" for every frame in which two fingers change their distance, once they have moved at
/// least `minDistance` closer or apart, and a last time when one lifts. On the desktop the mouse wheel
/// pinches too: each turn is a pinch of its own, with the mouse as its one finger.
class PinchRecognizer final : public ContinuousGestureRecognizer<PinchGesture> {
public:
    static void Reflect(TypeBuilder<PinchRecognizer>& type);

    /// Change of distance, in adjusted pixels, before a pinch begins.
    float minDistance = 5;
    /// The pinch delta of one step of the mouse wheel, away from the player spreading; 0 for none.
    float wheelDelta = 0.05f;

    PinchRecognizer() { requiredFingerCount = 2; }
    std::string GetDefaultEventMessageName() const override { return "OnPinch"; }
    void Step(const std::vector<Touch>& touches) override;

protected:
    bool CanBegin(PinchGesture& g, const std::vector<Touch>& touches) override;
    void OnBegin(PinchGesture& g, const std::vector<Touch>& touches) override;
    GestureState OnRecognize(PinchGesture& g, const std::vector<Touch>& touches) override;
    bool HasChanged(const PinchGesture& g) const override { return g.delta != 0; }

private:
    std::shared_ptr<PinchGesture> wheelGesture = std::make_shared<PinchGesture>();
};

}  // namespace engine
