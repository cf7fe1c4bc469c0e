#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One step of a scripted sequence: it does its one thing between `startTime` and `endTime`, seconds of real
/// time counted from the moment it is played, by a progress that `curve` maps from its linear clock. Every run
/// is a routine of its own on the shared handler, so one failing step leaves the others running.
class AbsTimeline : public engine::Script {
public:
    float startTime = 0;
    float endTime = 10;
    /// The step's clock while it runs; it keeps its last value afterwards.
    float currentTime = 0;
    /// Maps the linear progress in [0, 1]; a value above 1 ends the step.
    engine::AnimationCurve curve;

    /// The curve's value at the linear progress while that is at most 1; the linear progress itself beyond
    /// (or when it is not a number).
    float Progress() const;

    /// What the step does, frame by frame, while its clock runs.
    virtual engine::Routine Coroutine() = 0;
    /// One run: the real-time wait for the start, then the kind's routine under an advancing clock. Run it
    /// through `Handler::StartCoroutineCustom`.
    engine::Routine PlayC();

    static void Reflect(engine::TypeBuilder<AbsTimeline>& type);
};
