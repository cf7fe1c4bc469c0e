#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "gameplay/npc/AbsSpawnItem.h"

/// The base of the balls of the football missions.
class AbsBall : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<AbsBall>& type);
};

/// The ball: a shot or a blast kicks it away from the hit and toward the aim point; a goal counts once, and a
/// ball out of bounds comes back to its machine a second later.
class Soccer : public AbsBall {
public:
    /// Units per second of a kick.
    static constexpr float kKickSpeed = 15;
    static constexpr float kHideDelay = 3;
    static constexpr float kResetDelay = 1;

    bool scored = false;
    std::function<void()> onScore;
    std::function<void()> onOutOfBounds;
    float hitWeight = 0.5f;
    float targetWeight = 0.5f;

    void Score();
    void OutOfBounds();
    void Reset();
    /// Kicks the ball away from `from`.
    void Kick(engine::Vec3 from);

    static void Reflect(engine::TypeBuilder<Soccer>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// Holds a ball; waking it puts its ball back in place, still.
class SoccerMachine : public AbsSpawnItem {
public:
    void WakeUp() override;
    static void Reflect(engine::TypeBuilder<SoccerMachine>& type);
};

/// The point that kicks are steered toward.
class SoccerTarget : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<SoccerTarget>& type);
};

/// The goal: a ball that touches it scores.
class Goal : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<Goal>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// Out of bounds: a ball that touches it is out.
class SoccerBounds : public AbsSpawnItem {
public:
    static void Reflect(engine::TypeBuilder<SoccerBounds>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};
