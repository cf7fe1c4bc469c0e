#pragma once

#include <map>
#include <string>

#include "bake/kit/Mesh.h"
#include "bake/kit/Skeleton.h"

// Two ways to weigh a mesh to its skeleton. Painting binds each part rigidly while it is built
// (`MeshBuilder::Bone`), and `BlendJoints` then softens the seams, so the weights follow the parts the
// artist meant. `AutomaticWeights` needs no binding at all and weighs by distance to the bones.
namespace bake {

struct JointBlend {
    /// How far either side of a joint, along the child bone, the two bones share the vertices.
    float radius = 0.06f;
    /// Per-bone radii for the joint at that bone's head.
    std::map<std::string, float, std::less<>> radii;
    /// Vertices further than this from the child bone's axis, as a multiple of its radius, are not shared.
    float reach = 2.5f;
};

/// Shares the vertices near each joint between the bone they were painted to and its neighbour across
/// the joint: half and half on the joint's plane, fading to none at `radius`.
void BlendJoints(Mesh& mesh, const Skeleton& skeleton, const JointBlend& blend = {});

/// Weighs every vertex to the (up to) four nearest bones, by inverse distance to each bone's segment
/// raised to `sharpness`.
void AutomaticWeights(Mesh& mesh, const Skeleton& skeleton, float sharpness = 4);

/// Keeps the four largest weights of each vertex, summing to one.
void NormalizeWeights(Mesh& mesh);

}  // namespace bake
