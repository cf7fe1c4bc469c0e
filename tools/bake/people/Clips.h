#pragma once

#include <vector>

#include "bake/kit/model/Model.h"
#include "bake/kit/model/Skeleton.h"

namespace people {

/// Every clip of the person model, by the names that the people's states and the missions ask for:
/// walks and runs in place, idles, talk and phone, aims and shots with each weapon, cover, hostages,
/// hits on the upper body, and deaths that fall and stay down.
std::vector<bake::Clip> MakePeopleClips(const bake::Skeleton& skeleton, const bake::Skeleton::Rig& rig);

}  // namespace people
