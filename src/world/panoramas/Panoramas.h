#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
class Material;
class Texture;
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

/// A backdrop texture that scrolls sideways with the camera's heading, a full turn moving it once across.
class PanoramicUv : public engine::Script {
public:
    engine::Ref<engine::Transform> followCamera;
    engine::Vec3 positionOffset{};
    engine::Vec3 eulerOffset{};

    static void Reflect(engine::TypeBuilder<PanoramicUv>& type);
    /// Caches the transforms and its renderer's shared material; until then it does nothing.
    void Init();
    void OnFrame() override;

    std::shared_ptr<engine::Material> mat;

private:
    engine::Ref<engine::Transform> self;
    engine::Ref<engine::Transform> camera;
};

/// A banner that scrolls through four pictures stacked in its texture, a quarter at a time.
class BannerControl : public engine::Script {
public:
    float stayTime = 0;
    float currentTime = 0;
    bool count = true;
    std::shared_ptr<engine::Texture> texture;
    int nrOfParts = 0;
    int currentPart = 1;
    float currentOffset = 0;
    float waitPeriod = 0;

    static void Reflect(engine::TypeBuilder<BannerControl>& type);
    void OnStart() override;
    engine::Routine StartBanners();
    engine::Routine Counter();
    engine::Routine MoveOffset();

private:
    void SetOffset(engine::Vec2 offset);
};
