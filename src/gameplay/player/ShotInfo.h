#pragma once

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"

class AbsItem;

/// The player's states: None until the first change.
enum class PlayerState { None = 0, Idle = 1, Aim = 2, Fire = 3, Reload = 4 };

/// What lies under the cross-hair: the item hit (none when the collider's object has no item) and the hit
/// itself. Each aim query makes a new one; it travels in messages as a shared pointer.
struct ShotInfo {
    engine::Ref<AbsItem> target;
    engine::RayHit raycastHit;
};

using ShotInfoPtr = std::shared_ptr<ShotInfo>;
