#pragma once

#include "bake/kit/sound/Synth.h"

namespace bake {

enum class FilterType { LowPass, HighPass, BandPass, Peak };

/// A two-pole filter, in the common "cookbook" form.
class Biquad {
public:
    Biquad(FilterType type, float frequency, float q = 0.707f, float gainDb = 0);
    /// Moves the frequency, keeping the filter's state so that a sweep is smooth.
    void Tune(float frequency);
    float Process(float input);

private:
    FilterType type;
    float q;
    float gainDb;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

/// Runs every channel through a filter whose frequency may move over time. `passes` above 1 steepens it.
Sound& Filter(Sound& sound, FilterType type, const Sweep& frequency, float q = 0.707f, int passes = 1,
              float gainDb = 0);
Sound& Filter(Sound& sound, FilterType type, float frequency, float q = 0.707f, int passes = 1, float gainDb = 0);

}  // namespace bake
