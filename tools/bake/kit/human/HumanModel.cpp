/*
 * Builds the whole figure in dependency order: the body node goes under the root first, because
 * the mesh and the rig both need its index, and the clips come last, because they are made from
 * the finished skeleton and rig.
 */
#include "bake/kit/human/HumanModel.h"

#include "bake/kit/human/HumanClips.h"

namespace bake {

HumanModel MakeHumanModel(std::string name, const HumanBuild& build, const HumanLook& look) {
    HumanModel human;
    Model& model = human.model;
    human.skeleton = MakeHumanSkeleton(build);
    const int root = model.AddNode(std::move(name));
    human.bodyNode = model.AddNode("body", root);
    model.AddMaterial({.name = "figure", .baseColor = Color{}});
    model.AddMesh(MakeHumanBody(human.skeleton, build, look, 0), human.bodyNode);
    human.rig = human.skeleton.AddTo(model, root, human.bodyNode);
    model.clips.push_back(MakeWalkClip(human.skeleton, human.rig));
    model.clips.push_back(MakeIdleClip(human.skeleton, human.rig));
    return human;
}

}  // namespace bake
