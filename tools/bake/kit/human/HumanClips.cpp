#include "bake/kit/human/HumanClips.h"

#include "bake/kit/human/HumanSkeleton.h"
#include "bake/kit/model/ClipBuilder.h"

namespace bake {
namespace {

std::string L(std::string_view part) {
    return bones::Side(part, 'L');
}
std::string R(std::string_view part) {
    return bones::Side(part, 'R');
}

}  // namespace

Pose WalkContactPose(const WalkStyle& style) {
    const float k = style.stride / 24;
    Pose pose;
    // Both legs are spread, so the hips are at their lowest, turned with the leading leg.
    pose.Shift(bones::kPelvis, {0, -style.bounce, 0}).Turn(bones::kPelvis, {0, -5 * k, 0});
    pose.Turn(bones::kSpine1, {2, 7 * k, 0}).Turn(bones::kHead, {-2, -2 * k, 0});
    // Right heel strikes with the toes up; the left foot rolls off its toes behind.
    pose.Turn(R("Thigh"), {-style.stride, 0, 0}).Turn(R("Calf"), {5 * k, 0, 0}).Turn(R("Foot"), {4 * k, 0, 0});
    pose.Turn(L("Thigh"), {17 * k, 0, 0}).Turn(L("Calf"), {16 * k, 0, 0}).Turn(L("Foot"), {-6 * k, 0, 0});
    pose.Turn(R("UpperArm"), {style.armSwing, 0, 2}).Turn(R("Forearm"), {-10, 0, 0});
    pose.Turn(L("UpperArm"), {-style.armSwing * 1.05f, 0, -2}).Turn(L("Forearm"), {-30, 0, 0});
    pose.Turn(R("Hand"), {-4, 0, 0}).Turn(L("Hand"), {-8, 0, 0});
    return pose;
}

Pose WalkPassingPose(const WalkStyle& style) {
    const float k = style.stride / 24;
    Pose pose;
    // Standing on the straight right leg, the hips at their highest, dropping a little on the free side.
    pose.Shift(bones::kPelvis, {0, style.bounce * 0.4f, 0}).Turn(bones::kPelvis, {0, 0, 2.5f * k});
    pose.Turn(bones::kSpine1, {2, 0, -2 * k}).Turn(bones::kHead, {-2, 0, 0});
    pose.Turn(R("Thigh"), {2 * k, 0, -1}).Turn(R("Calf"), {3 * k, 0, 0}).Turn(R("Foot"), {-5 * k, 0, 0});
    // The left leg swings through with the knee bent so the toes clear the ground.
    pose.Turn(L("Thigh"), {-20 * k, 0, 0}).Turn(L("Calf"), {46 * k, 0, 0}).Turn(L("Foot"), {-12 * k, 0, 0});
    pose.Turn(R("UpperArm"), {2, 0, 2}).Turn(R("Forearm"), {-16, 0, 0});
    pose.Turn(L("UpperArm"), {-2, 0, -2}).Turn(L("Forearm"), {-20, 0, 0});
    pose.Turn(R("Hand"), {-6, 0, 0}).Turn(L("Hand"), {-6, 0, 0});
    return pose;
}

Clip MakeWalkClip(const Skeleton& skeleton, const Skeleton::Rig& rig, const WalkStyle& style, std::string name) {
    const float t = style.cycleSeconds;
    const Pose contact = WalkContactPose(style), passing = WalkPassingPose(style);
    ClipBuilder clip(std::move(name), t, true);
    clip.Key(0, contact).Key(t * 0.25f, passing).Key(t * 0.5f, contact.Mirrored()).Key(t * 0.75f, passing.Mirrored());
    return clip.Build(skeleton, rig);
}

Clip MakeIdleClip(const Skeleton& skeleton, const Skeleton::Rig& rig, std::string name) {
    // A breath every two seconds, and a slow shift of weight from one foot to the other over the whole clip.
    const auto breath = [](float in, float weight, float look) {
        Pose pose;
        pose.Shift(bones::kPelvis, {0.012f * weight, -0.004f * std::abs(weight), 0})
            .Turn(bones::kPelvis, {0, 0, -1.5f * weight});
        pose.Turn(bones::kSpine, {0, 0, 1.0f * weight});
        pose.Turn(bones::kSpine1, {1.5f - 2.0f * in, 0, 0.5f * weight});
        pose.Turn(bones::kSpine2, {-1.2f * in, 0, 0});
        pose.Turn(bones::kNeck, {0.8f * in, look * 0.4f, 0}).Turn(bones::kHead, {1.0f * in - 1, look, -weight});
        pose.Turn(R("Clavicle"), {0, 0, 2.2f * in}).Turn(L("Clavicle"), {0, 0, -2.2f * in});
        pose.Turn(R("UpperArm"), {-1 - 1.5f * in, 0, -1.5f * in + 1}).Turn(R("Forearm"), {-8 - 2 * in, 0, 0});
        pose.Turn(L("UpperArm"), {-1 - 1.5f * in, 0, 1.5f * in - 1}).Turn(L("Forearm"), {-8 - 2 * in, 0, 0});
        pose.Turn(R("Hand"), {-5, 0, 0}).Turn(L("Hand"), {-5, 0, 0});
        // The leg that carries the weight is straight, the other eased at the knee.
        pose.Turn(R("Thigh"), {-1.0f * (1 + weight), 0, 1.5f * weight}).Turn(R("Calf"), {2.5f * (1 + weight), 0, 0});
        pose.Turn(L("Thigh"), {-1.0f * (1 - weight), 0, 1.5f * weight}).Turn(L("Calf"), {2.5f * (1 - weight), 0, 0});
        return pose;
    };
    ClipBuilder clip(std::move(name), 6, true);
    clip.Key(0, breath(0, -0.6f, 0))
        .Key(1.2f, breath(1, -0.4f, 2))
        .Key(2.0f, breath(0.1f, 0, 4))
        .Key(3.2f, breath(1, 0.5f, 1))
        .Key(4.0f, breath(0, 0.6f, -3))
        .Key(5.2f, breath(0.95f, 0.1f, -2));
    return clip.Build(skeleton, rig);
}

}  // namespace bake
