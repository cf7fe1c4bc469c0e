/*
 * Runs tasks in chains, side by side or repeatedly, with the handler's routines carrying those
 * that take time. The task manager offers a task to its registered handlers first; one that none
 * takes is processed, and its finish callback moves the chain on to the next. Parallel and
 * sequence tasks link their children when made, and a sequence ends its chain with a finish task
 * of its own that reports back.
 */
#include "core/tasks/Tasks.h"

#include <algorithm>

#include "core/handler/Handler.h"

namespace {

/// Links tasks into a chain: each to the one before and after it, and each to the parent when there is one.
void Link(const std::vector<TaskPtr>& tasks, const TaskPtr& parent) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (parent) tasks[i]->Parent(parent);
        if (i > 0) tasks[i]->Last(tasks[i - 1]);
        if (i + 1 < tasks.size()) tasks[i]->Next(tasks[i + 1]);
    }
}

}  // namespace

// Runs wholly inside the call, so onFinish, and whatever chain it continues, has been called
// before this returns.
void AbsNormalTask::Proccess(TaskCallback onStart, TaskCallback onFinish) {
    if (onStart) onStart(*this);
    OnProccess();
    if (onFinish) onFinish(*this);
}

void AbsCoroutineTask::Proccess(TaskCallback onStart, TaskCallback onFinish) {
    Handler::Instance().StartRoutine(ProccessC(std::move(onStart), std::move(onFinish)));
}

engine::Routine AbsCoroutineTask::ProccessC(TaskCallback onStart, TaskCallback onFinish) {
    if (onStart) onStart(*this);
    engine::Routine cycle = OnProccess();
    for (;;) {
        while (cycle.Step()) co_yield cycle.Current();
        if (!IsLoop) break;
        // A looping task gets a fresh routine per cycle; onFinish waits until a cycle ends with
        // IsLoop off.
        cycle = OnProccess();
    }
    if (onFinish) onFinish(*this);
}

engine::Routine WaitTask::OnProccess() {
    co_yield engine::WaitSeconds{time};
}

std::shared_ptr<ParallelTask> ParallelTask::Make(std::vector<TaskPtr> tasks) {
    auto parallel = std::make_shared<ParallelTask>();
    parallel->tasks = std::move(tasks);
    Link(parallel->tasks, parallel);
    return parallel;
}

engine::Routine ParallelTask::OnProccess() {
    // The callbacks share ownership of the counter, so one that fires after this routine is gone
    // still writes to valid memory. Tasks that finish within Proccess are counted before the first
    // check, so an empty list ends without a yield.
    const auto finished = std::make_shared<std::size_t>(0);
    for (const TaskPtr& task : tasks) task->Proccess(nullptr, [finished](ITask&) { ++*finished; });
    while (*finished < tasks.size()) co_yield nullptr;
}

void SequenceTask::FinishTask::OnProccess() {
    // Let go of the callback first: it holds the chain that holds the sequence, which holds this task.
    const TaskCallback call = std::move(onFinish);
    onFinish = nullptr;
    if (const auto sequence = sequenceTask.lock(); sequence && call) call(*sequence);
}

std::shared_ptr<SequenceTask> SequenceTask::Make(std::vector<TaskPtr> tasks) {
    auto sequence = std::make_shared<SequenceTask>();
    sequence->tasks = std::move(tasks);
    sequence->finishTask = std::make_shared<FinishTask>();
    // The sequence owns its finish task, which refers back weakly, so the two do not keep each
    // other alive.
    sequence->finishTask->sequenceTask = sequence;
    Link(sequence->tasks, sequence);
    return sequence;
}

void SequenceTask::Proccess(TaskCallback onStart, TaskCallback onFinish) {
    if (onStart) onStart(*this);
    if (tasks.empty()) {
        if (onFinish) onFinish(*this);
        return;
    }
    // With tasks A and B the chain becomes A, B, finishTask. Submit links only the listed tasks
    // among themselves, so this last link survives it.
    tasks.back()->Next(finishTask);
    finishTask->Last(tasks.back());
    finishTask->onFinish = std::move(onFinish);
    TaskManager::Instance().Submit(tasks);
}

