/*
 * Carries an object along with its target frame by frame, and at start leaves a marker on the
 * target that links back to the follower.
 */
#include "gameplay/player/FollowerCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"

void FollowerCamera::InitTarget() {
    engine::GameObject* followed = target.TryGet();
    if (!followed) return;
    auto* marker = followed->GetComponent<FollowerCameraTarget>();
    // An existing marker is reused, so calling this again adds no second component.
    if (!marker) marker = followed->AddComponent<FollowerCameraTarget>();
    marker->followerCamera = engine::Ref<FollowerCamera>(this);
}

void FollowerCamera::OnFrame() {
    engine::GameObject* followed = target.TryGet();
    if (!followed) return;
    engine::Transform* from = followed->GetTransform();
    // The target's rotation comes first in the product, so the offset turns about the target's own
    // axes, and the position offset then follows both.
    const engine::Quat rotation = from->GetRotation() * engine::Euler(targetRotationOffset);
    GetTransform()->SetPositionAndRotation(from->GetPosition() + rotation * targetPositionOffset, rotation);
}

void FollowerCamera::Reflect(engine::TypeBuilder<FollowerCamera>& type) {
    type.Base<engine::Script>()
        .Field("target", &FollowerCamera::target)
        .Field("targetPositionOffset", &FollowerCamera::targetPositionOffset)
        .Field("targetRotationOffset", &FollowerCamera::targetRotationOffset);
}

void FollowerCameraTarget::Reflect(engine::TypeBuilder<FollowerCameraTarget>& type) {
    type.Base<engine::Script>().Field("followerCamera", &FollowerCameraTarget::followerCamera);
}
