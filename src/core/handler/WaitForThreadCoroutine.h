#pragma once

#include <functional>

#include "core/handler/AbsCustomCoroutine.h"

/// Runs an action on a new worker thread and waits, a frame at a time, until it has ended. The worker's only
/// link to the main thread is a completion flag, set with release order once the action has returned, so that
/// everything the action wrote is visible to the routine that goes on. An action that throws is logged as
/// "ThreadHandler:" and its error, and the wait then ends as if it had succeeded. When threads take no game time
/// (`engine::Time::ThreadsTakeNoTime`), the wait holds the frame until the worker is done.
class WaitForThreadCoroutine : public AbsCustomCoroutine {
public:
    explicit WaitForThreadCoroutine(std::function<void()> actionInThread) : actionInThread(std::move(actionInThread)) {}
    engine::Routine CoroutineMethod() override;
    /// Waits until every worker has ended, those whose wait was abandoned too: the game calls this before it
    /// tears down what they might still use.
    static void WaitForWorkers();

    std::function<void()> actionInThread;

private:
    static engine::Routine RunC(std::function<void()> action);
};
