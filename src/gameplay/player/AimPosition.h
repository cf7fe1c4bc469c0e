#pragma once

#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Math.h"
#include "gameplay/npc/AbsSpawnItem.h"

/// A shooting position: where the player stands, the view it starts with and how far the view may turn.
/// Its row's extra settings give the three values as texts ("-30.00_15.00", "5.00_0.00_0.00").
class AimPosition : public AbsSpawnStaticItem {
public:
    /// Lowest and highest pitch, in degrees from the position's own.
    engine::Vec2 xRotationLimit{-30, 30};
    /// Lowest and highest yaw.
    engine::Vec2 yRotationLimit{-60, 60};
    engine::Vec3 defaultLocalEulers{};

    static void Reflect(engine::TypeBuilder<AimPosition>& type);
};

/// A position the player may stand on; it registers with the manager when it wakes.
class PlayerAimPosition : public AimPosition {
public:
    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<PlayerAimPosition>& type);
};

/// The mission's start position: it becomes current as it wakes, and puts the player on it.
class ForceAimPosition : public PlayerAimPosition {
public:
    void OnCreate() override;
    void OnStart() override;

    static void Reflect(engine::TypeBuilder<ForceAimPosition>& type);
};

/// A position copied to a random place: the player moves onto the copy at once.
class RandomAimPosition : public PlayerAimPosition {
public:
    void WakeUpClone() override;

    static void Reflect(engine::TypeBuilder<RandomAimPosition>& type);
};

/// Glides the player from the current position to the one of row `nextPositionId` over `duration` seconds.
class AimPositionOperator : public AbsSpawnStaticItem {
public:
    std::string nextPositionId;
    float duration = 3;

    void WakeUp() override;
    engine::Routine ChangeAimPositionC();

    static void Reflect(engine::TypeBuilder<AimPositionOperator>& type);
};

/// Keeps the mission's shooting positions and the current one.
class PlayerAimPositionManager : public SingletonScript<PlayerAimPositionManager> {
public:
    std::vector<engine::Ref<PlayerAimPosition>> playerAimPositions;
    engine::Ref<PlayerAimPosition> currentAimPosition;

    void Register(PlayerAimPosition* playerAimPosition);
    /// The last position of that row becomes current; an unknown row changes nothing.
    void ChangeAimPosition(const std::string& id);
    PlayerAimPosition* GetCurrentAimPosition() const { return currentAimPosition.TryGet(); }
    /// The first position of that row, or none.
    PlayerAimPosition* GetAimPosition(const std::string& id) const;

    static void Reflect(engine::TypeBuilder<PlayerAimPositionManager>& type);
};
