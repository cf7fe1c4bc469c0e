#include "devtools/cameras/DebugCameras.h"

#include <algorithm>

#include "devtools/diagnostics/Profiler.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/Label.h"

float MouseLooker::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void MouseLooker::OnStart() {
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
    originalRotation = GetTransform()->GetLocalRotation();
}

void MouseLooker::OnFrame() {
    if (engine::Input::GetAxis(MouseLook) == 0) return;
    rotationX += engine::Input::GetAxis(MouseX) * sensitivityX;
    rotationY += engine::Input::GetAxis(MouseY) * sensitivityY;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    const engine::Quat yaw = engine::AngleAxis(rotationX, {0, 1, 0});
    const engine::Quat pitch = engine::AngleAxis(rotationY, {-1, 0, 0});
    GetTransform()->SetLocalRotation(originalRotation * yaw * pitch);
}

void MouseLooker::Reflect(engine::TypeBuilder<MouseLooker>& type) {
    type.Base<engine::Script>()
        .Field("sensitivityX", &MouseLooker::sensitivityX)
        .Field("sensitivityY", &MouseLooker::sensitivityY)
        .Field("minimumX", &MouseLooker::minimumX)
        .Field("maximumX", &MouseLooker::maximumX)
        .Field("minimumY", &MouseLooker::minimumY)
        .Field("maximumY", &MouseLooker::maximumY);
}

void FreeMove::OnStart() {
    trans = GetTransform();
}

void FreeMove::OnPhysicsStep() {
    if (!trans) return;
    moveDirection = {engine::Input::GetAxis(StrafeRL), 0, engine::Input::GetAxis(MoveFB)};
    moveDirection.y += engine::Input::GetAxis(MoveUD);
    moveDirection *= speed * engine::Time::PhysicsStep();
    trans->Translate(moveDirection, !adaptToDirection);
}

void FreeMove::Reflect(engine::TypeBuilder<FreeMove>& type) {
    type.Base<engine::Script>().Field("adaptToDirection", &FreeMove::adaptToDirection).Field("speed", &FreeMove::speed);
}

void CameraDebug::OnFrame() {
    const auto* transform = GetTransform();
    const engine::Vec3 at = transform->GetPosition();
    Dev::DrawRay(at, transform->Right(), engine::Color::Hex(0xFF0000));
    Dev::DrawRay(at, transform->Up(), engine::Color::Hex(0x00FF00));
    Dev::DrawRay(at, transform->Forward(), engine::Color::Hex(0x0000FF));
}

void ViewCamera::Reflect(engine::TypeBuilder<ViewCamera>& type) {
    type.Base<engine::Script>().Field("viewCamera", &ViewCamera::viewCamera);
}

void WidgetFps::OnStart() {
    uiLabel = engine::Ref<engine::Label>(GetGameObject()->GetComponent<engine::Label>());
}

void WidgetFps::Reflect(engine::TypeBuilder<WidgetFps>& type) {
    type.Base<engine::Script>().Field("updateInterval", &WidgetFps::updateInterval);
}
