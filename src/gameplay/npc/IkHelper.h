#pragma once

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Script.h"
#include "engine/scene/Transform.h"

/// Bends an animated arm (upper arm, forearm, hand) after animation so that the hand reaches `target`, with the
/// elbow bending toward `elbowTarget`: a two-bone solve by the law of cosines. The bones are aimed through three
/// helper objects lined up along them, so bones whose local axes point anywhere can be turned. The component's
/// own object is moved and turned by every solve, so it must not be one of the bones.
class IkHelper : public engine::Script {
public:
    bool isEnable = true;
    engine::Ref<engine::Transform> upperArm;
    engine::Ref<engine::Transform> foreArm;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> elbowTarget;
    /// Where the hand goes; its rotation is the hand's rotation.
    engine::Ref<engine::Transform> target;
    /// Blend from the animated pose (0) to the solved pose (1); clamped and stored back by every solve.
    float transition = 1;

    engine::Quat upperArmStartRotation{1, 0, 0, 0};
    engine::Quat foreArmStartRotation{1, 0, 0, 0};
    engine::Quat handStartRotation{1, 0, 0, 0};
    engine::Vec3 targetRelativeStartPosition{0};
    engine::Vec3 elbowTargetRelativeStartPosition{0};
    engine::Ref<engine::GameObject> upperArmAxisCorrection;
    engine::Ref<engine::GameObject> foreArmAxisCorrection;
    engine::Ref<engine::GameObject> handAxisCorrection;

    void OnStart() override { SetUp(); }
    void OnLateFrame() override;
    /// One solve.
    virtual void CalculateIk();
    /// Turns `bone` to look at ten times (its position - `worldPosition`) x world up.
    static void BoneLookAt(engine::Transform& bone, engine::Vec3 worldPosition);

    static void Reflect(engine::TypeBuilder<IkHelper>& type);

protected:
    /// Makes the helper objects and records the start pose.
    void SetUp();
    /// The solve; the human variant keeps the animated pose while the helpers are lined up and leaves the
    /// hand's final turn out.
    void Solve(bool resetToStartPose, bool turnHand);
    /// The shoulder angle in degrees for bone lengths `a`, `b` and reach `c`; NaN when there is no triangle.
    static float ShoulderAngle(float a, float b, float c);
};

/// The variant for the people's rigs: set up on creation, solved from the animated pose, and able to place the
/// elbow hint from the animated upper arm.
class IkHumanHelper : public IkHelper {
public:
    /// Puts the elbow hint one unit to the upper arm's left and one up before every solve.
    bool adjustAnimation = false;

    void OnCreate() override { SetUp(); }
    void OnStart() override {}
    void CalculateIk() override;
    /// Sets `bone`'s rotation to `boneParent`'s times the turn from the forearm's start Euler angles onto the
    /// hand's; `targetPosition` is not used.
    void BoneLookAt(engine::Transform& bone, engine::Transform& boneParent, engine::Vec3 targetPosition) const;

    static void Reflect(engine::TypeBuilder<IkHumanHelper>& type);
};
