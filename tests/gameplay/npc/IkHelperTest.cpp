/*
 * Checks a two-bone arm solver against geometry that can be worked out by hand. A small rig is
 * built from bare transforms, the target or hint is moved, one frame lets the solver run, and the
 * resulting bone positions and rotations are compared. Covered are reach, bending direction, a
 * target with no direction at all, blending with the animated pose, and the variant that places
 * its own elbow hint. The bone pointers in the fixture belong to the rig built last.
 */
#include <cmath>

#include "gameplay/npc/IkHelper.h"
#include "gameplay/npc/NpcFixture.h"

namespace {

/// A rig with an arm whose bones point along +x, as a modelling tool leaves them, not along +z: shoulder at
/// (0, 1, 0), elbow and wrist one unit apart, the elbow hint below the elbow.
class ArmIk : public NpcTest {
protected:
    // Builds a fresh rig with a solver of type T and returns it switched off, after one frame. A
    // test can so pose the bones first and has to set isEnable itself.
    template <class T = IkHelper>
    T& Arm() {
        engine::Transform* rig = engine::GameObject::Create("rig")->GetTransform();
        // Positions are relative to the parent, so the chain lies in the world at (0, 1, 0), (1,
        // 1, 0) and (2, 1, 0). The target starts exactly on the hand.
        upper = Bone("upperArm", rig, {0, 1, 0});
        fore = Bone("foreArm", upper, {1, 0, 0});
        hand = Bone("hand", fore, {1, 0, 0});
        hint = Bone("elbowHint", rig, {1, 0, 0});
        aim = Bone("target", rig, {2, 1, 0});
        engine::GameObject* solver = engine::GameObject::Create("armIk").Get();
        solver->GetTransform()->SetParent(rig, false);
        T* ik = solver->AddComponent<T>();
        ik->upperArm = engine::Ref<engine::Transform>(upper);
        ik->foreArm = engine::Ref<engine::Transform>(fore);
        ik->hand = engine::Ref<engine::Transform>(hand);
        ik->elbowTarget = engine::Ref<engine::Transform>(hint);
        ik->target = engine::Ref<engine::Transform>(aim);
        ik->isEnable = false;
        runtime.RunFrames(1);
        return *ik;
    }

    static engine::Transform* Bone(const char* name, engine::Transform* parent, engine::Vec3 local) {
        engine::Transform* bone = engine::GameObject::Create(name)->GetTransform();
        // Attached without keeping the world position, and then placed in the parent's space.
        bone->SetParent(parent, false);
        bone->SetLocalPosition(local);
        return bone;
    }

    // Overwritten by each call of Arm, so after a second call they no longer lead to the first
    // rig.
    engine::Transform* upper = nullptr;
    engine::Transform* fore = nullptr;
    engine::Transform* hand = nullptr;
    engine::Transform* hint = nullptr;
    engine::Transform* aim = nullptr;
};

// False for NaN as well as infinity, the usual results of normalising a vector of zero length.
bool Finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST_F(ArmIk, TheHandReachesWhatItCanAndPointsAtWhatItCannot) {
    const engine::Vec3 shoulder{0, 1, 0};
    struct Case {
        const char* name;
        engine::Vec3 target;
        engine::Vec3 hand;
    };
    // Two bones of length 1 reach 2 units. Beyond that the hand is expected on the line to the
    // target at full stretch: the offset (4, 0, 3) has length 5, so the hand stops at (1.6, 1,
    // 1.2).
    const Case cases[] = {
        {"reachable, up and ahead", {1.2f, 1.8f, 0.6f}, {1.2f, 1.8f, 0.6f}},
        {"reachable, close in", {0.5f, 1.0f, 0.8f}, {0.5f, 1.0f, 0.8f}},
        {"reachable, behind", {-0.9f, 1.3f, -0.7f}, {-0.9f, 1.3f, -0.7f}},
        {"just at full stretch", {0, 1, 2}, {0, 1, 2}},
        {"out of reach", {4, 1, 3}, shoulder + 2.0f * glm::normalize(engine::Vec3{4, 0, 3})},
        {"far out of reach", {0, 11, 30}, shoulder + 2.0f * glm::normalize(engine::Vec3{0, 10, 30})},
    };
    // One arm serves all cases, so each solve starts from the pose the last one left, and any
    // drift in bone length or offset would show up.
    IkHelper& ik = Arm();
    ik.isEnable = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aim->SetPosition(c.target);
        runtime.RunFrames(1);
        EXPECT_NEAR(glm::distance(hand->GetPosition(), c.hand), 0, 1e-3f);
        // The shoulder stays put and the bones keep their lengths.
        EXPECT_NEAR(glm::distance(upper->GetPosition(), shoulder), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(upper->GetPosition(), fore->GetPosition()), 1, 1e-4f);
        EXPECT_NEAR(glm::distance(fore->GetPosition(), hand->GetPosition()), 1, 1e-4f);
        // The bones are back in their own hierarchy, where they were.
        EXPECT_EQ(fore->GetParent(), upper);
        EXPECT_EQ(hand->GetParent(), fore);
        EXPECT_NEAR(glm::distance(fore->GetLocalPosition(), engine::Vec3(1, 0, 0)), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(hand->GetLocalScale(), engine::Vec3(1)), 0, 1e-5f);
    }
}

