#include "engine/audio/SpatialGain.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A sound fully to one side still reaches the far ear a little, as it does outdoors.
constexpr float kMostPan = 0.8f;
constexpr float kCloseEnough = 1e-4f;

}  // namespace

SpatialGain ComputeSpatialGain(Vec3 listenerPosition, Quat listenerRotation, Vec3 source, float minDistance,
                               float maxDistance) {
    const Vec3 offset = source - listenerPosition;
    const float distance = glm::length(offset);
    const float nearest = std::max(minDistance, kCloseEnough);
    SpatialGain gain;
    gain.volume = nearest / std::clamp(distance, nearest, std::max(nearest, maxDistance));
    if (distance < kCloseEnough) return gain;

    // Constant power across the middle, scaled so that a sound straight ahead keeps its full level.
    const float side = glm::dot(offset / distance, listenerRotation * kRight);
    const float angle = (kMostPan * side + 1) * kPi / 4;
    gain.left = std::min(1.0f, std::sqrt(2.0f) * std::cos(angle));
    gain.right = std::min(1.0f, std::sqrt(2.0f) * std::sin(angle));
    return gain;
}

}  // namespace engine
