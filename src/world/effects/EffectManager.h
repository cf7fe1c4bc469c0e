#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/pools/GameObjectRecycle.h"
#include "core/singletons/SingletonScript.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Transform;
}

/// Short-lived effects (muzzle flashes, holes, blood, fireballs, trails, smoke) kept as pools of ready copies
/// under one object and played by the name of their template: a copy is placed, started, and after its time
/// stopped and handed back. Low-tier devices show none.
class EffectManager : public SingletonScript<EffectManager> {
public:
    engine::Ref<engine::Transform> _transform;
    std::vector<engine::Ref<GameObjectRecycle>> goRecycles;

    static void Reflect(engine::TypeBuilder<EffectManager>& type);

    void OnCreate() override;
    void OnStart() override;
    engine::Routine WarmUpC();
    void WarmUp(const std::string& effectType);

    /// The first pool whose template has this name, or none.
    GameObjectRecycle* GetEffectRecycle(const std::string& effectType) const;
    /// One copy taken from the named pool, or none; the caller releases it when done.
    std::shared_ptr<GameObjectRecycle::GoRecycleItem> GetEffect(const std::string& effectType) const;
    void Play(const std::string& effectType, engine::Vec3 position, engine::Vec3 euler, engine::Transform* parent,
              float time);
    engine::Routine PlayC(std::string effectType, engine::Vec3 position, engine::Vec3 euler,
                          engine::Ref<engine::Transform> parent, float time);

    /// The Euler angles that turn the forward axis onto a surface's normal, for holes and hit effects.
    static engine::Vec3 FacingNormal(engine::Vec3 normal);
};
