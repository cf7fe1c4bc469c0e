#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "missions/timelines/AbsTimeline.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

// The kinds of timeline step. Most work frame by frame while their progress is at most 1 and may act once at
// the end; the move group moves its target at the end of every frame and lands exactly on its end point, and
// the camera's ride and zoom land on theirs in the first frame after the end, however few frames there were.

/// Calls back into game code when its time is over.
class CallbackTimeline : public AbsTimeline {
public:
    std::function<void()> callback;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<CallbackTimeline>& type);
};

class ComponentActiveTimeline : public AbsTimeline {
public:
    engine::Ref<engine::Script> targetComp;
    bool isActive = false;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<ComponentActiveTimeline>& type);
};

class GameObjectActiveTimeline : public AbsTimeline {
public:
    engine::Ref<engine::GameObject> targetGo;
    bool isActive = false;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<GameObjectActiveTimeline>& type);
};

/// Plays a pooled effect at a point for a second of game time when its time is over.
class EffectTimeline : public AbsTimeline {
public:
    std::string effectName;
    engine::Vec3 position{};
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<EffectTimeline>& type);
};

class SoundTimeline : public AbsTimeline {
public:
    std::string soundName;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<SoundTimeline>& type);
};

/// Holds the time scale at the start value for the whole step, and leaves it at the end value, unless the game
/// has been stopped (time scale 0) in the meantime.
class TimeScaleTimeline : public AbsTimeline {
public:
    float startTimeScale = 0.1f;
    float endTimeScale = 1;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<TimeScaleTimeline>& type);
};

/// Pins its target where it stood at the step's first frame.
class KeepPositionTimeline : public AbsTimeline {
public:
    engine::Ref<engine::Transform> targetTransform;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<KeepPositionTimeline>& type);
};

/// Keeps its target facing a point, world up as up.
class LookAtTimeline : public AbsTimeline {
public:
    engine::Vec3 targetPosition{};
    engine::Ref<engine::Transform> targetTransform;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<LookAtTimeline>& type);
};

class FovTimeline : public AbsTimeline {
public:
    float fromFov = 60;
    float toFov = 30;
    engine::Ref<engine::Camera> targetCamera;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<FovTimeline>& type);
};

/// Jitters its target within `size` of where it stood at the first frame.
class ShakeTimeline : public AbsTimeline {
public:
    float size = 0.1f;
    engine::Ref<engine::Transform> targetTransform;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<ShakeTimeline>& type);
};

/// Moves its target in world space at the end of every frame.
class MoveToTimeline : public AbsTimeline {
public:
    engine::Vec3 fromPosition{};
    engine::Vec3 toPosition{};
    engine::Ref<engine::Transform> targetTransform;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<MoveToTimeline>& type);

protected:
    virtual engine::Vec3 From() const { return fromPosition; }
    virtual engine::Vec3 To() const { return toPosition; }
};

/// Starts at an offset from the end point, turned with the moving target.
class MoveToTofTimeline : public MoveToTimeline {
public:
    engine::Vec3 fromOffsetByTo{};
    static void Reflect(engine::TypeBuilder<MoveToTofTimeline>& type);

protected:
    engine::Vec3 From() const override;
};

/// Ends at an offset from the end point, turned with the moving target.
class MoveToTotTimeline : public MoveToTimeline {
public:
    engine::Vec3 toOffsetByTo{};
    static void Reflect(engine::TypeBuilder<MoveToTotTimeline>& type);

protected:
    engine::Vec3 To() const override;
};

/// Moves its target between two points given in the frame of `baseTransform`, so that it travels along with it.
class MoveToLocalTimeline : public AbsTimeline {
public:
    engine::Vec3 fromPosition{};
    engine::Vec3 toPosition{};
    engine::Ref<engine::Transform> baseTransform;
    engine::Ref<engine::Transform> targetTransform;
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<MoveToLocalTimeline>& type);

protected:
    /// A point in the frame of the base: turned by its rotation, moved by its position, never scaled.
    engine::Vec3 InBase(engine::Vec3 point) const;
    /// From where the target stands at the first frame to `toPosition` in the frame of the base.
    engine::Routine FromStartC();
};

class MoveToLocalOffsetTimeline : public MoveToLocalTimeline {
public:
    engine::Routine Coroutine() override { return FromStartC(); }
    static void Reflect(engine::TypeBuilder<MoveToLocalOffsetTimeline>& type);
};

/// As the offset move, towards a point drawn at random beside and behind the base at each run.
class RandomMoveToLocalOffsetTimeline : public MoveToLocalTimeline {
public:
    engine::Routine Coroutine() override;
    static void Reflect(engine::TypeBuilder<RandomMoveToLocalOffsetTimeline>& type);
};
