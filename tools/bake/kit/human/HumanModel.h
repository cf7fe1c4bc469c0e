#pragma once

#include <string>

#include "bake/kit/human/HumanBody.h"
#include "bake/kit/model/Model.h"

namespace bake {

/// A skinned figure ready to write: a root named `name` holding the skeleton ("Bip001") and the skinned
/// mesh ("body"), one material, and the walk and idle clips. Dressing code adds nodes, meshes and clips.
struct HumanModel {
    Model model;
    Skeleton skeleton;
    Skeleton::Rig rig;
    int bodyNode = -1;
};

HumanModel MakeHumanModel(std::string name, const HumanBuild& build = {}, const HumanLook& look = {});

}  // namespace bake
