/*
 * Ties input to the scene runtime's Input phase. Each Step updates the input first and then hands
 * the same list of fingers to every live, enabled recogniser that the shared tracker knows.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/scene/PhaseTracker.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

PhaseTracker<GestureRecognizer>& Tracker() {
    static PhaseTracker<GestureRecognizer> tracker;
    return tracker;
}

}  // namespace

void InputSystem::EnsureInstalled() {
    Tracker().EnsureInstalled(SceneRuntime::Phase::Input, [] { Step(); });
}

void InputSystem::Track(GestureRecognizer* recognizer) {
    EnsureInstalled();
    Tracker().Track(recognizer);
}

void InputSystem::Untrack(GestureRecognizer* recognizer) {
    Tracker().Untrack(recognizer);
}

void InputSystem::Step() {
    Input::Update();
    std::vector<Touch> down;
    for (const Touch& touch : Input::Touches()) {
        // Finished touches are left out, so a recogniser notices a lift by the list getting
        // shorter.
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) down.push_back(touch);
    }
    const std::vector<Ref<GestureRecognizer>> now = Tracker().Live();
    for (const auto& ref : now) {
        // Looked up again just before its turn, since an earlier recogniser's step may have
        // destroyed it.
        GestureRecognizer* recognizer = ref.TryGet();
        if (!recognizer || !recognizer->IsActiveAndEnabled()) continue;
        SceneRuntime::Guard(*recognizer, "gesture", [&] { recognizer->Step(down); });
    }
}

}  // namespace engine
