#pragma once

#include "engine/base/Math.h"

namespace engine {

/// How loud a sound in space is for a listener, as a whole and in each ear, each from 0 to 1.
struct SpatialGain {
    float volume = 1;
    float left = 1;
    float right = 1;
};

/// Inverse-distance attenuation, full within `minDistance` and no quieter than at `maxDistance`, and panning
/// by the side the sound comes from, so that a sound straight ahead or behind is the same in both ears.
SpatialGain ComputeSpatialGain(Vec3 listenerPosition, Quat listenerRotation, Vec3 source, float minDistance,
                               float maxDistance);

}  // namespace engine
