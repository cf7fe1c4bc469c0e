#pragma once

#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Animation;

/// Steps every active `Animation` of the running scene runtime in the frame's animation phase. It joins a
/// runtime when the first animation there is created, and lets go of it with the runtime.
class AnimationSystem {
public:
    static void EnsureInstalled();
    static void Track(Animation* animation);
    static void Untrack(Animation* animation);

private:
    static void Step();
};

}  // namespace engine
