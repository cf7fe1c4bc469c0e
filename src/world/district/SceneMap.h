#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Delegate.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Script.h"

namespace engine {
class Transform;
}

/// A marker that scenes put on their map object.
class SceneMap : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<SceneMap>& type);
};

/// One block of the city and its named points: each point is a scene object, found by its name.
class SceneMapBlock : public engine::Script {
public:
    engine::Ref<engine::Transform> publicPositionParent;
    std::vector<engine::Ref<engine::Transform>> publicPositions;

    static void Reflect(engine::TypeBuilder<SceneMapBlock>& type);

    /// The world position of the first point of that name, or none.
    std::optional<engine::Vec3> GetPosition(const std::string& publicPositionName) const;
};

/// The mission's district: loads the mission's blocks a few frames apart, moves the loading bar as they
/// come in, prepares them for drawing once the last is in, and answers named and random points.
class SceneMapDistrict : public SingletonScript<SceneMapDistrict> {
public:
    using Action = engine::Delegate<void()>;

    /// The mission's block list, as its row writes it ("b03,c01,c03_out"); empty for the default set.
    std::string missionBlocks;
    std::vector<engine::Ref<SceneMapBlock>> sceneMapBlocks;
    int currentBlock = 0;
    int targetBlock = 0;
    Action onLoaded;

    static void Reflect(engine::TypeBuilder<SceneMapDistrict>& type);

    void Init();
    engine::Routine InitC();
    void InitBlock(const std::string& path, const std::string& name, const Action& blockLoaded);
    engine::Routine LoadAsyncC(std::string path, std::function<void(const engine::GameObject*)> callback);
    void OnLoaded();

    engine::Vec3 GetPosition(const std::string& publicPositionName) const;
    engine::Vec3 GetRandomPosition() const;

    /// Moves the loading bar; the screens set it. Left unset, nothing shows the progress.
    static inline std::function<void(float progress, bool max)> sSetProgress;

    /// The loading bar's shares of a mission load: the scene, then the district.
    static constexpr float sPlayingProgress = 0.6f;
    static constexpr float sSceneProgress = 0.2f;
};
