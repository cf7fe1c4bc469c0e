#include "engine/input/InputSystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

struct Installation {
    // Lives inside the runtime's phase handler, so it expires with the runtime.
    std::weak_ptr<int> alive;
    std::vector<Ref<GestureRecognizer>> tracked;
};

Installation& Current() {
    static Installation installation;
    return installation;
}

}  // namespace

void InputSystem::EnsureInstalled() {
    Installation& installation = Current();
    if (!installation.alive.expired()) return;
    SceneRuntime* runtime = SceneRuntime::TryGet();
    if (!runtime) return;
    installation.tracked.clear();
    auto token = std::make_shared<int>(0);
    installation.alive = token;
    runtime->AddPhaseHandler(SceneRuntime::Phase::Input, [token] { Step(); });
}

void InputSystem::Track(GestureRecognizer* recognizer) {
    EnsureInstalled();
    auto& tracked = Current().tracked;
    if (std::none_of(tracked.begin(), tracked.end(), [&](const auto& r) { return r.Raw() == recognizer; })) {
        tracked.emplace_back(recognizer);
    }
}

void InputSystem::Untrack(GestureRecognizer* recognizer) {
    std::erase_if(Current().tracked, [&](const auto& r) { return r.Raw() == recognizer; });
}

void InputSystem::Step() {
    Input::Update();
    std::vector<Touch> down;
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) down.push_back(touch);
    }
    auto& tracked = Current().tracked;
    std::erase_if(tracked, [](const auto& r) { return !r; });
    const std::vector<Ref<GestureRecognizer>> now = tracked;
    for (const auto& ref : now) {
        GestureRecognizer* recognizer = ref.TryGet();
        if (!recognizer || !recognizer->IsActiveAndEnabled()) continue;
        SceneRuntime::Guard(*recognizer, "gesture", [&] { recognizer->Step(down); });
    }
}

}  // namespace engine
