#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
class Camera;
class Label;
class Transform;
}  // namespace engine

/// Turns its object with the mouse while the look axis is held: for looking round a test scene.
class MouseLooker : public engine::Script {
public:
    static constexpr const char* MouseLook = "MouseLook";
    static constexpr const char* MouseX = "MouseX";
    static constexpr const char* MouseY = "MouseY";

    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -80;
    float maximumY = 80;
    float rotationX = 0;
    float rotationY = 0;
    engine::Quat originalRotation{1, 0, 0, 0};

    /// Brings the angle once into -360..360 from either side, then clamps it.
    static float ClampAngle(float angle, float min, float max);

    void OnStart() override;
    void OnFrame() override;
    static void Reflect(engine::TypeBuilder<MouseLooker>& type);
};

/// Flies its object with the movement axes, in its own axes or the world's.
class FreeMove : public engine::Script {
public:
    static constexpr const char* MoveFB = "MoveFB";
    static constexpr const char* StrafeRL = "StrafeRL";
    static constexpr const char* MoveUD = "MoveUD";

    bool adaptToDirection = true;
    float speed = 3;
    engine::Vec3 moveDirection{0, 0, 0};

    void OnStart() override;
    void OnPhysicsStep() override;
    static void Reflect(engine::TypeBuilder<FreeMove>& type);

private:
    engine::Transform* trans = nullptr;
};

/// Shows its object's axes as rays.
class CameraDebug : public engine::Script {
public:
    void OnFrame() override;
    static void Reflect(engine::TypeBuilder<CameraDebug>& type) { type.template Base<engine::Script>(); }
};

/// Names a camera for developers; nothing reads it.
class ViewCamera : public engine::Script {
public:
    engine::Ref<engine::Camera> viewCamera;
    static void Reflect(engine::TypeBuilder<ViewCamera>& type);
};

/// Holds a label for a frame rate, which it leaves as it is.
class WidgetFps : public engine::Script {
public:
    engine::Ref<engine::Label> uiLabel;
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;

    void OnStart() override;
    static void Reflect(engine::TypeBuilder<WidgetFps>& type);
};
