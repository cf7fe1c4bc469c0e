#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Routine.h"

namespace engine {
class Camera;
}

/// The kill shot on a mission's last target: time slows, the camera rides behind the bullet from the muzzle
/// to the target, swings round to watch it strike, and holds on the hit before it lets go. The hit lands when
/// the bullet arrives. It runs on the shared handler in real time, so that it plays the same at any time scale.
class BulletCamera {
public:
    static constexpr float kTimeScale = 0.2f;
    /// Real seconds of the flight, the hold after the strike, and the share of the flight spent swinging.
    static constexpr float kFlightSeconds = 1.6f;
    static constexpr float kHoldSeconds = 1.1f;
    static constexpr float kSwing = 0.3f;
    static constexpr float kFieldOfView = 35;
    static constexpr const char* kBulletTemplate = "player/Bullet";

    /// Starts the sequence; false when there is no camera to fly.
    static bool Play(engine::Vec3 from, engine::Quat rotation, engine::Vec3 to, engine::Vec3 hitPoint,
                     engine::Camera* camera, std::function<void()> onHit);

private:
    static engine::Routine FlyC(engine::Vec3 from, engine::Vec3 to, engine::Vec3 hitPoint, engine::Camera* camera,
                                std::function<void()> onHit);
};
