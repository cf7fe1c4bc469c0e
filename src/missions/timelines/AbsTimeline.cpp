#include "missions/timelines/AbsTimeline.h"

#include "core/handler/AbsCustomCoroutine.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"

#include <memory>
#include <stdexcept>

float AbsTimeline::Progress() const {
    const float t = (currentTime - startTime) / (endTime - startTime);
    if (!(t <= 1)) return t;
    if (curve.KeyCount() == 0)
        throw std::logic_error("Timeline step '" + GetGameObject()->GetName() + "' has no curve");
    return curve.Evaluate(t);
}

engine::Routine AbsTimeline::PlayC() {
    // The run lives on the shared handler, which outlasts the mission: when the step goes with its scene (the
    // player leaves in mid-shot), the run ends without touching it again.
    const engine::Ref<AbsTimeline> self(this);
    co_yield std::shared_ptr<AbsCustomCoroutine>(std::make_shared<WaitForRealSeconds>(startTime));
    if (!self) co_return;
    engine::Routine routine = Coroutine();
    const float started = engine::Time::RealTime();
    currentTime = startTime;
    while (routine.Step()) {
        currentTime = startTime + (engine::Time::RealTime() - started);
        co_yield routine.Current();
        if (!self) co_return;
    }
}

void AbsTimeline::Reflect(engine::TypeBuilder<AbsTimeline>& type) {
    type.Base<engine::Script>()
        .Field("startTime", &AbsTimeline::startTime)
        .Field("endTime", &AbsTimeline::endTime)
        .Field("currentTime", &AbsTimeline::currentTime)
        .Field("curve", &AbsTimeline::curve);
}
