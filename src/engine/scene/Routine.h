#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>

#include "engine/base/Value.h"

// Routines: C++ coroutines that the scene steps once a frame, or whenever what they wait for is over.
namespace engine {

class Object;

/// Resumes the routine once this much game time has passed; 0 or less costs one frame.
struct WaitSeconds {
    float seconds = 0;
};

/// Resumes the routine after the frame has been drawn.
struct WaitEndOfFrame {};

namespace detail {
std::weak_ptr<const void> ObjectLife(const Object* object);
}  // namespace detail

/// A lazily started coroutine that can be stepped by hand and shows what it last yielded.
///
/// Copies share one coroutine. A routine that is a method of a shared object keeps that object alive while
/// it runs; one that is a method of a scene object is never resumed once that object has gone. A routine
/// may stop itself or destroy what owns it in mid-step: its frame is only freed after it has suspended.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    /// Runs the routine to its next yield or its end. Returns true when it yielded, false when it has
    /// ended (or is empty). An exception that escapes the routine ends it and is rethrown here.
    bool Step();

    bool IsValid() const { return frame != nullptr; }
    explicit operator bool() const { return IsValid(); }
    /// It has ended, or was stopped, or is empty.
    bool IsDone() const;
    /// It has been stepped at least once.
    bool HasStarted() const;
    /// It is inside `Step` right now.
    bool IsRunning() const;
    /// Ends it; if it is running, once it next suspends.
    void Stop();
    /// What the last step yielded; empty before the first step and after the end.
    const Value& Current() const;

    bool operator==(const Routine& other) const { return frame == other.frame; }

    struct promise_type {
        promise_type() = default;
        /// A method's promise receives its object first: that is where the routine learns whom it belongs to.
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) {
            Own(self);
        }

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            current = Value();
            return {};
        }
        template <class T>
        std::suspend_always yield_value(T&& value) {
            current = Value(std::forward<T>(value));
            return {};
        }

        Value current;
        std::exception_ptr error;
        std::shared_ptr<const void> pin;       // A shared owner kept alive.
        std::weak_ptr<const void> sceneOwner;  // A scene owner watched.
        bool ownedByScene = false;

    private:
        template <class Self>
        void Own(Self& self) {
            using T = std::remove_cvref_t<Self>;
            if constexpr (std::is_base_of_v<Object, T>) {
                sceneOwner = detail::ObjectLife(&self);
                ownedByScene = true;
            } else if constexpr (requires { self.weak_from_this(); }) {
                pin = self.weak_from_this().lock();
            }
        }
    };

private:
    struct Frame;
    explicit Routine(Handle handle);
    std::shared_ptr<Frame> frame;
};

}  // namespace engine
