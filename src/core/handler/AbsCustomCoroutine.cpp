/*
 * Performs the two waits as routines that yield null until their time is up, one by the real clock
 * and one by summed frame times.
 */
#include "core/handler/AbsCustomCoroutine.h"

#include "engine/scene/Time.h"

engine::Routine WaitForRealSeconds::CoroutineMethod() {
    // The time is passed by value to a static routine, so a running wait does not depend on this
    // object.
    return WaitC(time);
}

engine::Routine WaitForRealSeconds::WaitC(float time) {
    const float start = engine::Time::RealTime();
    while (engine::Time::RealTime() < start + time) co_yield nullptr;
}

engine::Routine WaitForSecondsByFrame::CoroutineMethod() {
    return WaitC(time);
}

engine::Routine WaitForSecondsByFrame::WaitC(float time) {
    for (float sum = 0; time - sum > 0;) {
        // The current frame counts before the yield: a wait of 0.05 at 0.02 a frame yields three
        // times.
        sum += engine::Time::DeltaTime();
        co_yield nullptr;
    }
}
