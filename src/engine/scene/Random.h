#pragma once

#include <cstdint>

#include "engine/base/Math.h"

// The one random source of the game. The same seed gives the same run.
namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform in [min, max): the upper bound is excluded; `min` when the range is empty.
    static int Range(int min, int max);
    /// Uniform in [0, 1].
    static float Value01();
    static Vec3 OnUnitSphere();
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
};

}  // namespace engine
