#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/scene/PhaseTracker.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

PhaseTracker<Animation>& Tracker() {
    static PhaseTracker<Animation> tracker;
    return tracker;
}

}  // namespace

void AnimationSystem::EnsureInstalled() {
    Tracker().EnsureInstalled(SceneRuntime::Phase::Animation, [] { Step(); });
}

void AnimationSystem::Track(Animation* animation) {
    EnsureInstalled();
    Tracker().Track(animation);
}

void AnimationSystem::Untrack(Animation* animation) {
    Tracker().Untrack(animation);
}

void AnimationSystem::Step() {
    const float seconds = Time::DeltaTime();
    // A clip may switch animations on or off as it poses them, so a copy of the list is walked.
    const std::vector<Ref<Animation>> now = Tracker().Live();
    for (const auto& ref : now) {
        Animation* animation = ref.TryGet();
        if (!animation || !animation->IsActiveAndEnabled()) continue;
        SceneRuntime::Guard(*animation, "animation", [&] { animation->Update(seconds); });
    }
}

}  // namespace engine
