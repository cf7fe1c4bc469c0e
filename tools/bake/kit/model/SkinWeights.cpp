#include "bake/kit/model/SkinWeights.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bake {
namespace {

struct Influence {
    int bone;
    float weight;
};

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
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0;
    return glm::distance(p, a + ab * t);
}

}  // namespace

void BlendJoints(Mesh& mesh, const Skeleton& skeleton, const JointBlend& blend) {
    const auto jointAt = [&](int bone) {
        const auto at = blend.joints.find(skeleton.Bones()[bone].name);
        return at == blend.joints.end() ? blend.joint : at->second;
    };
    // The share of a point that belongs to the child side of the joint at `child`'s head, or a negative
    // value for a point too far from the child's axis to be shared. It depends on the point alone, not on
    // the side it was painted to, so that copies of one corner painted to either side move together.
    const auto childShare = [&](int child, Vec3 p) {
        const Vec3 head = skeleton.Head(child);
        const Vec3 axis = engine::Normalized(skeleton.Tail(child) - head);
        const float along = glm::dot(p - head, axis);
        const JointBlend::Joint joint = jointAt(child);
        if (glm::length(p - head - axis * along) > joint.reach) return -1.0f;
        return std::clamp(0.5f + 0.5f * along / joint.radius, 0.0f, 1.0f);
    };
    for (Vertex& vertex : mesh.vertices) {
        if (vertex.weights != Vec4(1, 0, 0, 0)) continue;  // only rigidly painted vertices
        const int bone = vertex.joints[0];
        if (bone >= skeleton.Count()) continue;
        std::vector<Influence> influences;
        float own = 1;
        const int parent = skeleton.Bones()[bone].parent;
        if (parent >= 0) {
            const float share = childShare(bone, vertex.position);
            if (share >= 0 && share < 1) {
                influences.push_back({parent, 1 - share});
                own = share;
            }
        }
        float given = 0;
        std::vector<Influence> toChildren;
        for (int child : skeleton.Children(bone)) {
            const float share = childShare(child, vertex.position);
            if (share > 0) toChildren.push_back({child, share * own});
            if (share > 0) given += share * own;
        }
        // Where two children's joints overlap, they split what this bone gives up.
        const float scale = given > own ? own / given : 1;
        for (Influence& i : toChildren) influences.push_back({i.bone, i.weight * scale});
        influences.push_back({bone, own - given * scale});
        if (influences.size() > 1) Store(vertex, std::move(influences));
    }
}

void AutomaticWeights(Mesh& mesh, const Skeleton& skeleton, float sharpness) {
    constexpr float kNear = 1e-3f;
    for (Vertex& vertex : mesh.vertices) {
        std::vector<Influence> influences;
        for (int bone = 0; bone < skeleton.Count(); ++bone) {
            const float d = SegmentDistance(vertex.position, skeleton.Head(bone), skeleton.Tail(bone));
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
