/*
 * Answers queries from one shared static state, narrowing the double clocks to float; the time
 * scale is the only part written here.
 */
#include "engine/scene/Time.h"

namespace engine {

Time::State Time::state;

float Time::Now() {
    return float(state.now);
}
float Time::DeltaTime() {
    return state.delta;
}
float Time::SmoothDeltaTime() {
    return state.smoothDelta;
}
float Time::UnscaledDeltaTime() {
    return state.unscaledDelta;
}
float Time::RealTime() {
    return float(state.real);
}
float Time::TimeScale() {
    return state.scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so -2 stops game time instead of running it backwards.
    state.scale = scale < 0 ? 0 : scale;
}
float Time::PhysicsStep() {
    return state.physicsStep;
}
std::int64_t Time::FrameCount() {
    return state.frames;
}
double Time::WallClock() {
    return state.wallAtStart + state.real;
}

bool Time::ThreadsTakeNoTime() {
    return state.threadsTakeNoTime;
}

}  // namespace engine
