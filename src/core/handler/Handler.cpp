#include "core/handler/Handler.h"

#include <exception>
#include <string>

#include "core/handler/AbsCustomCoroutine.h"
#include "core/logging/LogShim.h"
#include "engine/scene/TypeBuilder.h"

Handler::Handler() {
    // Scene loads run their routines here across the change of scene, so the handler always outlives them.
    IsDontDestroy = true;
}

void Handler::AddUpdateAction(Action action) {
    if (!action) return;
    for (const Action& existing : updateActions) {
        if (existing == action) return;
    }
    updateActions.push_back(std::move(action));
}

void Handler::RemoveUpdateAction(const Action& action) {
    std::erase_if(updateActions, [&](const Action& existing) { return existing == action; });
}

void Handler::HandleInMainThread(Action action) {
    mainThreadActions.push_back(std::move(action));
}

void Handler::OnFrame() {
    // Actions of objects that have gone are dropped rather than skipped for ever.
    std::erase_if(updateActions, [](const Action& action) { return !action.IsAlive(); });
    // By index, with the count read afresh, so that an action added during the pass runs in it.
    for (std::size_t i = 0; i < updateActions.size(); ++i) {
        const Action action = updateActions[i];
        action();
    }
    while (!mainThreadActions.empty()) {
        const Action action = std::move(mainThreadActions.front());
        mainThreadActions.pop_front();
        if (action) action();
    }
}

engine::Routine Handler::StartCoroutineCustom(engine::Routine routine) {
    return StartRoutine(CoroutineCustomC(std::move(routine)));
}

engine::Routine Handler::CoroutineCustomC(engine::Routine routine) {
    engine::Routine inner;
    for (;;) {
        if (inner) {
            if (inner.Step()) {
                co_yield inner.Current();
                continue;
            }
            inner = {};
        }
        if (!routine.Step()) co_return;
        const engine::Value current = routine.Current();
        if (current.Is<std::shared_ptr<AbsCustomCoroutine>>()) {
            // A wait that ends at its first step costs no frame: the outer routine goes on at once.
            inner = CoroutineCustomC(current.As<std::shared_ptr<AbsCustomCoroutine>>()->CoroutineMethod());
            continue;
        }
        co_yield current;
    }
}

void Handler::HandleDelay(Action action, float time, bool isRealTime) {
    StartRoutine(HandleDelayC(std::move(action), time, isRealTime));
}

engine::Routine Handler::HandleDelayC(Action action, float time, bool isRealTime) {
    if (isRealTime) {
        engine::Routine wait = WaitForRealSeconds(time).CoroutineMethod();
        while (wait.Step()) co_yield wait.Current();
    } else {
        co_yield engine::WaitSeconds{time};
    }
    if (!action) co_return;
    try {
        action();
    } catch (const std::exception& error) {
        // Callers count on a delayed call to a screen or mission that has gone failing quietly; the line is for
        // whoever looks for a feature that does nothing.
        LogShim::D(std::string("delayed call failed: ") + error.what());
    } catch (...) {
        LogShim::D("delayed call failed");
    }
}

void Handler::Handle(std::vector<engine::Routine> routines) {
    StartRoutine(HandleC(std::move(routines)));
}

engine::Routine Handler::HandleC(std::vector<engine::Routine> routines) {
    for (engine::Routine& routine : routines) {
        while (routine.Step()) co_yield routine.Current();
    }
}

void Handler::Reflect(engine::TypeBuilder<Handler>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}
