/*
 * Builds up a model's nodes, meshes and materials and works out where the nodes stand, at rest or
 * posed by a clip. SampleTrack reads one track at one moment, WorldMatrices puts such values in
 * place of the rest ones and chains the local transforms down from the parents, and SkinMatrices
 * takes world matrices of that kind as `posedWorld`. Links between the parts are positions in the
 * model's vectors, so removing or reordering entries breaks them.
 */
#include "bake/kit/model/Model.h"

#include <algorithm>
#include <stdexcept>

namespace bake {

float Clip::Length() const {
    float length = 0;
    for (const Track& track : tracks) {
        // Key times are taken to ascend, so the last one ends the track.
        if (!track.times.empty()) length = std::max(length, track.times.back());
    }
    return length;
}

int Model::AddNode(std::string name, int parent, Vec3 position, Quat rotation) {
    Node node;
    node.name = std::move(name);
    node.parent = parent;
    node.position = position;
    node.rotation = rotation;
    nodes.push_back(std::move(node));
    return int(nodes.size()) - 1;
}

int Model::AddMesh(Mesh mesh, int node) {
    meshes.push_back(std::move(mesh));
    // `at` throws for a node that does not exist, which keeps the plain indexing below in range.
    nodes.at(node).mesh = int(meshes.size()) - 1;
    return nodes[node].mesh;
}

int Model::AddMaterial(Material material) {
    materials.push_back(std::move(material));
    return int(materials.size()) - 1;
}

int Model::Find(std::string_view name) const {
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (nodes[i].name == name) return i;
    }
    return -1;
}

Mat4 Model::LocalMatrix(int node) const {
    const Node& n = nodes.at(node);
    return engine::Trs(n.position, n.rotation, n.scale);
}

std::vector<Mat4> Model::WorldMatrices(const Clip* clip, float time) const {
    std::vector<Vec3> positions, scales;
    std::vector<Quat> rotations;
    for (const Node& node : nodes) {
        positions.push_back(node.position);
        rotations.push_back(node.rotation);
        scales.push_back(node.scale);
    }
    if (clip) {
        // A track replaces the node's rest value instead of adding to it, and the last track for
        // the same node and channel wins.
        for (const Track& track : clip->tracks) {
            const Vec4 value = SampleTrack(track, time);
            switch (track.channel) {
                case Channel::Translation: positions.at(track.node) = Vec3(value); break;
                case Channel::Rotation: rotations.at(track.node) = Quat(value.w, value.x, value.y, value.z); break;
                case Channel::Scale: scales.at(track.node) = Vec3(value); break;
            }
        }
    }
    std::vector<Mat4> world(nodes.size());
    std::vector<bool> done(nodes.size(), false);
    // Parents may come after their children in the list, so each node climbs until it meets a finished one.
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        std::vector<int> chain;
        for (int at = int(start); at >= 0 && !done[at]; at = nodes[at].parent) {
            // Two nodes that are each other's parent would climb forever; here their chain reaches
            // three entries and throws.
            if (chain.size() > nodes.size()) throw std::runtime_error("The model's nodes form a cycle");
            chain.push_back(at);
        }
        // Goes from the topmost unfinished node down, so `world[parent]` is ready before a child
        // uses it.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const int parent = nodes[*it].parent;
            const Mat4 local = engine::Trs(positions[*it], rotations[*it], scales[*it]);
            world[*it] = parent >= 0 ? world[parent] * local : local;
            done[*it] = true;
        }
    }
    return world;
}

std::vector<Mat4> SkinMatrices(const Model& model, int skin, const std::vector<Mat4>& posedWorld) {
    const Skin& s = model.skins.at(skin);
    std::vector<Mat4> rest;
    if (s.inverseBindMatrices.size() != s.joints.size()) rest = model.WorldMatrices();
    Mat4 meshRest(1);
    for (int i = 0; i < int(model.nodes.size()); ++i) {
        if (model.nodes[i].skin == skin) {
            if (rest.empty()) rest = model.WorldMatrices();
            meshRest = rest[i];
            break;
        }
    }
    std::vector<Mat4> matrices;
    for (std::size_t j = 0; j < s.joints.size(); ++j) {
        // Without one stored matrix per joint, a vertex goes from the mesh node's space to its
        // rest place in the model and then into the joint's space. In the rest pose the joint's
        // two matrices cancel and leave `meshRest`.
        const Mat4 inverseBind = j < s.inverseBindMatrices.size() && s.inverseBindMatrices.size() == s.joints.size()
                                     ? s.inverseBindMatrices[j]
                                     : glm::inverse(rest[s.joints[j]]) * meshRest;
        matrices.push_back(posedWorld.at(s.joints[j]) * inverseBind);
    }
    return matrices;
}

Vec4 SampleTrack(const Track& track, float time) {
    if (track.times.empty()) return Vec4(0);
    if (time <= track.times.front()) return track.values.front();
    if (time >= track.times.back()) return track.values.back();
    // Finds the first key later than `time`; the checks above keep it off both ends. Keys at 0, 1
    // and 3 with time 1.5 give i = 1 and t = 0.25. Where keys share a time the last of them is
    // taken, so the divisor below stays above zero.
    const auto next = std::upper_bound(track.times.begin(), track.times.end(), time);
    const std::size_t i = std::size_t(next - track.times.begin()) - 1;
    const float t = (time - track.times[i]) / (track.times[i + 1] - track.times[i]);
    const Vec4 a = track.values[i], b = track.values[i + 1];
    if (track.channel != Channel::Rotation) return a + (b - a) * t;
    const Quat q = engine::Slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace bake
