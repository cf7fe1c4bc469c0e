#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

/// A backdrop of pieces glued to a camera that slide sideways as the camera turns, wrapping round, so that
/// a full turn brings every piece back to its place.
class PanoramicGo : public engine::Script {
public:
    engine::Ref<engine::Transform> followCamera;
    engine::Vec3 positionOffset{};
    engine::Vec3 eulerOffset{};
    std::vector<engine::Ref<engine::Transform>> goTransforms;
    float gap = 10;

    static void Reflect(engine::TypeBuilder<PanoramicGo>& type);
    /// Caches its own transform and the camera's; until then it does nothing.
    void Init();
    void OnFrame() override;

    /// The sideways place of piece `index` of `count` at a heading of `yaw` degrees.
    static float PieceOffset(float yaw, int index, int count, float gap);

private:
    engine::Ref<engine::Transform> self;
    engine::Ref<engine::Transform> camera;
};
