#include "world/panoramas/Panoramas.h"

#include <cmath>

#include "engine/scene/GameObject.h"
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

void PanoramicGo::Init() {
    self = Ref<Transform>(GetGameObject()->GetTransform());
    camera = followCamera;
}

float PanoramicGo::PieceOffset(float yaw, int index, int count, float gap) {
    const float n = float(count);
    return gap * std::fmod(-(yaw / 360 * n + float(index)), n);
}

void PanoramicGo::OnFrame() {
    Transform* own = self.TryGet();
    const Transform* cam = camera.TryGet();
    if (!own || !cam) return;
    const Quat turn = cam->GetRotation();
    own->SetPosition(cam->GetPosition() + turn * positionOffset);
    const Vec3 angles = cam->GetEulerAngles();
    own->SetEulerAngles(angles + eulerOffset);
    const int count = int(goTransforms.size());
    for (int i = 0; i < count; ++i) {
        if (Transform* piece = goTransforms[std::size_t(i)].TryGet())
            piece->SetPosition(own->GetPosition() + turn * Vec3(PieceOffset(angles.y, i, count, gap), 0, 0));
    }
}
