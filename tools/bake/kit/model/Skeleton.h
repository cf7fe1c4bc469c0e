#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/kit/model/Model.h"

namespace bake {

/// One bone. At rest no bone is turned, so a bone's frame is the model's and only its head moves it.
struct Bone {
    std::string name;
    int parent = -1;
    /// Where the bone starts at rest, in model space.
    Vec3 head{};
};

/// Named bones in a hierarchy with a rest pose. A bone's index is its joint index in the mesh and the skin.
class Skeleton {
public:
    /// Parents come before their children.
    int Add(std::string name, int parent, Vec3 head);
    int Add(std::string name, std::string_view parent, Vec3 head);
    /// Throws `std::out_of_range` naming a missing bone.
    int Find(std::string_view name) const;
    int TryFind(std::string_view name) const;

    const std::vector<Bone>& Bones() const { return bones; }
    int Count() const { return int(bones.size()); }
    Vec3 Head(int bone) const { return bones.at(bone).head; }
    /// Where the bone ends: its first child's head, or a short way on from its parent for a bone without one.
    Vec3 Tail(int bone) const;
    std::vector<int> Children(int bone) const;

    /// The nodes of a skinned model: one per bone under `parentNode`, and a skin on `meshNode`.
    struct Rig {
        std::vector<int> nodes;
        int skin = -1;
    };
    Rig AddTo(Model& model, int parentNode, int meshNode, std::string skinName = "skin") const;

private:
    std::vector<Bone> bones;
};

}  // namespace bake
