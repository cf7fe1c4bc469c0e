#pragma once

#include <map>
#include <string>

#include "bake/kit/model/Mesh.h"
#include "bake/kit/model/Skeleton.h"

// Two ways to weigh a mesh to its skeleton. Painting binds each part rigidly while it is built
// (`MeshBuilder::Bone`), and `BlendJoints` then softens the seams, so the weights follow the parts the
// artist meant. `AutomaticWeights` needs no binding at all and weighs by distance to the bones.
namespace bake {

struct JointBlend {
    struct Joint {
        /// How far either side of the joint, along the child bone, the two bones share the vertices.
        float radius = 0.06f;
        /// Vertices further than this from the child bone's axis are not shared.
        float reach = 0.3f;
    };
    Joint joint;
    /// Joints that differ, by the name of the bone whose head they are at.
    std::map<std::string, Joint, std::less<>> joints;
};

/// Shares the vertices near each joint between the bones on either side: half and half on the joint's
/// plane, all to one side at `radius` from it along the child bone.
void BlendJoints(Mesh& mesh, const Skeleton& skeleton, const JointBlend& blend = {});

/// Weighs every vertex to the (up to) four nearest bones, by inverse distance to each bone's segment
/// raised to `sharpness`.
void AutomaticWeights(Mesh& mesh, const Skeleton& skeleton, float sharpness = 4);

/// Keeps the four largest weights of each vertex, summing to one.
void NormalizeWeights(Mesh& mesh);

}  // namespace bake
