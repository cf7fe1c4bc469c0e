/*
 * Draws the weapon preview into its own texture and keeps the camera moving towards a chosen
 * viewpoint. LookAt only stores the viewpoint and the spin switch; OnFrame does the moving.
 * Because the viewpoint hangs below the pivot, Rotate and the idle spin turn the pivot alone, and
 * the camera is carried round by chasing the viewpoint. OnCreate has to run before a preview can
 * use the texture, and OnDestroyed gives it back.
 */
#include "screens/parts/GunCamera.h"

#include <algorithm>
#include <cmath>

#include "core/device/SysInfoManager.h"
#include "core/utils/MathfHelper.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

namespace {

/// A short decaying shudder of the camera's inner object, about its rest place.
std::shared_ptr<engine::AnimationClip> MakeShake() {
    auto clip = std::make_shared<engine::AnimationClip>(GunCamera::kShakeClip);
    engine::KeyTrack<engine::Vec3> track;
    constexpr float kStep = 0.035f, kReach = 0.012f;
    for (int key = 0; key <= 16; ++key) {
        // Seventeen keys 0.035 s apart last 0.56 s, swapping sides each time. The fade falls from
        // 1 to 0, so the last key is exactly the rest place. Key 1, for example, has fade 0.9375
        // and lands at x = -0.01125, y = 0.00675.
        const float fade = 1 - float(key) / 16;
        const float side = key % 2 == 0 ? 1.0f : -1.0f;
        track.Add(float(key) * kStep, engine::Vec3(side * kReach * fade, -side * kReach * 0.6f * fade, 0));
    }
    // The curve moves the child of this name, the one Shake puts back to zero.
    clip->SetPositionCurve("shake", std::move(track));
    return clip;
}

}  // namespace

// Either side may pass a limit, so portrait and landscape get the same factor: 1920x1080 gives
// 0.8, 1280x720 gives 0.9 and 640x480 gives 1.
float GunCamera::ResolutionFactor(int screenWidth, int screenHeight) {
    if (screenWidth > 1919 || screenHeight > 1919) return 0.8f;
    if (screenWidth > 799 || screenHeight > 799) return 0.9f;
    return 1;
}

// The share is a fraction, not a number out of 100: 0.8 of 1920x1080 makes 1536x864. Each side is
// kept at 1 pixel or more. Without a camera the texture is only stored.
void GunCamera::SetResolution(float percentage) {
    const int width = int(std::lround(double(engine::Screen::Width()) * percentage));
    const int height = int(std::lround(double(engine::Screen::Height()) * percentage));
    renderTexture = std::make_shared<engine::RenderTexture>(std::max(width, 1), std::max(height, 1), 24);
    if (renderCamera) renderCamera->targetTexture = renderTexture;
}

void GunCamera::OnCreate() {
    SingletonScript<GunCamera>::OnCreate();
    if (!IsInstance()) return;
    // The camera is looked up before SetResolution, which can hand the texture only to a camera
    // already known.
    if (!renderCamera) renderCamera = engine::Ref<engine::Camera>(GetGameObject()->GetComponent<engine::Camera>());
    if (!trans) trans = engine::Ref<engine::Transform>(GetTransform());
    SetResolution(ResolutionFactor(engine::Screen::Width(), engine::Screen::Height()));
    if (auto* animation = GetGameObject()->GetComponent<engine::Animation>();
        animation && !animation->FindState(kShakeClip)) {
        animation->AddClip(MakeShake());
    }
}

void GunCamera::Shake(bool on) {
    auto* animation = GetGameObject()->GetComponent<engine::Animation>();
    if (!animation || !animation->FindState(kShakeClip)) return;
    if (on) {
        animation->Play(kShakeClip);
        return;
    }
    animation->Stop(kShakeClip);
    // A clip stopped halfway can leave the child off centre, so it is put back to zero, the point
    // the shudder swings about.
    if (engine::GameObject* shaken = GetGameObject()->FindChild("shake")) {
        shaken->GetTransform()->SetLocalPosition(engine::Vec3(0));
    }
}

void GunCamera::OnDestroyed() {
    if (!renderTexture) return;
    // The camera lets go of the texture before it is released, so it is not left drawing into a
    // released target.
    if (renderCamera) renderCamera->targetTexture = nullptr;
    renderTexture->Release();
    renderTexture = nullptr;
}

void GunCamera::Rotate(float dx, float dy) {
    engine::Transform* viewpoint = target.TryGet();
    engine::Transform* pivot = viewpoint ? viewpoint->GetParent() : nullptr;
    if (!rotate || !pivot) return;
    // At 300 dots an inch this is 0.1 degrees a pixel, so a drag of 100 pixels turns 10 degrees on
    // any screen of that density.
    const float scale = kDragDegreesPerInch / ScreenHelper::GetDpi();
    const engine::Vec3 angles = pivot->GetEulerAngles();
    // Only the vertical angle is held within xRange; the turn about y is free.
    const float x = MathfHelper::EulerRange(angles.x - dy * scale, xRange.x, xRange.y);
    pivot->SetEulerAngles({x, angles.y + dx * scale, angles.z});
}

void GunCamera::SetFieldOfView(float degrees) {
    if (!renderCamera) return;
    constexpr float kWide = 16.0f / 9.0f;
    const float aspect = renderCamera->Aspect();
    // Wide pictures take the angle as given, and so does an aspect of zero or less, which must not
    // reach the division below.
    if (aspect <= 0 || aspect >= kWide) {
        renderCamera->fieldOfView = degrees;
        return;
    }
    // Width follows the tangent of the half angle times the aspect, so the tangent grows by what
    // the aspect lacks. At 4:3, 60 degrees become about 75. The result holds for the present
    // aspect only; call again when it changes.
    const float half = std::atan(std::tan(degrees * 0.5f * engine::kDegToRad) * kWide / aspect);
    renderCamera->fieldOfView = 2 * half / engine::kDegToRad;
}

void GunCamera::LookAt(engine::Transform* viewpoint, bool turning) {
    target = engine::Ref<engine::Transform>(viewpoint);
    rotate = turning;
}

void GunCamera::OnFrame() {
    engine::Transform* viewpoint = target.TryGet();
    engine::Transform* moved = trans.TryGet();
    if (!viewpoint || !moved) return;
    const float dt = engine::Time::DeltaTime();
    if (rotate) {
        // The spin comes before the glide, so that the camera aims at where the viewpoint stands
        // after this frame's turn.
        if (engine::Transform* pivot = viewpoint->GetParent()) {
            engine::Vec3 angles = pivot->GetLocalEulerAngles();
            angles.y += velocity.y * dt;
            pivot->SetLocalEulerAngles(angles);
        }
    }
    // The share of the remaining way covered this frame: 0.2 at 60 frames a second. The cap counts
    // from frames of 1/12 s on and keeps the camera from overshooting.
    const float t = std::min(dt * kGlide, 1.0f);
    moved->SetPositionAndRotation(engine::Lerp(moved->GetPosition(), viewpoint->GetPosition(), t),
                                  engine::Slerp(moved->GetRotation(), viewpoint->GetRotation(), t));
}

void GunCamera::Reflect(engine::TypeBuilder<GunCamera>& type) {
    type.Base<engine::Script>()
        .Field("target", &GunCamera::target)
        .Field("trans", &GunCamera::trans)
        .Field("velocity", &GunCamera::velocity)
        .Field("renderCamera", &GunCamera::renderCamera)
        .Field("rotate", &GunCamera::rotate)
        .Field("xRange", &GunCamera::xRange);
    ReflectSingleton(type);
}
