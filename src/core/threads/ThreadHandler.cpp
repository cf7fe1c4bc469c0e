/*
 * Worker threads and the main thread talk through queues in one process-wide state, each behind
 * its own mutex. A worker puts there a result with its callback, a step that must go on in the
 * main thread, or a wait to be performed; the per-frame method drains them. Routines are driven by
 * one loop that steps them on the current thread until a yield sends them elsewhere, and hands the
 * rest over as a new worker, a queued action or a wrapping routine. A routine is thus stepped by
 * one thread at a time.
 */
#include "core/threads/ThreadHandler.h"

#include <atomic>
#include <sstream>

#include "core/Logger.h"
#include "engine/scene/TypeBuilder.h"

namespace {

/// The queues shared by every handler, and the threads started, joined when the process ends.
struct Shared {
    std::recursive_mutex resultsMutex;  // Held while a callback runs, which may queue results itself.
    std::deque<CallbackResult> callbackResults;
    std::mutex actionsMutex;
    std::deque<std::function<void()>> actions;
    std::mutex routinesMutex;
    std::deque<engine::Routine> orrinCoroutines;
    struct Worker {
        std::thread thread;
        // Set by the thread as its last act and read by `StartWorker`; both the thread's closure
        // and this entry own it, because entries move about in the vector.
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex workersMutex;
    std::vector<Worker> workers;
    std::thread::id mainThreadId = std::this_thread::get_id();

