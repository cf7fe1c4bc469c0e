/*
 * Gives mesh vertices their bone weights, up to four each. BlendJoints softens vertices bound to a
 * single bone near the joints, AutomaticWeights replaces all weights by distance, and
 * NormalizeWeights tidies what is there. All three gather a list of influences per vertex and hand
 * it to Store, which does the limiting and scaling.
 */
#include "bake/kit/SkinWeights.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bake {
namespace {

struct Influence {
    int bone;
    float weight;
};

// Sorting comes before the cut to four, and scaling after it, so the strongest bones survive and
// their weights sum to one. Equal weights go to the lower bone index, which keeps the result
// independent of the sort. If the kept weights total zero, the first bone takes everything; an
// empty list leaves all weights zero.
void Store(Vertex& vertex, std::vector<Influence> influences) {
    std::sort(influences.begin(), influences.end(), [](const Influence& a, const Influence& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.bone < b.bone;
    });
    if (influences.size() > 4) influences.resize(4);
    float total = 0;
    for (const Influence& i : influences) total += i.weight;
    vertex.joints = {};
    vertex.weights = Vec4(0);
    for (std::size_t k = 0; k < influences.size(); ++k) {
        vertex.joints[k] = std::uint16_t(influences[k].bone);
        vertex.weights[int(k)] = total > 0 ? influences[k].weight / total : (k == 0 ? 1.0f : 0.0f);
    }
}

float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A bone of zero length is treated as the point a.
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0;
    return glm::distance(p, a + ab * t);
}

}  // namespace

void BlendJoints(Mesh& mesh, const Skeleton& skeleton, const JointBlend& blend) {
    const auto radiusAt = [&](int bone) {
        const auto at = blend.radii.find(skeleton.Bones()[bone].name);
        return at == blend.radii.end() ? blend.radius : at->second;
    };
    // How far along the child bone's axis a point lies from the joint, and how far from the axis.
    const auto measure = [&](int child, Vec3 p) {
        const Vec3 head = skeleton.Head(child);
        const Vec3 axis = engine::Normalized(skeleton.Tail(child) - head);
        const float along = glm::dot(p - head, axis);
        return std::pair{along, glm::length(p - head - axis * along)};
    };
    for (Vertex& vertex : mesh.vertices) {
        // Vertices that already share bones are skipped, so blended ones are not blended again.
        if (vertex.weights != Vec4(1, 0, 0, 0)) continue;  // only rigidly painted vertices
        const int bone = vertex.joints[0];
        if (bone >= skeleton.Count()) continue;
        std::vector<Influence> influences;
        float shared = 0;
        // Across the joint at this bone's head, towards the parent.
        const int parent = skeleton.Bones()[bone].parent;
        if (parent >= 0) {
            const float radius = radiusAt(bone);
            const auto [along, across] = measure(bone, vertex.position);
            // With along = 0 on the joint's plane the parent gets 0.5, at +radius 0, and at -0.8
            // radius or beyond its cap of 0.9.
            if (along < radius && across < radius * blend.reach) {
                // A vertex painted to this bone but lying on the parent's side leans to the parent.
                influences.push_back({parent, 0.5f * std::clamp(1 - along / radius, 0.0f, 1.8f)});
            }
        }
        // Across the joints at the heads of its children.
        for (int child : skeleton.Children(bone)) {
            const float radius = radiusAt(child);
            const auto [along, across] = measure(child, vertex.position);
            if (along > -radius && across < radius * blend.reach) {
                // The child's share stops at 0.5, even for vertices well past its joint.
                influences.push_back({child, 0.5f * std::clamp(1 + along / radius, 0.0f, 1.0f)});
            }
        }
        for (const Influence& i : influences) shared += i.weight;
        if (shared <= 0) continue;
        // The painted bone keeps at least 0.1. Two children at 0.5 each are scaled by 0.9 to 0.45,
        // leaving 0.1.
        const float scale = shared > 0.9f ? 0.9f / shared : 1;
        for (Influence& i : influences) i.weight *= scale;
        influences.push_back({bone, 1 - std::min(shared * scale, 0.9f)});
        Store(vertex, std::move(influences));
    }
}

void AutomaticWeights(Mesh& mesh, const Skeleton& skeleton, float sharpness) {
    constexpr float kNear = 1e-3f;
    for (Vertex& vertex : mesh.vertices) {
        std::vector<Influence> influences;
        for (int bone = 0; bone < skeleton.Count(); ++bone) {
            const float d = SegmentDistance(vertex.position, skeleton.Head(bone), skeleton.Tail(bone));
            // kNear keeps the weight finite for a vertex lying on a bone. At sharpness 4, a bone
            // twice as far away weighs about a sixteenth as much.
            influences.push_back({bone, 1 / std::pow(d + kNear, sharpness)});
        }
        Store(vertex, std::move(influences));
    }
    mesh.skinned = true;
}

void NormalizeWeights(Mesh& mesh) {
    for (Vertex& vertex : mesh.vertices) {
        std::vector<Influence> influences;
        for (int k = 0; k < 4; ++k) {
            if (vertex.weights[k] > 0) influences.push_back({vertex.joints[k], vertex.weights[k]});
        }
        Store(vertex, std::move(influences));
    }
}

}  // namespace bake
