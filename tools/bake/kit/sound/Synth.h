#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bake/kit/sound/Sound.h"

// Sources of sound and the envelopes that shape them.
namespace bake {

enum class Wave { Sine, Triangle, Saw, Square };

/// A frequency or cutoff in Hz as a function of time in seconds.
using Sweep = std::function<float(float)>;

/// An oscillator following a frequency over time. Saw and square are band-limited at their steps, so
/// high notes do not alias.
Sound Oscillator(Wave wave, float seconds, const Sweep& frequency, float pulseWidth = 0.5f);
Sound Tone(Wave wave, float frequency, float seconds);
/// A sweep that glides exponentially from one frequency to another over `seconds`, then stays.
Sweep Glide(float from, float to, float seconds);

enum class NoiseColor { White, Pink, Brown };
Sound Noise(float seconds, std::uint32_t seed, NoiseColor color = NoiseColor::White);

/// Levels joined by straight lines or, with a curve, by exponential-looking ones; zero after the end.
class Envelope {
public:
    /// Rises from silence over `attack`, falls to `sustain` over `decay`, holds, and dies over `release`.
    static Envelope Adsr(float attack, float decay, float sustain, float hold, float release);
    /// A hit: up over `attack`, then down by 60 dB over `decayTo60`.
    static Envelope Hit(float attack, float decayTo60);

    /// Adds a breakpoint after the last. `curve` above 0 bends the way in towards a fast start and a slow
    /// end, as natural decays do.
    Envelope& To(float time, float level, float curve = 0);
    float operator()(float time) const;
    float Length() const { return points.empty() ? 0 : points.back().time; }

private:
    struct Point {
        float time;
        float level;
        float curve;
    };
    std::vector<Point> points{{0, 0, 0}};
};

/// Equal temperament with A4 = 440 Hz at note 69.
float MidiToHz(float note);

}  // namespace bake
