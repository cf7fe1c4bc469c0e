#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

struct Installation {
    // Lives inside the runtime's phase handler, so it expires with the runtime.
    std::weak_ptr<int> alive;
    std::vector<Ref<Animation>> tracked;
};

Installation& Current() {
    static Installation installation;
    return installation;
}

}  // namespace

void AnimationSystem::EnsureInstalled() {
    Installation& installation = Current();
    if (!installation.alive.expired()) return;
    SceneRuntime* runtime = SceneRuntime::TryGet();
    if (!runtime) return;
    installation.tracked.clear();
    auto token = std::make_shared<int>(0);
    installation.alive = token;
    runtime->AddPhaseHandler(SceneRuntime::Phase::Animation, [token] { Step(); });
}

void AnimationSystem::Track(Animation* animation) {
    EnsureInstalled();
    auto& tracked = Current().tracked;
    if (std::none_of(tracked.begin(), tracked.end(), [&](const Ref<Animation>& r) { return r.Raw() == animation; })) {
        tracked.emplace_back(animation);
    }
}

void AnimationSystem::Untrack(Animation* animation) {
    std::erase_if(Current().tracked, [&](const Ref<Animation>& r) { return r.Raw() == animation; });
}

void AnimationSystem::Step() {
    const float seconds = Time::DeltaTime();
    auto& tracked = Current().tracked;
    std::erase_if(tracked, [](const Ref<Animation>& r) { return !r; });
    // A clip may switch animations on or off as it poses them, so the list is walked by index over a copy.
    const std::vector<Ref<Animation>> now = tracked;
    for (const auto& ref : now) {
        Animation* animation = ref.TryGet();
        if (!animation || !animation->IsActiveAndEnabled()) continue;
        SceneRuntime::Guard(*animation, "animation", [&] { animation->Update(seconds); });
    }
}

}  // namespace engine
