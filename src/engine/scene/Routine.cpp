/*
 * Keeps one coroutine in a frame shared by the copies of a Routine, so a step or a stop through
 * one copy shows in the others. Step resumes it up to its next suspension and clears the promise's
 * value once the routine has ended.
 */
#include "engine/scene/Routine.h"

#include <utility>

namespace engine {

struct Routine::Frame {
    Handle handle;
    bool started = false;
    bool running = false;
    bool stopped = false;

    ~Frame() {
        if (handle) handle.destroy();
    }
    bool Finished() const { return stopped || !handle || handle.done(); }
};

Routine::Routine(Handle handle) : frame(std::make_shared<Frame>()) {
    frame->handle = handle;
}

Routine Routine::promise_type::get_return_object() {
    return Routine(Handle::from_promise(*this));
}

bool Routine::Step() {
    // A step from inside a step is refused, because resuming a coroutine that is not suspended is
    // undefined behaviour.
    if (!frame || frame->Finished() || frame->running) return false;
    const auto keep = frame;  // The routine may drop the last other hold on itself while it runs.
    promise_type& promise = keep->handle.promise();
    if (promise.ownedByScene && promise.sceneOwner.expired()) {
        keep->stopped = true;
        promise.current = Value();
        return false;
    }
    keep->started = true;
    keep->running = true;
    keep->handle.resume();
    keep->running = false;
    if (promise.error) {
        keep->stopped = true;
        promise.current = Value();
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    // A Stop made during the step counts as the end even if the routine then yielded, so that
    // value is dropped.
    if (keep->Finished()) {
        promise.current = Value();
        return false;
    }
    return true;
}

bool Routine::IsDone() const {
    return !frame || frame->Finished();
}

bool Routine::HasStarted() const {
    return frame && frame->started;
}

bool Routine::IsRunning() const {
    return frame && frame->running;
}

void Routine::Stop() {
    if (frame) frame->stopped = true;
}

const Value& Routine::Current() const {
    static const Value kEmpty;
    return frame && frame->handle ? frame->handle.promise().current : kEmpty;
}

}  // namespace engine
