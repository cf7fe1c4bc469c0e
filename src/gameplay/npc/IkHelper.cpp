/*
 * Solves a two-bone arm each late frame and blends the result with the animated pose. SetUp must
 * run first: it creates the three helper objects and records the start pose. Solve measures the
 * triangle, hangs the bones under the helpers, turns the helpers, puts the bones back under their
 * own parents and finally writes the blended rotations. The two classes share Solve and differ in
 * the flags they pass and in when they run SetUp.
 */
#include "gameplay/npc/IkHelper.h"

#include <algorithm>
#include <cmath>

#include "devtools/diagnostics/Profiler.h"
#include "engine/scene/TypeBuilder.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

/// A bone's place in its hierarchy, given back after the solve has borrowed it.
struct BonePlace {
    engine::Transform* parent;
    engine::Vec3 localScale;
    engine::Vec3 localPosition;
};

// Rotation is left out on purpose of the round trip: it is what the solve changes and must survive
// GiveBack.
BonePlace PlaceOf(const engine::Transform& bone) {
    return {bone.GetParent(), bone.GetLocalScale(), bone.GetLocalPosition()};
}

void GiveBack(engine::Transform& bone, const BonePlace& place) {
    // The parent comes first, since the local values only have meaning under it. Keeping the world
    // pose preserves the solved rotation, and writing back the saved scale and position keeps the
    // bone's length and offset unchanged.
    bone.SetParent(place.parent, true);
    bone.SetLocalScale(place.localScale);
    bone.SetLocalPosition(place.localPosition);
}

engine::Ref<engine::GameObject> Helper(const char* name) {
    return engine::GameObject::Create(name);
}

}  // namespace

void IkHelper::SetUp() {
    upperArmAxisCorrection = Helper("upperArmAxisCorrection");
    foreArmAxisCorrection = Helper("foreArmAxisCorrection");
    handAxisCorrection = Helper("handAxisCorrection");
    // With a reference absent the start values stay at their defaults; Solve makes the same test
    // and does nothing.
    if (!upperArm.IsAlive() || !foreArm.IsAlive() || !hand.IsAlive() || !target.IsAlive() || !elbowTarget.IsAlive()) {
        return;
    }
    upperArmStartRotation = upperArm->GetRotation();
    foreArmStartRotation = foreArm->GetRotation();
    handStartRotation = hand->GetRotation();
    // Offsets from the shoulder in world axes, so Solve can rebuild the start layout wherever the
    // arm has moved.
    targetRelativeStartPosition = target->GetPosition() - upperArm->GetPosition();
    elbowTargetRelativeStartPosition = elbowTarget->GetPosition() - upperArm->GetPosition();
}

void IkHelper::OnLateFrame() {
    if (isEnable) CalculateIk();
}

void IkHelper::CalculateIk() {
    Solve(true, true);
}

void IkHumanHelper::CalculateIk() {
    Solve(false, false);
}

float IkHelper::ShoulderAngle(float a, float b, float c) {
    // The law of cosines, with the angle lying between the upper arm and the line to the target.
    // For a = 3, b = 4, c = 5: (9 - 16 + 25) / 10 = 1.8, divided by 3 gives 0.6, about 53.1
    // degrees. For a = 3, b = 1, c = 1 the cosine would be 1.5, so the result is NaN.
    return std::acos(((a * a - b * b + c * c) / (2 * c)) / a) * kRadToDeg;
}