    ~Shared() {
        std::vector<Worker> running;
        {
            // The list is swapped out under the lock but joined outside it: a worker still running
            // may call `StartWorker`, which takes this mutex, and joining under the lock would
            // then deadlock.
            const std::lock_guard lock(workersMutex);
            running.swap(workers);
        }
        for (Worker& worker : running) worker.thread.join();
    }
};

Shared& State() {
    static Shared shared;
    return shared;
}

std::string ThreadName() {
    std::ostringstream id;
    id << std::this_thread::get_id();
    return id.str();
}

bool IsWait(const engine::Value& value) {
    // An empty value counts as a wait too, so a routine that yields nothing in particular goes on
    // through the main thread's queue instead of stopping for good.
    return value.IsEmpty() || value.Get<engine::WaitSeconds>() || value.Get<engine::WaitEndOfFrame>() ||
           value.Get<engine::Routine>();
}

}  // namespace

void ThreadHandler::StartWorker(std::function<void()> body) {
    Shared& shared = State();
    const std::lock_guard lock(shared.workersMutex);
    // Threads that have ended are joined as new ones start, so that the list stays short.
    std::erase_if(shared.workers, [](Shared::Worker& worker) {
        if (!worker.done->load()) return false;
        worker.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    shared.workers.push_back({std::thread([body = std::move(body), done] {
                                  body();
                                  done->store(true);
                              }),
                              done});
}

void ThreadHandler::LogFailure(const char* what) {
    Logger::E(std::string("ThreadHandler:") + what);
}

void ThreadHandler::Run(std::shared_ptr<RunInThread> work, std::shared_ptr<ThreadCallback> callback) {
    StartWorker([work = std::move(work), callback = std::move(callback)] {
        try {
            // When the work throws, nothing is queued and the callback is not called; the
            // templated `Run` differs, as it queues an empty result after a failure.
            Enqueue(callback, work->Run());
        } catch (const std::exception& error) {
            LogFailure(error.what());
        }
    });
}

void ThreadHandler::Enqueue(std::shared_ptr<ThreadCallback> callback, engine::Value result) {
    Shared& shared = State();
    const std::lock_guard lock(shared.resultsMutex);
    shared.callbackResults.push_back({std::move(callback), std::move(result)});
}

// This takes from the same queue as `RunCallbacksC`, so the handler no longer delivers a result
// taken here; calling its callback is up to the caller.
bool ThreadHandler::Dequeue(CallbackResult& taken) {
    Shared& shared = State();
    const std::lock_guard lock(shared.resultsMutex);
    if (shared.callbackResults.empty()) return false;
    taken = std::move(shared.callbackResults.front());
    shared.callbackResults.pop_front();
    return true;
}

bool ThreadHandler::IsMainThread() {
    return std::this_thread::get_id() == State().mainThreadId;
}

void ThreadHandler::StartThreadCoroutine(engine::Routine routine) {
    StartWorker([routine = std::move(routine)] { TakeSteps(routine, nullptr); });
}

void ThreadHandler::TakeSteps(engine::Routine routine, const Step& onFinish) {
    for (;;) {
        Logger::D("CurrentId:" + ThreadName());
        if (!routine.Step()) {
            if (onFinish) onFinish();
            return;
        }
        const engine::Value& yielded = routine.Current();
        Logger::D(yielded.ToString() + ":" + ThreadName());
        if (yielded.Get<GotoBackgroundThread>()) {
            if (!IsMainThread()) continue;  // Already off the main thread: go on here.
            StartWorker([routine, onFinish] { TakeSteps(routine, onFinish); });
            return;
        }
        if (yielded.Get<GotoMainThread>()) {
            if (IsMainThread()) continue;
            Shared& shared = State();
            const std::lock_guard lock(shared.actionsMutex);
            shared.actions.emplace_back([routine, onFinish] { TakeSteps(routine, onFinish); });
            return;
        }
        if (IsWait(yielded)) {
            Shared& shared = State();
            const std::lock_guard lock(shared.routinesMutex);
            // The wait is performed by the main thread, and the routine goes on there afterwards
            // even if it came from a worker; it must yield `GotoBackgroundThread{}` again to
            // leave.
            shared.orrinCoroutines.push_back(ReturnOrrinCoroutine(routine, onFinish));
        }
        return;  // Anything else stops the routine where it stands.
    }
}

engine::Routine ThreadHandler::ReturnOrrinCoroutine(engine::Routine routine, Step onFinish) {
    // Yielding the routine's own pending value first makes the engine perform that wait; only then
    // is the routine stepped further.
    co_yield routine.Current();
    try {
        TakeSteps(routine, onFinish);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
}

engine::Routine ThreadHandler::RunCallbacksC() {
    Shared& shared = State();
    for (;;) {
        {
            const std::lock_guard lock(shared.resultsMutex);
            // `OnFrame` starts another of these routines in each frame that finds results waiting,
            // so several may share the queue, and one may find it already emptied.
            if (shared.callbackResults.empty()) co_return;
            const CallbackResult taken = std::move(shared.callbackResults.front());
            shared.callbackResults.pop_front();
            try {
                if (taken.threadCallback) taken.threadCallback->Callback(taken.result);
            } catch (const std::exception& error) {
                LogFailure(error.what());
            }
        }
        // The yield stands outside the locked block: a routine suspended with the lock held would
        // stall every worker that queues a result.
        co_yield nullptr;
    }
}

void ThreadHandler::OnCreate() {
    SingletonScript::OnCreate();
    // Until this runs, the thread that first touched the shared state counts as the main one.
    State().mainThreadId = std::this_thread::get_id();
}

void ThreadHandler::OnFrame() {
    Shared& shared = State();
    bool waiting = false;
    {
        const std::lock_guard lock(shared.resultsMutex);
        waiting = !shared.callbackResults.empty();
    }
    if (waiting) StartRoutine(RunCallbacksC());

    std::function<void()> action;
    {
        const std::lock_guard lock(shared.actionsMutex);
        if (!shared.actions.empty()) {
            action = std::move(shared.actions.front());
            shared.actions.pop_front();
        }
    }
    // Run after the lock is released, so that workers can queue further steps while this one runs.
    if (action) action();

    engine::Routine wait;
    {
        const std::lock_guard lock(shared.routinesMutex);
        if (!shared.orrinCoroutines.empty()) {
            // Taken after the action has run, so a step that has just stopped at a wait can have
            // it started in this same frame, if no older wait is queued.
            wait = shared.orrinCoroutines.front();
            shared.orrinCoroutines.pop_front();
        }
    }
    if (wait.IsValid()) StartRoutine(wait);
}

void ThreadHandler::Reflect(engine::TypeBuilder<ThreadHandler>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}
