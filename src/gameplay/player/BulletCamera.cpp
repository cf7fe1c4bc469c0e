/*
 * Plays a slow-motion camera flight behind a bullet and delivers the hit through a callback.
 * `Play` checks the input and hands a coroutine to the shared handler; the coroutine borrows the
 * given camera, moves it by the real clock and puts it back at the end. Once started, it calls the
 * callback a single time, on arrival or when the camera disappears first.
 */
#include "gameplay/player/BulletCamera.h"

#include <algorithm>

#include "core/handler/Handler.h"
#include "core/res/ResManager.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace {

/// Eases in and out, so the camera neither jerks away nor stops dead.
float Smooth(float t) {
    // The clamp lets callers pass times outside the range: 0.25 gives about 0.16, 0.5 gives 0.5,
    // and anything above 1 stays at 1.
    t = engine::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

bool BulletCamera::Play(engine::Vec3 from, engine::Quat, engine::Vec3 to, engine::Vec3 hitPoint, engine::Camera* camera,
                        std::function<void()> onHit) {
    // Too short a path has no usable direction. On false `onHit` is not called, so the caller must
    // apply the hit itself.
    if (!camera || glm::length(to - from) < 0.01f) return false;
    Handler::Instance().StartCoroutineCustom(FlyC(from, to, hitPoint, camera, std::move(onHit)));
    return true;
}

engine::Routine BulletCamera::FlyC(engine::Vec3 from, engine::Vec3 to, engine::Vec3 hitPoint, engine::Camera* camera,
                                   std::function<void()> onHit) {
    const engine::Ref<engine::Camera> held(camera);
    engine::Transform* eye = camera->GetTransform();
    // The pose is kept relative to the parent, so the camera returns to its place even if the
    // parent moves during the flight.
    const engine::Vec3 homePosition = eye->GetLocalPosition();
    const engine::Quat homeRotation = eye->GetLocalRotation();
    const float homeFov = camera->fieldOfView;
    engine::Ref<engine::GameObject> bullet;
    // Without the template the camera still flies and the hit still lands; only the bullet is
    // missing.
    if (ResManager::Load<engine::GameObject>(kBulletTemplate)) {
        bullet = engine::Ref<engine::GameObject>(ResManager::Instantiate(kBulletTemplate));
    }
    const engine::Vec3 path = to - from;
    const engine::Vec3 along = engine::Normalized(path);
    const engine::Quat flight = engine::LookRotation(along);
    // The camera ends up beside the target, a little above, looking back across the line of fire.
    const engine::Vec3 side = engine::Normalized(glm::cross(engine::kUp, along));
    // For a shot along +z the side is +x, which puts the camera at the hit point plus (1.6, 0.5,
    // -2.2).
    const engine::Vec3 watch = hitPoint - along * 2.2f + side * 1.6f + engine::kUp * 0.5f;
    engine::Time::SetTimeScale(kTimeScale);
    bool landed = false;
    const float start = engine::Time::RealTime();
    for (;;) {
        if (!held) break;  // The mission has gone.
        const float t = (engine::Time::RealTime() - start) / kFlightSeconds;
        // The bullet slows as it nears the target, so the last metres can be watched.
        const float travelled = 1 - (1 - engine::Clamp01(t)) * (1 - engine::Clamp01(t));
        // Halfway through the flight time the bullet has covered 1 - 0.5 * 0.5 = 0.75 of the path.
        // After arrival it stays at the end.
        const engine::Vec3 position = from + path * travelled;
        if (engine::GameObject* live = bullet.TryGet()) live->GetTransform()->SetPositionAndRotation(position, flight);
        // Subtracting the offset puts the camera 0.5 behind the bullet, 0.04 above it and 0.12 to
        // the side where `watch` lies.
        const engine::Vec3 chase = position - flight * engine::Vec3(-0.12f, -0.04f, 0.5f);
        // Zero until t = 0.7, 0.5 at t = 0.85, and 1 from the strike on through the hold.
        const float swing = Smooth((t - (1 - kSwing)) / kSwing);
        const engine::Vec3 at = engine::Lerp(chase, watch, swing);
        const engine::Vec3 look = engine::Lerp(position + along, hitPoint, swing) - at;
        eye->SetPositionAndRotation(at, engine::LookRotation(glm::length(look) > 1e-4f ? look : along));
        camera->fieldOfView = engine::Lerp(kFieldOfView, kFieldOfView * 0.8f, swing);
        if (t >= 1 && !landed) {
            landed = true;
            if (engine::GameObject* live = bullet.TryGet()) engine::SceneRuntime::Get().Destroy(live);
            if (onHit) onHit();
        }
        // The limit is 1 + 1.1 / 1.6 = 1.6875, or 2.7 real seconds in all.
        if (t >= 1 + kHoldSeconds / kFlightSeconds) break;
        co_yield nullptr;
    }
    // Reached without a landing when the camera vanished in flight; the target must still take its
    // hit.
    if (!landed && onHit) onHit();
    if (engine::GameObject* live = bullet.TryGet()) engine::SceneRuntime::Get().Destroy(live);
    // Normal speed is set outright; the scale from before the flight is not remembered.
    engine::Time::SetTimeScale(1);
    if (engine::Camera* live = held.TryGet()) {
        live->GetTransform()->SetLocalPosition(homePosition);
        live->GetTransform()->SetLocalRotation(homeRotation);
        live->fieldOfView = homeFov;
    }
}
