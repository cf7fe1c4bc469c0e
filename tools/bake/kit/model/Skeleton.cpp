/*
 * Builds a rest-pose skeleton bone by bone and writes it into a model as nodes and a skin. Bones
 * sit in one vector and refer to their parent by index, with a negative index for a root. `Add`
 * refuses a parent that is not there yet, and `AddTo` relies on that order to create its nodes in
 * one forward pass.
 */
#include "bake/kit/model/Skeleton.h"

#include <stdexcept>

namespace bake {

int Skeleton::Add(std::string name, int parent, Vec3 head) {
    if (parent >= int(bones.size())) throw std::out_of_range("A bone's parent must come before it: " + name);
    bones.push_back({std::move(name), parent, head});
    return int(bones.size()) - 1;
}

int Skeleton::Add(std::string name, std::string_view parent, Vec3 head) {
    return Add(std::move(name), Find(parent), head);
}

// Names may repeat, and the bone added first is then the one found.
int Skeleton::TryFind(std::string_view name) const {
    for (int i = 0; i < int(bones.size()); ++i) {
        if (bones[i].name == name) return i;
    }
    return -1;
}

int Skeleton::Find(std::string_view name) const {
    const int bone = TryFind(name);
    if (bone < 0) throw std::out_of_range("No bone named " + std::string(name));
    return bone;
}

std::vector<int> Skeleton::Children(int bone) const {
    std::vector<int> children;
    for (int i = 0; i < int(bones.size()); ++i) {
        if (bones[i].parent == bone) children.push_back(i);
    }
    return children;
}

Vec3 Skeleton::Tail(int bone) const {
    constexpr float kLeafLength = 0.08f;
    const std::vector<int> children = Children(bone);
    if (!children.empty()) return bones[children.front()].head;
    const Bone& b = bones.at(bone);
    // A root has no parent to continue from, so it counts as coming from straight below and its
    // tail points up.
    const Vec3 from = b.parent >= 0 ? bones[b.parent].head : b.head - engine::kUp;
    const Vec3 direction = engine::Normalized(b.head - from);
    return b.head + (direction == Vec3(0) ? engine::kUp : direction) * kLeafLength;
}

Skeleton::Rig Skeleton::AddTo(Model& model, int parentNode, int meshNode, std::string skinName) const {
    Rig rig;
    const Vec3 base = engine::TransformPoint(model.WorldMatrices().at(parentNode), Vec3(0));
    for (const Bone& bone : bones) {
        const Vec3 parentHead = bone.parent >= 0 ? bones[bone.parent].head : base;
        const int parent = bone.parent >= 0 ? rig.nodes[bone.parent] : parentNode;
        // Offsets are relative to the parent: a head at height 1.5 under one at 1.0 gets 0.5.
        rig.nodes.push_back(model.AddNode(bone.name, parent, bone.head - parentHead));
    }
    model.skins.push_back({std::move(skinName), rig.nodes, rig.nodes.empty() ? -1 : rig.nodes.front()});
    rig.skin = int(model.skins.size()) - 1;
    model.nodes.at(meshNode).skin = rig.skin;
    return rig;
}

}  // namespace bake
