#pragma once

#include "bake/kit/model/Model.h"
#include "bake/kit/model/Pose.h"
#include "bake/kit/model/Skeleton.h"

namespace bake {

/// The walk's measures: one cycle is two steps.
struct WalkStyle {
    float cycleSeconds = 1.0f;
    /// Of the thighs, forward and back at heel strike, in degrees.
    float stride = 24;
    /// Of the upper arms, opposite to the legs.
    float armSwing = 19;
    float bounce = 0.03f;
};

/// A walk in place (the mover carries the figure): four key poses, the second half the first mirrored.
/// Arms swing against the legs; the front foot strikes heel first and the back foot rolls off its toes.
Clip MakeWalkClip(const Skeleton& skeleton, const Skeleton::Rig& rig, const WalkStyle& style = {},
                  std::string name = "npc_M_walk_01");
/// Standing and breathing: the chest rises and falls, the weight shifts, the head looks about a little.
Clip MakeIdleClip(const Skeleton& skeleton, const Skeleton::Rig& rig, std::string name = "npc_M_idle_01");

/// The key poses of the walk, for other clips to start from: heel strike of the right foot, and the
/// right foot under the body with the left passing it.
Pose WalkContactPose(const WalkStyle& style = {});
Pose WalkPassingPose(const WalkStyle& style = {});

}  // namespace bake
