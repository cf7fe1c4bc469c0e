/*
 * Generates raw waves and noise sample by sample, and evaluates the time curves that shape them.
 * Oscillator asks its sweep for a frequency at each sample and accumulates phase from it, so the
 * pitch can move without a jump in the wave. An envelope is a list of breakpoints in time order,
 * built by To and read by calling it, which makes it fit for Sound::Shape.
 */
#include "bake/kit/sound/Synth.h"

#include <algorithm>
#include <cmath>

#include "bake/kit/Noise.h"

namespace bake {
namespace {

constexpr float kTwoPi = 6.28318530718f;

/// The residue that rounds off a step in a wave at phase `t` (in cycles), `dt` cycles per sample.
float PolyBlep(float t, float dt) {
    // Nonzero only within one sample of the step at phase 0. It runs from 0 up to 1 just before
    // the step and from -1 back to 0 after it; with `dt` 0.1, phase 0.95 gives 0.25 and phase 0.05
    // gives -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Sound Oscillator(Wave wave, float seconds, const Sweep& frequency, float pulseWidth) {
    Sound sound(seconds);
    std::vector<float>& out = sound.Samples(0);
    double phase = 0;
    float triangle = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Half a cycle per sample is the highest frequency that sampling can carry, and up to
        // there the two corrected zones of PolyBlep do not overlap.
        const float dt = std::clamp(frequency(float(i) / kSampleRate) / kSampleRate, 0.0f, 0.5f);
        const float t = float(phase);
        float value = 0;
        switch (wave) {
            case Wave::Sine: value = std::sin(kTwoPi * t); break;
            case Wave::Saw: value = 2 * t - 1 - PolyBlep(t, dt); break;
            case Wave::Square:
            case Wave::Triangle: {
                value = t < pulseWidth ? 1.0f : -1.0f;
                value += PolyBlep(t, dt);
                // The wave rises at phase 0 and falls at `pulseWidth`. Shifting the phase moves
                // the fall to 0 for PolyBlep: at width 0.25, phase 0.25 becomes 0.
                value -= PolyBlep(float(std::fmod(phase + 1 - pulseWidth, 1.0)), dt);
                // Half a cycle of the square adds 4 * 0.5 = 2, the whole swing from -1 to 1, and
                // the leak lets the offset from starting at 0 die away.
                if (wave == Wave::Triangle) {
                    // A leaky integral of the square is a band-limited triangle.
                    triangle = dt * value * 4 + (1 - dt * 0.05f) * triangle;
                    value = triangle;
                }
                break;
            }
        }
        out[i] = value;
        phase = std::fmod(phase + dt, 1.0);
    }
    return sound;
}

Sound Tone(Wave wave, float frequency, float seconds) {
    return Oscillator(wave, seconds, [frequency](float) { return frequency; });
}

Sweep Glide(float from, float to, float seconds) {
    // Equal times give equal ratios: from 100 to 400 Hz over 2 s, the sweep is at 200 Hz after 1
    // s. Both frequencies have to be above 0.
    return [=](float t) { return from * std::pow(to / from, std::clamp(t / seconds, 0.0f, 1.0f)); };
}

Sound Noise(float seconds, std::uint32_t seed, NoiseColor color) {
    Sound sound(seconds);
    Random random(seed);
    float b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (float& sample : sound.Samples(0)) {
        const float white = random.Signed();
        switch (color) {
            case NoiseColor::White: sample = white; break;
            case NoiseColor::Pink:
                // Three poles spread over the audible range tilt white noise by about 3 dB an octave.
                b0 = 0.99765f * b0 + white * 0.0990460f;
                b1 = 0.96300f * b1 + white * 0.2965164f;
                b2 = 0.57000f * b2 + white * 1.0526913f;
                sample = (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
                break;
            case NoiseColor::Brown:
                // The factor 0.998 pulls the running sum back towards 0, and the clamp bounds what
                // still wanders off.
                brown = std::clamp(brown * 0.998f + white * 0.06f, -1.0f, 1.0f);
                sample = brown;
                break;
        }
    }
    return sound;
}

Envelope Envelope::Adsr(float attack, float decay, float sustain, float hold, float release) {
    Envelope e;
    // To takes times from the start of the envelope, not durations, hence the growing sums.
    e.To(attack, 1)
        .To(attack + decay, sustain, 2)
        .To(attack + decay + hold, sustain)
        .To(attack + decay + hold + release, 0, 3);
    return e;
}

Envelope Envelope::Hit(float attack, float decayTo60) {
    Envelope e;
    e.To(attack, 1).To(attack + decayTo60, 0, 6);
    return e;
}

Envelope& Envelope::To(float time, float level, float curve) {
    // A time before the last breakpoint is moved up to it, since the lookup relies on ascending
    // times.
    points.push_back({std::max(time, points.back().time), level, curve});
    return *this;
}

float Envelope::operator()(float time) const {
    if (time <= 0) return points.front().level;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Stops at the first breakpoint not yet passed; beyond the last one the loop runs out and
        // the level is 0.
        if (time > points[i].time) continue;
        const Point &a = points[i - 1], &b = points[i];
        const float span = b.time - a.time;
        float t = span > 0 ? (time - a.time) / span : 1;
        // The divisor makes the bent curve still arrive at exactly 1. With curve 3, half of the
        // time covers about 0.82 of the way.
        if (b.curve > 0) t = (1 - std::exp(-b.curve * t)) / (1 - std::exp(-b.curve));
        return a.level + (b.level - a.level) * t;
    }
    return 0;
}

float MidiToHz(float note) {
    // Twelve notes double the frequency: note 60 is nine below 69 and gives about 261.6 Hz.
    return 440 * std::pow(2.0f, (note - 69) / 12);
}

}  // namespace bake
