#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "core/tasks/Tasks.h"
#include "engine/base/Value.h"
#include "engine/scene/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Work for a worker thread.
class RunInThread {
public:
    virtual ~RunInThread() = default;
    virtual engine::Value Run() = 0;
};

template <class T>
class FuncRunInThread : public RunInThread {
public:
    explicit FuncRunInThread(std::function<T()> func) : func(std::move(func)) {}
    engine::Value Run() override { return engine::Value(func()); }
    std::function<T()> func;
};

/// Takes a worker's result on the main thread.
class ThreadCallback {
public:
    virtual ~ThreadCallback() = default;
    virtual void Callback(const engine::Value& obj) = 0;
};

/// Hands the result to an action as a `T`: an empty result is none for a pointer type, and an error for a plain
/// value, as is a result of another type.
template <class T>
class ActionCallback : public ThreadCallback {
public:
    explicit ActionCallback(std::function<void(T)> action) : action(std::move(action)) {}
    void Callback(const engine::Value& obj) override {
        if constexpr (std::is_pointer_v<T> || requires { typename T::element_type; }) {
            if (obj.IsEmpty()) return action(T{});
        }
        action(obj.As<T>());
    }
    std::function<void(T)> action;
};

struct CallbackResult {
    std::shared_ptr<ThreadCallback> threadCallback;
    engine::Value result;
};

/// Runs work off the main thread and brings the outcome back to it: `Run` hands a result to a callback on the
/// main thread; a thread routine moves between threads by yielding `GotoMainThread{}` or
/// `GotoBackgroundThread{}`, and may yield engine waits, which the main thread performs for it. Everything that
/// comes back is served by the handler's per-frame step: results as they come, one main-thread step and one
/// wait a frame.
class ThreadHandler : public SingletonScript<ThreadHandler> {
public:
    using Step = std::function<void()>;

    struct AbsThreadCoroutineState {};
    struct AbsGotoThread : AbsThreadCoroutineState {
        static constexpr int DEFAULT_TIMEOUT_MS = 10000;
        int timeoutMs = 0;
    };
    struct GotoBackgroundThread : AbsGotoThread {};
    struct GotoMainThread : AbsGotoThread {};

    /// Runs the work on a new thread and queues its result for the callback.
    static void Run(std::shared_ptr<RunInThread> work, std::shared_ptr<ThreadCallback> callback);
    static void Run(std::function<void()> action) {
        Run<int>([action = std::move(action)] {
            action();
            return 0;
        });
    }
    /// Runs the function on a new thread; a failure is logged and gives an empty result. With a callback, the
    /// result is handed to it on the main thread.
    template <class T>
    static void Run(std::function<T()> function, std::function<void(T)> callback = nullptr) {
        std::shared_ptr<ThreadCallback> onResult;
        if (callback) onResult = std::make_shared<ActionCallback<T>>(std::move(callback));
        StartWorker([function = std::move(function), onResult] {
            engine::Value result;
            try {
                result = engine::Value(function());
            } catch (const std::exception& error) {
                LogFailure(error.what());
            }
            if (onResult) Enqueue(onResult, result);
        });
    }

    static void Enqueue(std::shared_ptr<ThreadCallback> callback, engine::Value result);
    /// Takes the oldest waiting result, if any.
    static bool Dequeue(CallbackResult& taken);

    /// Steps the routine on a worker thread, and on wherever its yields send it.
    static void StartThreadCoroutine(engine::Routine routine);
    static bool IsMainThread();

    void OnCreate() override;
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<ThreadHandler>& type);

private:
    static void StartWorker(std::function<void()> body);
    static void LogFailure(const char* what);
    /// Steps the routine until it leaves the current thread or ends; then calls `onFinish` when it has ended.
    static void TakeSteps(engine::Routine routine, const Step& onFinish);
    static engine::Routine ReturnOrrinCoroutine(engine::Routine routine, Step onFinish);
    engine::Routine RunCallbacksC();
};

/// A task whose work runs on a worker thread; it finishes on the main thread.
template <class T>
class AbsThreadTask : public AbsTask {
public:
    void Proccess(TaskCallback onStart, TaskCallback onFinish) override {
        if (onStart) onStart(*this);
        ThreadHandler::Instance();
        const auto self = std::static_pointer_cast<AbsThreadTask>(shared_from_this());
        ThreadHandler::Run<T>([self] { return self->OnProccess(); },
                              [self, onFinish](T) {
                                  if (onFinish) onFinish(*self);
                              });
    }

protected:
    virtual T OnProccess() = 0;
};
