#pragma once

#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/Object.h"

class SpawnManager;

/// Marks a "Playing" scene whose mission was put together by hand: the controller then plays the mission the
/// scene names instead of the one it was handed, and the player takes that mission's weapon type.
class MissionBuilder : public SingletonScript<MissionBuilder> {
public:
    bool isEditor = false;
    /// The mission the scene was built for.
    std::string missionId;
    engine::Ref<engine::GameObject> playerAimPosition;
    engine::Ref<engine::GameObject> sceneMapDictrict;
    engine::Ref<SpawnManager> spawnManager;

    static void Reflect(engine::TypeBuilder<MissionBuilder>& type);
};

class MissionTerrain;

/// A tagged point placed in a scene.
class MissionPoint : public engine::Script {
public:
    std::string tag;
    engine::Ref<MissionTerrain> missionTerrain;

    static void Reflect(engine::TypeBuilder<MissionPoint>& type);
};

/// Collects the mission points below it and finds them by tag, by nearness or at random.
class MissionTerrain : public SingletonScript<MissionTerrain> {
public:
    /// Beyond this no point counts as near.
    static constexpr float kNearest = 1000;

    int xCount = 10;
    int yCount = 10;
    float xSpacing = 1;
    float ySpacing = 1;
    std::vector<engine::Ref<MissionPoint>> missionPoints;

    void OnCreate() override;
    void Add(MissionPoint* point);
    void Remove(MissionPoint* point);
    MissionPoint* FindMissionPoint(const std::string& tag) const;
    /// The point nearest to `object` other than its own, nearer than 1000; the earlier of two as near.
    MissionPoint* FindNearest(const engine::GameObject& object) const;
    /// A point drawn at random; none when there are none.
    MissionPoint* RandomMissionPoint() const;

    static void Reflect(engine::TypeBuilder<MissionTerrain>& type);
};
