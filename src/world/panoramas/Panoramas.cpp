/*
 * Moves backdrops along with a camera and scrolls a banner texture in steps. The two panoramic
 * scripts copy their references in Init, then in each OnFrame take the camera's position and
 * angles; one slides a row of pieces sideways by the yaw, the other shifts its texture. The banner
 * runs on routines instead: a wait, then a counter in seconds that starts a slide whenever the
 * stay time is up.
 */
#include "world/panoramas/Panoramas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

void PanoramicGo::Reflect(TypeBuilder<PanoramicGo>& type) {
    type.Base<Script>()
        .Field("followCamera", &PanoramicGo::followCamera)
        .Field("positionOffset", &PanoramicGo::positionOffset)
        .Field("eulerOffset", &PanoramicGo::eulerOffset)
        .Field("goTransforms", &PanoramicGo::goTransforms)
        .Field("gap", &PanoramicGo::gap);
}

// OnFrame uses these copies, so a later change of followCamera has no effect until Init runs
// again.
void PanoramicGo::Init() {
    self = Ref<Transform>(GetGameObject()->GetTransform());
    camera = followCamera;
}

float PanoramicGo::PieceOffset(float yaw, int index, int count, float gap) {
    const float n = float(count);
    // The row wraps after n pieces. With 4 pieces, a gap of 10 and a yaw of 90, piece 0 gives -(1
    // + 0) and lands at -10, while piece 3 gives -4, which wraps to 0. std::fmod keeps the sign of
    // its first argument, so yaws from 0 up give offsets above -n * gap and up to 0. The count
    // must not be zero; OnFrame calls this only for pieces in the list.
    return gap * std::fmod(-(yaw / 360 * n + float(index)), n);
}

void PanoramicGo::OnFrame() {
    Transform* own = self.TryGet();
    const Transform* cam = camera.TryGet();
    if (!own || !cam) return;
    const Quat turn = cam->GetRotation();
    // The offset is turned with the camera, so it is measured along the camera's axes and not the
    // world's. The pieces below start from this position, so it is set before them.
    own->SetPosition(cam->GetPosition() + turn * positionOffset);
    const Vec3 angles = cam->GetEulerAngles();
    own->SetEulerAngles(angles + eulerOffset);
    const int count = int(goTransforms.size());
    for (int i = 0; i < count; ++i) {
        if (Transform* piece = goTransforms[std::size_t(i)].TryGet())
            piece->SetPosition(own->GetPosition() + turn * Vec3(PieceOffset(angles.y, i, count, gap), 0, 0));
    }
}

void PanoramicUv::Reflect(TypeBuilder<PanoramicUv>& type) {
    type.Base<Script>()
        .Field("followCamera", &PanoramicUv::followCamera)
        .Field("positionOffset", &PanoramicUv::positionOffset)
        .Field("eulerOffset", &PanoramicUv::eulerOffset);
}

void PanoramicUv::Init() {
    self = Ref<Transform>(GetGameObject()->GetTransform());
    camera = followCamera;
    // This is the shared material, so the scrolling shows on everything that uses it. Without a
    // renderer the object still follows the camera.
    if (const MeshRenderer* renderer = GetGameObject()->GetComponent<MeshRenderer>())
        mat = renderer->GetSharedMaterial();
}

void PanoramicUv::OnFrame() {
    Transform* own = self.TryGet();
    const Transform* cam = camera.TryGet();
    if (!own || !cam) return;
    own->SetPosition(cam->GetPosition() + cam->GetRotation() * positionOffset);
    const Vec3 angles = cam->GetEulerAngles();
    own->SetEulerAngles(angles + eulerOffset);
    // A full turn moves the texture by one whole width: a yaw of 90 gives 0.25.
    if (mat) mat->SetTextureOffset("_MainTex", {angles.y / 360, 0});
}

void BannerControl::Reflect(TypeBuilder<BannerControl>& type) {
    type.Base<Script>()
        .Field("stayTime", &BannerControl::stayTime)
        .Field("currentTime", &BannerControl::currentTime)
        .Field("count", &BannerControl::count)
        .Field("texture", &BannerControl::texture)
        .Field("nrOfParts", &BannerControl::nrOfParts)
        .Field("currentPart", &BannerControl::currentPart)
        .Field("currentOffset", &BannerControl::currentOffset)
        .Field("waitPeriod", &BannerControl::waitPeriod);
}

void BannerControl::OnStart() {
    if (stayTime < 0.1f) stayTime = 10;
    StartRoutine(StartBanners(), "StartBanners");
}

Routine BannerControl::StartBanners() {
    co_yield WaitSeconds{waitPeriod};
    StartRoutine(Counter(), "Counter");
}

// Counts in steps of a second and waits for the slide to end before it clears the count, so
// sliding does not use up the next stay. Parts 1 to 4 end at 0.25, 0.5, 0.75 and 1; then the
// offset returns to 0, which looks the same as 1 on a repeating texture.
Routine BannerControl::Counter() {
    while (true) {
        currentTime += 1;
        if (currentTime >= stayTime) {
            co_yield MoveOffset();
            currentTime = 0;
            currentPart += 1;
            if (currentPart == 5) {
                currentOffset = 0;
                SetOffset({0, 0});
                currentPart = 1;
            }
        }
        co_yield WaitSeconds{1};
    }
}

Routine BannerControl::MoveOffset() {
    while (currentOffset < float(currentPart) * 0.25f) {
        // Moves by 0.1 a second, so a quarter takes about 2.5 seconds. The minimum stops a long
        // frame from overshooting: 0.245 plus 0.01 is held at 0.25, which also ends the loop.
        currentOffset = std::min(currentOffset + Time::DeltaTime() * 0.1f, float(currentPart) * 0.25f);
        SetOffset({0, currentOffset});
        co_yield nullptr;
    }
}

void BannerControl::SetOffset(Vec2 offset) {
    // The banner's own copy of its material, so that other banners keep their place.
    if (MeshRenderer* renderer = GetGameObject()->GetComponent<MeshRenderer>()) {
        if (const auto material = renderer->GetMaterial()) material->SetTextureOffset("_MainTex", offset);
    }
}
