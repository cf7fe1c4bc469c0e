/*
 * Publishes the hand-built mission marker and the mission points to the engine, and keeps the list
 * that MissionTerrain searches. The list is filled from the children when the terrain is created,
 * and Add and Remove change it afterwards. It holds references that may outlive their points, so
 * the searches skip entries whose point is gone.
 */
#include "missions/MissionBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "missions/SpawnManager.h"

#include <algorithm>

void MissionBuilder::Reflect(engine::TypeBuilder<MissionBuilder>& type) {
    type.Base<engine::Script>()
        .Field("isEditor", &MissionBuilder::isEditor)
        .Field("missionId", &MissionBuilder::missionId)
        .Field("playerAimPosition", &MissionBuilder::playerAimPosition)
        .Field("sceneMapDictrict", &MissionBuilder::sceneMapDictrict)
        .Field("spawnManager", &MissionBuilder::spawnManager);
    ReflectSingleton(type);
}

void MissionPoint::Reflect(engine::TypeBuilder<MissionPoint>& type) {
    type.Base<engine::Script>().Field("tag", &MissionPoint::tag).Field("missionTerrain", &MissionPoint::missionTerrain);
}

void MissionTerrain::OnCreate() {
    SingletonScript::OnCreate();
    // Cleared first, so that creating the terrain again cannot list a point twice.
    missionPoints.clear();
    for (MissionPoint* point : GetGameObject()->GetComponentsInChildren<MissionPoint>())
        missionPoints.emplace_back(point);
}

void MissionTerrain::Add(MissionPoint* point) {
    const auto found = std::find_if(missionPoints.begin(), missionPoints.end(),
                                    [point](const engine::Ref<MissionPoint>& p) { return p.TryGet() == point; });
    // A null point or one already listed is ignored; its missionTerrain is then left as it was.
    if (!point || found != missionPoints.end()) return;
    missionPoints.emplace_back(point);
    point->missionTerrain = engine::Ref<MissionTerrain>(this);
}

void MissionTerrain::Remove(MissionPoint* point) {
    const auto found = std::find_if(missionPoints.begin(), missionPoints.end(),
                                    [point](const engine::Ref<MissionPoint>& p) { return p.TryGet() == point; });
    if (found != missionPoints.end()) missionPoints.erase(found);
}

MissionPoint* MissionTerrain::FindMissionPoint(const std::string& tag) const {
    for (const auto& point : missionPoints) {
        // With two live points of the same tag, the one earlier in the list wins.
        if (MissionPoint* live = point.TryGet(); live && live->tag == tag) return live;
    }
    return nullptr;
}

MissionPoint* MissionTerrain::FindNearest(const engine::GameObject& object) const {
    const engine::Vec3 from = object.GetTransform()->GetPosition();
    // Starting at the limit and comparing with a strict less-than does the range check and the
    // tie-break together: distances 1000, 8 and 8 leave out the first and give the second.
    float best = kNearest;
    MissionPoint* nearest = nullptr;
    for (const auto& point : missionPoints) {
        MissionPoint* live = point.TryGet();
        if (!live || live->GetGameObject() == &object) continue;
        const float distance = glm::distance(live->GetTransform()->GetPosition(), from);
        if (distance < best) {
            best = distance;
            nearest = live;
        }
    }
    return nearest;
}

MissionPoint* MissionTerrain::RandomMissionPoint() const {
    if (missionPoints.empty()) return nullptr;
    // The upper bound must be exclusive: with 3 points only indexes 0 to 2 exist. The draw is not
    // repeated, so a destroyed point yields null even while others live.
    return missionPoints[std::size_t(engine::Random::Range(0, int(missionPoints.size())))].TryGet();
}

void MissionTerrain::Reflect(engine::TypeBuilder<MissionTerrain>& type) {
    type.Base<engine::Script>()
        .Field("xCount", &MissionTerrain::xCount)
        .Field("yCount", &MissionTerrain::yCount)
        .Field("xSpacing", &MissionTerrain::xSpacing)
        .Field("ySpacing", &MissionTerrain::ySpacing);
    ReflectSingleton(type);
}
