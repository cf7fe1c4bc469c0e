#pragma once

#include <memory>

#include "core/handler/AbsCustomCoroutine.h"
#include "engine/base/Delegate.h"

/// A routine run on the `Handler` that can be paused, resumed and stopped, and that tells its listeners once
/// when it ends: `onFinish(true)` after `Stop`, `onFinish(false)` after a natural end. Custom wait steps are
/// expanded inside it, and pause and stop reach into them. Yielded as a custom step itself, it simply runs the
/// wrapped routine to its end.
class CoroutineStoppable : public AbsCustomCoroutine {
public:
    using OnFinish = engine::Event<bool>;

    explicit CoroutineStoppable(engine::Routine routine, bool autoStart = false);
    CoroutineStoppable(const CoroutineStoppable&) = delete;
    CoroutineStoppable& operator=(const CoroutineStoppable&) = delete;

    void Start();
    void Pause();
    void Continue();
    void Stop();
    bool IsRunning() const;
    bool IsPaused() const;

    engine::Routine CoroutineMethod() override;

private:
    // Shared with the routine on the `Handler`, so that dropping this object does not cut it off.
    struct State {
        engine::Routine routine;
        OnFinish onFinish;
        bool isRunning = false;
        bool isPaused = false;
        bool isStopped = false;
    };
    static engine::Routine CoroutineWrapper(std::shared_ptr<State> state, engine::Routine routine, bool outermost);
    static engine::Routine StepThroughC(engine::Routine routine);

    std::shared_ptr<State> state = std::make_shared<State>();

public:
    /// Listeners of the end; their argument, `manual`, is true when it was stopped.
    OnFinish& onFinish = state->onFinish;
};