void IkHelper::Solve(bool resetToStartPose, bool turnHand) {
    if (!upperArm.IsAlive() || !foreArm.IsAlive() || !hand.IsAlive() || !target.IsAlive() || !elbowTarget.IsAlive() ||
        !upperArmAxisCorrection.IsAlive() || !foreArmAxisCorrection.IsAlive() || !handAxisCorrection.IsAlive()) {
        return;
    }
    engine::Transform& upper = *upperArm;
    engine::Transform& fore = *foreArm;
    engine::Transform& wrist = *hand;
    engine::Transform& aim = *target;
    engine::Transform& hint = *elbowTarget;
    engine::Transform& self = *GetTransform();
    engine::Transform& upperAxis = *upperArmAxisCorrection->GetTransform();
    engine::Transform& foreAxis = *foreArmAxisCorrection->GetTransform();
    engine::Transform& handAxis = *handAxisCorrection->GetTransform();

    const float a = glm::distance(upper.GetPosition(), fore.GetPosition());
    const float b = glm::distance(fore.GetPosition(), wrist.GetPosition());
    const float c = std::min(glm::distance(upper.GetPosition(), aim.GetPosition()), a + b);
    // Out of reach the cosine is 1 and the arm stretches straight; at the shoulder there is no triangle.
    const float ikAngle = ShoulderAngle(a, b, c);

    if (auto* human = dynamic_cast<IkHumanHelper*>(this); human && human->adjustAnimation) {
        // Moved before hintPosition is read, so the new place is used by this solve and stays
        // after it.
        hint.SetPosition(upper.GetPosition() - upper.Right() + upper.Up());
    }

    const engine::Vec3 targetPosition = aim.GetPosition();
    const engine::Vec3 hintPosition = hint.GetPosition();
    const BonePlace upperPlace = PlaceOf(upper);
    const BonePlace forePlace = PlaceOf(fore);
    const BonePlace handPlace = PlaceOf(wrist);
    const engine::Quat animatedUpper = upper.GetRotation();
    const engine::Quat animatedFore = fore.GetRotation();
    const engine::Quat animatedHand = wrist.GetRotation();

    // The helpers are lined up against the recorded pose instead of the animated one. The target
    // and hint move along with it, which is why their real positions were saved above.
    if (resetToStartPose) {
        aim.SetPosition(targetRelativeStartPosition + upper.GetPosition());
        hint.SetPosition(elbowTargetRelativeStartPosition + upper.GetPosition());
        upper.SetRotation(upperArmStartRotation);
        fore.SetRotation(foreArmStartRotation);
        wrist.SetRotation(handStartRotation);
    }

    self.SetPosition(upper.GetPosition());
    // Facing the target with the hint as up direction puts the bend plane into this object's own
    // vertical plane, where a pitch is enough to raise the elbow.
    self.LookAt(targetPosition, hintPosition - self.GetPosition());
    const engine::Vec3 rootUp = self.GetRoot()->Up();

    upperAxis.SetPosition(upper.GetPosition());
    upperAxis.LookAt(fore.GetPosition(), rootUp);
    // The helpers form a chain, upper arm to forearm to hand, each carrying its bone. Turning one
    // moves everything further down, and the bone keeps its own axis offset from the helper.
    upperAxis.SetParent(&self, true);
    upper.SetParent(&upperAxis, true);

    foreAxis.SetPosition(fore.GetPosition());
    foreAxis.LookAt(wrist.GetPosition(), rootUp);
    foreAxis.SetParent(&upperAxis, true);
    fore.SetParent(&foreAxis, true);

    handAxis.SetPosition(wrist.GetPosition());
    handAxis.SetParent(&foreAxis, true);
    wrist.SetParent(&handAxis, true);

    // Moving this object or resetting the pose may have shifted both, so the real positions are
    // put back before aiming.
    aim.SetPosition(targetPosition);
    hint.SetPosition(hintPosition);

    upperAxis.LookAt(aim.GetPosition(), hint.GetPosition() - upperAxis.GetPosition());
    // Without a triangle the pitch is skipped, as NaN would spoil the rotation; the upper arm then
    // points straight at the target.
    if (!std::isnan(ikAngle)) {
        engine::Vec3 euler = upperAxis.GetLocalEulerAngles();
        euler.x -= ikAngle;
        upperAxis.SetLocalEulerAngles(euler);
    }
    // The forearm helper already sits at the elbow's new place, carried there by the upper arm, so
    // aiming it at the target closes the triangle.
    foreAxis.LookAt(aim.GetPosition(), hint.GetPosition() - upperAxis.GetPosition());
    handAxis.SetRotation(aim.GetRotation());

    GiveBack(upper, upperPlace);
    GiveBack(fore, forePlace);
    GiveBack(wrist, handPlace);

    transition = std::clamp(transition, 0.0f, 1.0f);
    // Read every solved rotation before writing any: turning a parent bone carries its children along.
    const engine::Quat solvedUpper = upper.GetRotation();
    const engine::Quat solvedFore = fore.GetRotation();
    const engine::Quat solvedHand = wrist.GetRotation();
    // World rotations written from shoulder to hand, so each later write overrides what its
    // parent's turn did to it. A transition of 0 restores the animated pose.
    upper.SetRotation(engine::Slerp(animatedUpper, solvedUpper, transition));
    fore.SetRotation(engine::Slerp(animatedFore, solvedFore, transition));
    wrist.SetRotation(engine::Slerp(animatedHand, solvedHand, transition));

    // Done after the blend and replacing the hand's rotation, so transition does not soften this
    // turn.
    if (turnHand) BoneLookAt(wrist, aim.GetPosition());

    Dev::DrawLine(upper.GetPosition(), fore.GetPosition());
    Dev::DrawLine(fore.GetPosition(), wrist.GetPosition());
    Dev::DrawLine(wrist.GetPosition(), aim.GetPosition(), engine::Color{1, 0, 0, 1});
    Dev::DrawLine(fore.GetPosition(), hint.GetPosition(), engine::Color{0, 1, 0, 1});
}

void IkHelper::BoneLookAt(engine::Transform& bone, engine::Vec3 worldPosition) {
    // The scaled cross product is used as a world point, not as an offset from the bone. For a
    // bone at (0, 1, 0) and a position of (0, 1, 2), the bone looks at (20, 0, 0).
    bone.LookAt(10.0f * glm::cross(bone.GetPosition() - worldPosition, engine::kUp));
}

void IkHumanHelper::BoneLookAt(engine::Transform& bone, engine::Transform& boneParent, engine::Vec3) const {
    const engine::Quat turn =
        engine::FromToRotation(engine::ToEuler(foreArmStartRotation), engine::ToEuler(handStartRotation));
    bone.SetRotation(boneParent.GetRotation() * turn);
}

void IkHelper::Reflect(engine::TypeBuilder<IkHelper>& type) {
    type.Base<engine::Script>()
        .Field("isEnable", &IkHelper::isEnable)
        .Field("upperArm", &IkHelper::upperArm)
        .Field("foreArm", &IkHelper::foreArm)
        .Field("hand", &IkHelper::hand)
        .Field("elbowTarget", &IkHelper::elbowTarget)
        .Field("target", &IkHelper::target)
        .Field("transition", &IkHelper::transition);
}

void IkHumanHelper::Reflect(engine::TypeBuilder<IkHumanHelper>& type) {
    type.Base<IkHelper>().Field("adjustAnimation", &IkHumanHelper::adjustAnimation);
}
