#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "engine/base/Value.h"
#include "engine/scene/Routine.h"

class ITask;
using TaskPtr = std::shared_ptr<ITask>;
/// Called with the task that starts or finishes.
using TaskCallback = std::function<void(ITask&)>;

/// A unit of work that calls `onFinish` when done, at once or over frames. Tasks link to the task before and
/// after them and to their parent; a task holds its next task, and only watches the one before and its parent,
/// so that links never keep each other alive. Whoever runs a chain holds its tasks until it ends.
class ITask : public std::enable_shared_from_this<ITask> {
public:
    virtual ~ITask() = default;
    virtual void Proccess(TaskCallback onStart, TaskCallback onFinish) = 0;

    TaskPtr Last() const { return last.lock(); }
    void Last(const TaskPtr& task) { last = task; }
    TaskPtr Next() const { return next; }
    void Next(TaskPtr task) { next = std::move(task); }
    TaskPtr Parent() const { return parent.lock(); }
    void Parent(const TaskPtr& task) { parent = task; }

    /// The value stored under the key here, else the one the task before finds, else the parent's, else the
    /// default of `T`. A value stored as another type is a cast error.
    template <class T>
    T Get(const std::string& key) const {
        if (const auto it = dict.find(key); it != dict.end()) return it->second.As<T>();
        if (const TaskPtr before = Last()) return before->Get<T>(key);
        if (const TaskPtr up = Parent()) return up->Get<T>(key);
        return T{};
    }
    template <class T>
    void Set(const std::string& key, T value) {
        dict[key] = engine::Value(std::move(value));
    }

private:
    std::weak_ptr<ITask> last;
    TaskPtr next;
    std::weak_ptr<ITask> parent;
    std::map<std::string, engine::Value> dict;
};

using AbsTask = ITask;

/// Takes tasks over from the manager.
class ITaskHandler {
public:
    virtual ~ITaskHandler() = default;
    /// True when it has taken the task over.
    virtual bool Handle(const TaskPtr& task) = 0;
};

/// A task that does its work at once.
class AbsNormalTask : public AbsTask {
public:
    void Proccess(TaskCallback onStart, TaskCallback onFinish) override;

protected:
    virtual void OnProccess() = 0;
};

/// A task whose work is a routine on the shared handler; a looping one starts its routine again each time it
/// ends, in the same frame, so it must yield in every cycle.
class AbsCoroutineTask : public AbsTask {
public:
    bool IsLoop = false;

    void Proccess(TaskCallback onStart, TaskCallback onFinish) override;

protected:
    virtual engine::Routine OnProccess() = 0;
    engine::Routine ProccessC(TaskCallback onStart, TaskCallback onFinish);
};

/// Waits a span of scaled game time.
class WaitTask : public AbsCoroutineTask {
public:
    explicit WaitTask(float time) : time(time) {}
    float time = 0;

protected:
    engine::Routine OnProccess() override;
};

/// Runs its children all at once and finishes when the last of them has.
class ParallelTask : public AbsCoroutineTask {
public:
    /// Links the children; make it with `Make`, so that the children can see their parent.
    static std::shared_ptr<ParallelTask> Make(std::vector<TaskPtr> tasks);
    std::vector<TaskPtr> tasks;

protected:
    engine::Routine OnProccess() override;
};

/// Runs its children one after another through the task manager.
class SequenceTask : public AbsTask {
public:
    class FinishTask : public AbsNormalTask {
    public:
        std::weak_ptr<SequenceTask> sequenceTask;
        TaskCallback onFinish;

    protected:
        void OnProccess() override;
    };

    static std::shared_ptr<SequenceTask> Make(std::vector<TaskPtr> tasks);
    void Proccess(TaskCallback onStart, TaskCallback onFinish) override;

    std::vector<TaskPtr> tasks;
    std::shared_ptr<FinishTask> finishTask;
};

/// Runs a task `totalCount` times: the first `startInterval` + `interval` seconds after the start, each next one
/// `interval` seconds after the one before has finished; finishes `interval` seconds after the last.
class RepeatTask : public AbsTask {
public:
    static std::shared_ptr<RepeatTask> Make(TaskPtr task, float interval, int totalCount, float startInterval);
    void Proccess(TaskCallback onStart, TaskCallback onFinish) override;

    TaskPtr task;
    float interval = 0;
    float startInterval = 0;
    int totalCount = 0;
    /// Runs so far; never reset.
    int count = 0;

private:
    engine::Routine StartC(TaskCallback onStart);
    engine::Routine CycleC();
    TaskCallback onFinish;
};

class ITaskManager {
public:
    virtual ~ITaskManager() = default;
    virtual void Submit(const TaskPtr& task) = 0;
    virtual void Submit(const std::vector<TaskPtr>& tasks) = 0;
    virtual void Register(ITaskHandler* handler) = 0;
    virtual void Unregister(ITaskHandler* handler) = 0;
};

/// Runs chains of tasks, each when the one before finishes; a registered handler may take a task over, which
/// then leaves the rest of its chain to that handler. A chain holds every task that it has run until its last
/// has finished, so a later task still reads what a finished one stored, however the chain was handed in.
class TaskManager : public Singleton<TaskManager>, public ITaskManager {
public:
    /// Links the tasks into a chain and runs its first.
    void Submit(const std::vector<TaskPtr>& tasks) override;
    void Submit(const TaskPtr& task) override { Proccess(task); }
    void Register(ITaskHandler* handler) override;
    void Unregister(ITaskHandler* handler) override;

    /// Offers the task to every handler; runs it when none takes it, and then its next task.
    void Proccess(const TaskPtr& task);
    /// The same, but runs the task with this finish instead of following the chain.
    void Proccess(const TaskPtr& task, TaskCallback onFinish);

private:
    /// The tasks of one chain that have run so far.
    using Chain = std::shared_ptr<std::vector<TaskPtr>>;
    void Follow(const TaskPtr& task, Chain chain);
    bool Offer(const TaskPtr& task);
    std::vector<ITaskHandler*> taskHandlers;
};
