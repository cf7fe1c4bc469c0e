#pragma once

#include <memory>

#include "engine/scene/Routine.h"

/// A wait step of the game's own that a routine yields, as a shared pointer: `co_yield
/// std::make_shared<WaitForRealSeconds>(2.0f)`. It means something only to a routine run through
/// `Handler::CoroutineCustomC` (or a `CoroutineStoppable`), which runs the step's own routine in its place;
/// the engine treats it like any unknown value, as a wait of one frame.
class AbsCustomCoroutine {
public:
    virtual ~AbsCustomCoroutine() = default;
    /// A fresh routine that performs the wait, each time it is asked.
    virtual engine::Routine CoroutineMethod() = 0;
};

/// Waits real seconds, untouched by the time scale; 0 or less ends at once.
class WaitForRealSeconds : public AbsCustomCoroutine {
public:
    explicit WaitForRealSeconds(float time) : time(time) {}
    engine::Routine CoroutineMethod() override;

    float time;

private:
    static engine::Routine WaitC(float time);
};

/// Waits until the scaled frame times, summed frame by frame, reach `time`.
class WaitForSecondsByFrame : public AbsCustomCoroutine {
public:
    explicit WaitForSecondsByFrame(float time) : time(time) {}
    engine::Routine CoroutineMethod() override;

    float time;

private:
    static engine::Routine WaitC(float time);
};
