#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The kick of a shot on the view: each shot moves both curve times on by `timeStep`, and they relax back to
/// the curves' start in real time, also in slow motion. A gun carries three: normal, slow and the aim ray's
/// own offset.
class RecoilCurve : public engine::Script {
public:
    engine::AnimationCurve xCurve;
    float xTimeScale = 1;
    float xScale = 1;
    engine::AnimationCurve yCurve;
    float yTimeScale = 1;
    float yScale = 1;
    float timeStep = 0.1f;
    float xTime = 0;
    float yTime = 0;
    /// Shots wrap the times around 1 instead of stopping there.
    bool loop = false;
    engine::Vec2 xy{};

    void Fire();
    /// Relaxes by one frame.
    void OnFrame() override;
    engine::Vec2 GetXY();

    static void Reflect(engine::TypeBuilder<RecoilCurve>& type);
};

/// The sway of a held aim: two looping curves read at the game clock, scaled by the gun's stability.
class AimCurve : public engine::Script {
public:
    engine::AnimationCurve xCurve;
    /// The x curve's period, in curve time.
    float xTime = 1;
    /// Curve time per second of game time.
    float xTimeScale = 0.1f;
    float xScale = 1;
    engine::AnimationCurve yCurve;
    float yTime = 1;
    float yTimeScale = 0.1f;
    float yScale = 1;
    engine::Vec2 xy{};

    engine::Vec2 GetXY();

    static void Reflect(engine::TypeBuilder<AimCurve>& type);
};
