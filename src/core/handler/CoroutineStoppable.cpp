/*
 * Runs a routine that can be paused, continued and stopped from outside. Start gives Handler a
 * wrapper routine, and the other methods only set flags in the shared State, which the wrapper
 * reads between steps.
 */
#include "core/handler/CoroutineStoppable.h"

#include "core/handler/Handler.h"

CoroutineStoppable::CoroutineStoppable(engine::Routine routine, bool autoStart) {
    state->routine = std::move(routine);
    if (autoStart) Start();
}

void CoroutineStoppable::Start() {
    if (state->isRunning) return;
    state->isRunning = true;
    // The wrapper shares ownership of the State, so it can go on after this object is gone.
    Handler::Instance().StartRoutine(CoroutineWrapper(state, state->routine, true));
}

void CoroutineStoppable::Pause() {
    state->isPaused = true;
}

void CoroutineStoppable::Continue() {
    state->isPaused = false;
}

void CoroutineStoppable::Stop() {
    // Nothing is cancelled here; the wrapper sees the stop when it next tests its loop condition,
    // and then reports the end.
    state->isRunning = false;
    state->isStopped = true;
}

bool CoroutineStoppable::IsRunning() const {
    return state->isRunning;
}

bool CoroutineStoppable::IsPaused() const {
    return state->isPaused;
}

engine::Routine CoroutineStoppable::CoroutineMethod() {
    return StepThroughC(state->routine);
}

engine::Routine CoroutineStoppable::StepThroughC(engine::Routine routine) {
    while (routine.Step()) co_yield routine.Current();
}

engine::Routine CoroutineStoppable::CoroutineWrapper(std::shared_ptr<State> state, engine::Routine routine,
                                                     bool outermost) {
    engine::Routine inner;
    while (routine && !state->isStopped) {
        // While paused, neither the inner nor the outer routine advances.
        if (state->isPaused) {
            co_yield nullptr;
            continue;
        }
        if (inner) {
            if (inner.Step()) {
                co_yield inner.Current();
                continue;
            }
            // An emptied inner lets the outer routine step in the same pass, without an extra
            // yield.
            inner = {};
        }
        if (!routine.Step()) break;
        const engine::Value current = routine.Current();
        if (current.Is<std::shared_ptr<AbsCustomCoroutine>>()) {
            // Nested steps hear pause and stop too; only the outermost wrapper reports the end.
            inner =
                CoroutineWrapper(state, current.As<std::shared_ptr<AbsCustomCoroutine>>()->CoroutineMethod(), false);
            // Looping instead of yielding starts the nested step at once and keeps its pointer
            // from reaching the engine.
            continue;
        }
        co_yield current;
    }
    if (outermost) {
        // Cleared before the callback, so a listener already sees the routine as not running.
        state->isRunning = false;
        state->onFinish(state->isStopped);
    }
}
