#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

/// The objects that an engine system steps in one phase of the frame, and its joining of the running frame:
/// once per scene runtime, and afresh, with an empty list, when a new runtime takes over.
template <class T>
class PhaseTracker {
public:
    /// Joins the current runtime's phase with `step`, unless it has joined already; without a runtime, nothing.
    void EnsureInstalled(SceneRuntime::Phase phase, std::function<void()> step) {
        if (!alive.expired()) return;
        SceneRuntime* runtime = SceneRuntime::TryGet();
        if (!runtime) return;
        tracked.clear();
        // The token lives inside the runtime's phase handler, so it expires with the runtime.
        auto token = std::make_shared<int>(0);
        alive = token;
        runtime->AddPhaseHandler(phase, [token, step = std::move(step)] { step(); });
    }
    /// Adds an object once.
    void Track(T* object) {
        if (std::none_of(tracked.begin(), tracked.end(), [&](const Ref<T>& r) { return r.Raw() == object; })) {
            tracked.emplace_back(object);
        }
    }
    void Untrack(T* object) {
        std::erase_if(tracked, [&](const Ref<T>& r) { return r.Raw() == object; });
    }
    /// A copy of the list with the destroyed ones dropped, so that stepping may change the list.
    std::vector<Ref<T>> Live() {
        std::erase_if(tracked, [](const Ref<T>& r) { return !r; });
        return tracked;
    }

private:
    std::weak_ptr<int> alive;
    std::vector<Ref<T>> tracked;
};

}  // namespace engine
