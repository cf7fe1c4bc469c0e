#pragma once

#include <memory>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Math.h"

namespace engine {
class Camera;
class RenderTexture;
class Transform;
}  // namespace engine

/// The camera of the menus' weapon preview: it draws the weapon stage (or the character holding the gun) into
/// a texture of its own, which every preview part on the screens shows, and glides towards the viewpoint that
/// the screens choose. Drags and an idle spin turn the viewpoint's parent, the pivot. One lives in scene "Main".
class GunCamera : public SingletonScript<GunCamera> {
public:
    /// The viewpoint glided to; its parent is the pivot that drags and the idle spin turn.
    engine::Ref<engine::Transform> target;
    /// What is moved; the camera's own object when unset.
    engine::Ref<engine::Transform> trans;
    /// Only y counts: the pivot's idle spin in degrees a second. Its sign follows the last drag.
    engine::Vec3 velocity{0, 12, 0};
    engine::Ref<engine::Camera> renderCamera;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    bool rotate = false;
    /// The limits of the pivot's vertical angle.
    engine::Vec2 xRange{-30, 30};

    /// How quickly the camera closes on its viewpoint, per second.
    static constexpr float kGlide = 12;
    /// Drags turn the view by this many degrees an inch.
    static constexpr float kDragDegreesPerInch = 30;
    /// The jolt of a finished upgrade, played on the camera's child "shake".
    static constexpr const char* kShakeClip = "camera_shake_01";

    /// The texture's share of the screen: smaller on big screens, to keep the cost down.
    static float ResolutionFactor(int screenWidth, int screenHeight);
    /// Makes a texture of the screen's size times `percentage` and draws into it.
    void SetResolution(float percentage);
    /// Turns the pivot by a drag of (dx, dy) pixels; only while `rotate` is set.
    void Rotate(float dx, float dy);
    /// Sets the field of view as it would be on a 16:9 picture; narrower pictures widen it so that they show
    /// the same width of the stage.
    void SetFieldOfView(float degrees);
    /// Points the camera at a viewpoint: turning it slowly, or holding it still.
    void LookAt(engine::Transform* viewpoint, bool turning);

    /// Plays or stops the jolt of a finished upgrade.
    void Shake(bool on);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<GunCamera>& type);
};
