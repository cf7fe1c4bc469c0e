#pragma once

#include <functional>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Math.h"

namespace engine {
class Camera;
}
class AbsTimeline;

/// Plays sets of timeline steps side by side, each on its own clock. Its object is the root of the roduza
/// rifle's bullet camera: a "Bullet" child that carries the bullet's moves and the model "bullet_03", a "Camera"
/// child whose steps drive the player's camera, an effect step and a callback step that lands the hit.
class TimelineManager : public SingletonScript<TimelineManager> {
public:
    /// Starts every step at once, in order; steps that start at 0 do their first frame before this returns.
    void Play(const std::vector<AbsTimeline*>& timelines);

    /// Fills the bullet camera with one shot and plays it: the bullet flies from `from` (turned as `rotation`)
    /// to `to`, the camera rides along, looks at `hitPoint`, and `onHit` runs when the callback step ends. False,
    /// with the error logged and nothing played, when the sequence lacks one of its parts.
    bool PlayBulletCamera(engine::Vec3 from, engine::Quat rotation, engine::Vec3 to, engine::Vec3 hitPoint,
                          engine::Camera* camera, std::function<void()> onHit);

    static void Reflect(engine::TypeBuilder<TimelineManager>& type);
};
