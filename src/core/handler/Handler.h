#pragma once

#include <deque>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Routine.h"

/// The shared scene script on which the game hangs small pieces of main-thread work: actions run every frame,
/// actions for the next frame, delayed calls in game or real time, and routines that may yield the game's own
/// wait steps. Screens, missions, the scene loader and the pools run their routines here, so that a routine
/// goes on after the object that started it has gone. Its object, "_Handler", survives scene loads.
class Handler : public SingletonScript<Handler> {
public:
    using Action = engine::Delegate<void()>;

    Handler();

    /// Adds an action to run every frame, once however often it is added.
    void AddUpdateAction(Action action);
    void RemoveUpdateAction(const Action& action);
    /// Queues an action for the next frame's pass.
    void HandleInMainThread(Action action);

    /// Starts `CoroutineCustomC(routine)` here.
    engine::Routine StartCoroutineCustom(engine::Routine routine);
    /// Runs `routine`, running the routine of each custom wait step it yields in place of the step.
    static engine::Routine CoroutineCustomC(engine::Routine routine);

    /// Calls `action` after `time` seconds of game time, or of real time. A real delay of 0 or less calls it
    /// before this returns. An error that the action throws ends only the delayed call; it goes to the debug
    /// log.
    void HandleDelay(Action action, float time, bool isRealTime = false);
    static engine::Routine HandleDelayC(Action action, float time, bool isRealTime);

    /// Runs the routines one after another; moving to the next costs no frame.
    void Handle(std::vector<engine::Routine> routines);
    static engine::Routine HandleC(std::vector<engine::Routine> routines);

    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<Handler>& type);

private:
    std::vector<Action> updateActions;
    std::deque<Action> mainThreadActions;
};
