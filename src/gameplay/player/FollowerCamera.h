#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class FollowerCameraTarget;

/// Holds its object, as a rule a camera, rigidly to a target: the target's rotation turned by a fixed offset,
/// and its position moved by a fixed offset in that rotation. Scenes place it; no code drives it.
class FollowerCamera : public engine::Script {
public:
    engine::Ref<engine::GameObject> target;
    /// From the target's position, in the follower's own new orientation.
    engine::Vec3 targetPositionOffset{};
    /// Euler degrees, applied in the target's frame.
    engine::Vec3 targetRotationOffset{};

    void OnStart() override { InitTarget(); }
    void InitTarget();
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<FollowerCamera>& type);
};

/// The mark a follower leaves on its target, with the way back to the follower.
class FollowerCameraTarget : public engine::Script {
public:
    engine::Ref<FollowerCamera> followerCamera;

    static void Reflect(engine::TypeBuilder<FollowerCameraTarget>& type);
};