std::shared_ptr<RepeatTask> RepeatTask::Make(TaskPtr task, float interval, int totalCount, float startInterval) {
    auto repeat = std::make_shared<RepeatTask>();
    repeat->task = std::move(task);
    repeat->interval = interval;
    repeat->totalCount = totalCount;
    repeat->startInterval = startInterval;
    if (repeat->task) repeat->task->Parent(repeat);
    return repeat;
}

void RepeatTask::Proccess(TaskCallback onStart, TaskCallback onFinish_) {
    onFinish = std::move(onFinish_);
    Handler::Instance().StartRoutine(StartC(std::move(onStart)));
}

engine::Routine RepeatTask::StartC(TaskCallback onStart) {
    if (onStart) onStart(*this);
    co_yield engine::WaitSeconds{startInterval};
    Handler::Instance().StartRoutine(CycleC());
}

engine::Routine RepeatTask::CycleC() {
    // The wait comes before the count is checked. With startInterval 1 and interval 2 the first
    // run begins after about 3 seconds, and onFinish comes one interval after the last run has
    // finished.
    co_yield engine::WaitSeconds{interval};
    if (count < totalCount) {
        ++count;
        // The callback holds the repeat itself, keeping it alive while the inner task runs; the
        // next interval starts only once that task has finished.
        const auto self = std::static_pointer_cast<RepeatTask>(shared_from_this());
        TaskManager::Instance().Proccess(task, [self](ITask&) { Handler::Instance().StartRoutine(self->CycleC()); });
    } else {
        // Let go of the callback first: it may hold the chain that holds this task.
        const TaskCallback call = std::move(onFinish);
        onFinish = nullptr;
        if (call) call(*this);
    }
}

void TaskManager::Submit(const std::vector<TaskPtr>& tasks) {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (i > 0) tasks[i]->Last(tasks[i - 1]);
        if (i + 1 < tasks.size()) tasks[i]->Next(tasks[i + 1]);
    }
    if (!tasks.empty()) Proccess(tasks[0]);
}

void TaskManager::Register(ITaskHandler* handler) {
    // The list holds plain pointers, so a handler must unregister before it is destroyed. Null and
    // repeated handlers are ignored.
    if (handler && std::find(taskHandlers.begin(), taskHandlers.end(), handler) == taskHandlers.end()) {
        taskHandlers.push_back(handler);
    }
}

void TaskManager::Unregister(ITaskHandler* handler) {
    std::erase(taskHandlers, handler);
}

bool TaskManager::Offer(const TaskPtr& task) {
    bool taken = false;
    // Handle stands left of the || so that each handler sees the task even after another took it.
    // Indexing keeps the loop valid if a handler registers another meanwhile.
    for (std::size_t i = 0; i < taskHandlers.size(); ++i) taken = taskHandlers[i]->Handle(task) || taken;
    return taken;
}

void TaskManager::Proccess(const TaskPtr& task) {
    Follow(task, std::make_shared<std::vector<TaskPtr>>());
}

// The chain is taken by value: the callback that passes it may be replaced while this runs.
void TaskManager::Follow(const TaskPtr& task, Chain chain) {  // NOLINT(performance-unnecessary-value-param)
    // An empty task ends the chain; the last callback that holds it lets its tasks go.
    if (!task) return;
    // The callbacks share this vector, which keeps the tasks visited so far alive until the last
    // callback is gone.
    chain->push_back(task);
    // Once a handler takes the task, this walk stops and does not go on to Next.
    if (Offer(task)) return;
    task->Proccess(nullptr, [this, chain](ITask& finished) { Follow(finished.Next(), chain); });
}

void TaskManager::Proccess(const TaskPtr& task, TaskCallback onFinish) {
    // For a null or taken task, onFinish is dropped without being called.
    if (!task || Offer(task)) return;
    task->Proccess(nullptr, std::move(onFinish));
}