TEST_F(ArmIk, TheElbowBendsTowardItsHint) {
    IkHelper& ik = Arm();
    ik.isEnable = true;
    for (engine::Vec3 hintAt : {engine::Vec3{1, 0, 0}, engine::Vec3{1, 2, 0}, engine::Vec3{0.5f, 1, -1}}) {
        SCOPED_TRACE(hintAt.y);
        hint->SetPosition(hintAt);
        // About 1.33 from the shoulder and so well within reach, which forces a bend. A straight
        // arm would have no sideways direction to compare.
        aim->SetPosition({1.3f, 1, 0.3f});
        runtime.RunFrames(1);
        const engine::Vec3 line = glm::normalize(aim->GetPosition() - upper->GetPosition());
        // Removes the part of the offset that runs along the line from shoulder to target, leaving
        // the direction in which a point lies off that line.
        const auto across = [&](engine::Vec3 p) {
            const engine::Vec3 d = p - upper->GetPosition();
            return d - glm::dot(d, line) * line;
        };
        // Both vectors have length 1, so this is the cosine of the angle between them: above 0.9
        // means within about 26 degrees.
        EXPECT_GT(glm::dot(glm::normalize(across(fore->GetPosition())), glm::normalize(across(hintAt))), 0.9f);
    }
}

TEST_F(ArmIk, ATargetOnTheShoulderLeavesTheArmWhole) {
    IkHelper& ik = Arm();
    ik.isEnable = true;
    // The target coincides with the shoulder, so there is no direction to aim in and the distance
    // is zero.
    aim->SetPosition({0, 1, 0});
    // Several frames, because a broken rotation would be carried into the next solve.
    runtime.RunFrames(3);
    for (engine::Transform* bone : {upper, fore, hand}) {
        EXPECT_TRUE(Finite(bone->GetPosition()));
        EXPECT_TRUE(Finite(bone->GetEulerAngles()));
    }
    EXPECT_NEAR(glm::distance(fore->GetLocalPosition(), engine::Vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(hand->GetLocalPosition(), engine::Vec3(1, 0, 0)), 0, 1e-5f);
}

TEST_F(ArmIk, TransitionBlendsFromTheAnimatedPoseAndIsClamped) {
    for (bool human : {false, true}) {
        SCOPED_TRACE(human ? "human" : "plain");
        // Both solvers go through the same steps, the human one through its base type.
        IkHelper* ik = human ? &Arm<IkHumanHelper>() : &Arm<IkHelper>();
        ik->isEnable = true;
        ik->transition = 0;
        // The animation has swung the upper arm forward.
        upper->SetLocalEulerAngles({0, -40, 0});
        aim->SetPosition({1, 1.5f, 1});
        // Taken before the frame runs: at transition 0 the solver must leave the bones as the
        // animation posed them.
        const engine::Quat animatedUpper = upper->GetRotation();
        const engine::Quat animatedFore = fore->GetRotation();
        runtime.RunFrames(1);
        EXPECT_LT(engine::Angle(upper->GetRotation(), animatedUpper), 0.05f);
        EXPECT_LT(engine::Angle(fore->GetRotation(), animatedFore), 0.05f);

        // Out of range on purpose. It is cut to 1, the field itself is changed, and the hand then
        // reaches the target fully.
        ik->transition = 2;
        runtime.RunFrames(1);
        EXPECT_EQ(ik->transition, 1);
        EXPECT_NEAR(glm::distance(hand->GetPosition(), aim->GetPosition()), 0, 1e-3f);

        ik->isEnable = false;
        // A pose set while the solver is off has to survive the frame unchanged.
        upper->SetLocalEulerAngles({0, 25, 0});
        const engine::Quat untouched = upper->GetRotation();
        runtime.RunFrames(1);
        EXPECT_LT(engine::Angle(upper->GetRotation(), untouched), 1e-3f);
    }
}

TEST_F(ArmIk, TheHumanRigPlacesItsElbowHintFromTheAnimatedUpperArm) {
    IkHumanHelper& ik = Arm<IkHumanHelper>();
    ik.isEnable = true;
    ik.adjustAnimation = true;
    upper->SetLocalEulerAngles({0, 30, 0});
    // Worked out before the frame, because the solve turns the upper arm and with it the axes used
    // here. The hint goes one unit against the arm's right and one along its up.
    const engine::Vec3 expected = upper->GetPosition() - upper->Right() + upper->Up();
    aim->SetPosition({1.2f, 1.4f, 0.5f});
    runtime.RunFrames(1);
    EXPECT_NEAR(glm::distance(hint->GetPosition(), expected), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(hand->GetPosition(), aim->GetPosition()), 0, 1e-3f);
}

}  // namespace
