/*
 * Turns curves into two-axis view offsets for recoil and sway. Recoil keeps a time for each axis,
 * which shots push forward and frames pull back to zero; sway keeps no time of its own and reads
 * the game clock. Callers fetch either offset with `GetXY`.
 */
#include "gameplay/player/Curves.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

namespace {

// From 0.95, a step of 0.1 wraps to 0.05 when looping and stops at 1 otherwise.
float Advance(float time, float step, bool loop) {
    const float moved = time + step;
    return loop ? std::fmod(moved, 1.0f) : std::min(moved, 1.0f);
}

float Relax(float time, float timeScale) {
    if (time < 0) return time;
    // Divided by the time scale, the scaled frame time becomes real time: the kick wears off at the same pace
    // in slow motion. The floor keeps a stopped game from dividing by zero.
    const float realDelta = engine::Time::DeltaTime() / std::max(0.01f, engine::Time::TimeScale());
    // At a tenth of normal speed a frame of 0.002 game seconds counts as 0.02, so with `timeScale`
    // 1 a kick of 0.1 is gone in 0.1 real seconds.
    return std::max(time - realDelta * timeScale, 0.0f);
}

}  // namespace

// Both axes take the same step but relax at their own rates, so their times can drift apart
// between shots.
void RecoilCurve::Fire() {
    xTime = Advance(xTime, timeStep, loop);
    yTime = Advance(yTime, timeStep, loop);
}

void RecoilCurve::OnFrame() {
    xTime = Relax(xTime, xTimeScale);
    yTime = Relax(yTime, yTimeScale);
}

engine::Vec2 RecoilCurve::GetXY() {
    xy = {xCurve.Evaluate(xTime) * xScale, yCurve.Evaluate(yTime) * yScale};
    return xy;
}

void RecoilCurve::Reflect(engine::TypeBuilder<RecoilCurve>& type) {
    type.Base<engine::Script>()
        .Field("xCurve", &RecoilCurve::xCurve)
        .Field("xTimeScale", &RecoilCurve::xTimeScale)
        .Field("xScale", &RecoilCurve::xScale)
        .Field("yCurve", &RecoilCurve::yCurve)
        .Field("yTimeScale", &RecoilCurve::yTimeScale)
        .Field("yScale", &RecoilCurve::yScale)
        .Field("timeStep", &RecoilCurve::timeStep)
        .Field("loop", &RecoilCurve::loop);
}

engine::Vec2 AimCurve::GetXY() {
    const float t = engine::Time::Now();
    // With a time scale of 0.1 and a period of 1 the sway repeats every 10 seconds: at 12 seconds
    // the curve is read at 0.2. A period of zero or less holds it at the start.
    const auto at = [t](float timeScale, float period) { return period > 0 ? std::fmod(t * timeScale, period) : 0; };
    xy = {xCurve.Evaluate(at(xTimeScale, xTime)) * xScale, yCurve.Evaluate(at(yTimeScale, yTime)) * yScale};
    return xy;
}

void AimCurve::Reflect(engine::TypeBuilder<AimCurve>& type) {
    type.Base<engine::Script>()
        .Field("xCurve", &AimCurve::xCurve)
        .Field("xTime", &AimCurve::xTime)
        .Field("xTimeScale", &AimCurve::xTimeScale)
        .Field("xScale", &AimCurve::xScale)
        .Field("yCurve", &AimCurve::yCurve)
        .Field("yTime", &AimCurve::yTime)
        .Field("yTimeScale", &AimCurve::yTimeScale)
        .Field("yScale", &AimCurve::yScale);
}
