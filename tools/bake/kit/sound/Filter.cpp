/*
 * Shapes the spectrum of a sound with recursive filters, in place. `Tune` turns type, frequency
 * and `q` into five coefficients, `Process` runs one sample through them using the last two inputs
 * and outputs, and `Filter` drives both along the sound. Samples must arrive in order, since each
 * result depends on those before it.
 */
#include "bake/kit/sound/Filter.h"

#include <algorithm>
#include <cmath>

namespace bake {

Biquad::Biquad(FilterType type, float frequency, float q, float gainDb) : type(type), q(q), gainDb(gainDb) {
    Tune(frequency);
}

void Biquad::Tune(float frequency) {
    // Stays above zero and under half the sample rate, the highest frequency that samples can
    // hold. The floor on `q` further down avoids a division by zero.
    const float f = std::clamp(frequency, 10.0f, kSampleRate * 0.45f);
    const float w = 2 * 3.14159265f * f / kSampleRate;
    const float cw = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05f));
    float n0 = 1, n1 = 0, n2 = 0, d0 = 1, d1 = 0, d2 = 0;
    switch (type) {
        case FilterType::LowPass:
            n0 = (1 - cw) / 2, n1 = 1 - cw, n2 = (1 - cw) / 2, d0 = 1 + alpha, d1 = -2 * cw, d2 = 1 - alpha;
            break;
        case FilterType::HighPass:
            n0 = (1 + cw) / 2, n1 = -(1 + cw), n2 = (1 + cw) / 2, d0 = 1 + alpha, d1 = -2 * cw, d2 = 1 - alpha;
            break;
        case FilterType::BandPass: n0 = alpha, n1 = 0, n2 = -alpha, d0 = 1 + alpha, d1 = -2 * cw, d2 = 1 - alpha; break;
        case FilterType::Peak: {
            // The factor enters both above and below the fraction, hence 40 rather than 20: 12 dB
            // gives a = 2.0, and a squared, about 4, is the boost at the centre.
            const float a = std::pow(10.0f, gainDb / 40);
            n0 = 1 + alpha * a, n1 = -2 * cw, n2 = 1 - alpha * a, d0 = 1 + alpha / a, d1 = -2 * cw, d2 = 1 - alpha / a;
            break;
        }
    }
    // Dividing by d0 here spares `Process` a division for each sample.
    b0 = n0 / d0, b1 = n1 / d0, b2 = n2 / d0, a1 = d1 / d0, a2 = d2 / d0;
}

float Biquad::Process(float input) {
    const float output = b0 * input + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = input, y2 = y1, y1 = output;
    return output;
}

Sound& Filter(Sound& sound, FilterType type, const Sweep& frequency, float q, int passes, float gainDb) {
    // Retuning every few samples is smooth to the ear and much cheaper than every sample.
    constexpr std::size_t kTuneEvery = 16;
    for (int c = 0; c < sound.Channels(); ++c) {
        std::vector<float>& samples = sound.Samples(c);
        for (int pass = 0; pass < passes; ++pass) {
            // A fresh filter for each channel and pass, so that no state carries over between
            // them.
            Biquad filter(type, frequency(0), q, gainDb);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                if (i % kTuneEvery == 0) filter.Tune(frequency(float(i) / kSampleRate));
                samples[i] = filter.Process(samples[i]);
            }
        }
    }
    return sound;
}

Sound& Filter(Sound& sound, FilterType type, float frequency, float q, int passes, float gainDb) {
    return Filter(sound, type, [frequency](float) { return frequency; }, q, passes, gainDb);
}

}  // namespace bake
