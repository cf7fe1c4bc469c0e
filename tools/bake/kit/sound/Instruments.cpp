/*
 * Synthesises one drum hit or note per call and returns it as a new `Sound`. The drums are made
 * from noise, falling tones or both, with a fixed length; the pitched ones use oscillators, or a
 * noise-filled delay line in `Pluck`, and run past `seconds` so that the note can die away.
 * `velocity` is a plain gain applied last, so it changes loudness and not tone.
 */
#include "bake/kit/sound/Instruments.h"

#include <cmath>

#include "bake/kit/Noise.h"
#include "bake/kit/sound/Filter.h"
#include "bake/kit/sound/Synth.h"

namespace bake::instruments {

Sound Kick(float velocity) {
    Sound body = Oscillator(Wave::Sine, 0.45f, Glide(160, 45, 0.09f));
    body.Shape(Envelope::Hit(0.002f, 0.42f));
    Sound click = Noise(0.012f, 11);
    Filter(click, FilterType::HighPass, 3000);
    click.Shape(Envelope::Hit(0.0005f, 0.011f));
    body.Mix(click, 0, 0.3f);
    return body.Gain(velocity);
}

Sound Snare(float velocity, std::uint32_t seed) {
    Sound noise = Noise(0.3f, seed);
    Filter(noise, FilterType::BandPass, 2400, 0.6f);
    noise.Shape(Envelope::Hit(0.001f, 0.25f)).Gain(1.6f);
    Sound tone = Oscillator(Wave::Triangle, 0.15f, Glide(240, 180, 0.05f));
    tone.Shape(Envelope::Hit(0.001f, 0.12f));
    noise.Mix(tone, 0, 0.5f);
    return noise.Gain(velocity);
}

Sound HiHat(float velocity, bool open, std::uint32_t seed) {
    Sound noise = Noise(open ? 0.4f : 0.08f, seed);
    Filter(noise, FilterType::HighPass, 7000, 0.7f, 2);
    noise.Shape(Envelope::Hit(0.0005f, open ? 0.38f : 0.07f));
    return noise.Gain(velocity * 0.8f);
}

Sound Pluck(float frequency, float seconds, float velocity) {
    // A delay line of one period, filled with noise and smoothed each time round.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(std::lround(kSampleRate / frequency)));
    Sound sound(seconds + 1.2f);
    std::vector<float> line(period);
    // Seeding from the frequency makes a repeated note start from the same noise.
    Random random(std::uint64_t(frequency * 100));
    for (float& s : line) s = random.Signed();
    std::vector<float>& out = sound.Samples(0);
    const std::size_t held = std::size_t(seconds * kSampleRate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i % period;
        // The last slot averages with slot 0, which this round has already rewritten.
        const float next = line[(at + 1) % period];
        // Loss per trip round the line: over 100 trips 0.996 leaves about 67% and 0.97 about 5%,
        // so the string is damped once `seconds` have passed.
        const float loss = i < held ? 0.996f : 0.97f;
        out[i] = line[at];
        line[at] = (line[at] + next) * 0.5f * loss;
    }
    return sound.Gain(velocity * 0.6f);
}

Sound Pad(float frequency, float seconds, float velocity) {
    const float release = 0.8f;
    Sound sound(seconds + release);
    for (float detune : {-0.08f, 0.0f, 0.07f}) {
        // `detune` is in semitones: at 440 Hz the three saws lie at about 438, 440 and 441.8 Hz
        // and beat slowly against each other.
        const float f = frequency * std::pow(2.0f, detune / 12);
        sound.Mix(Oscillator(Wave::Saw, seconds + release, [f](float) { return f; }), 0, 0.33f);
    }
    Filter(sound, FilterType::LowPass, std::min(frequency * 4, 2500.0f), 0.5f, 2);
    // From 0.75 s upwards, attack and decay take 0.6 s together, and the hold is shortened by as
    // much so that the release begins at `seconds`.
    sound.Shape(Envelope::Adsr(std::min(0.3f, seconds * 0.4f), 0.3f, 0.8f, std::max(0.0f, seconds - 0.6f), release));
    return sound.Gain(velocity * 0.5f);
}

Sound Bass(float frequency, float seconds, float velocity) {
    const float release = 0.08f;
    Sound sound = Oscillator(Wave::Saw, seconds + release, [frequency](float) { return frequency; });
    sound.Mix(Oscillator(Wave::Sine, seconds + release, [frequency](float) { return frequency * 0.5f; }), 0, 0.6f);
    // The cutoff falls from 8 times the note towards 2, passing 3.8 at 0.1 s, so the start is the
    // brightest part.
    Filter(sound, FilterType::LowPass, [frequency](float t) { return frequency * (2 + 6 * std::exp(-t * 12)); }, 0.9f);
    sound.Shape(Envelope::Adsr(0.005f, 0.15f, 0.7f, std::max(0.0f, seconds - 0.16f), release));
    return sound.Gain(velocity * 0.6f);
}

Sound Bell(float frequency, float seconds, float velocity) {
    const float ring = seconds + 1.0f;
    Sound sound(ring);
    // Partials of a bar, slightly inharmonic, the higher ones dying sooner.
    const float partials[][3] = {{1, 1, 1.0f}, {2.76f, 0.4f, 0.45f}, {5.4f, 0.2f, 0.2f}, {2.0f, 0.3f, 0.7f}};
    // The columns are frequency ratio, level and share of the ring: with a ring of 2 s, the
    // partial at 5.4 gets an envelope of 0.4 s.
    for (const auto& p : partials) {
        Sound partial = Tone(Wave::Sine, frequency * p[0], ring);
        partial.Shape(Envelope::Hit(0.003f, ring * p[2]));
        sound.Mix(partial, 0, p[1]);
    }
    return sound.Gain(velocity * 0.35f);
}

}  // namespace bake::instruments
