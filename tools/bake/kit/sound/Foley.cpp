/*
 * Builds short mechanical sounds by layering filtered noise with sine tones under fast envelopes.
 * `Click` is the base: `Clack` puts one over a lower body, and `Slide` scatters four along its
 * scrape. Seeds are offset from layer to layer so that the layers do not start from the same one.
 */
#include "bake/kit/sound/Foley.h"

#include "bake/kit/sound/Filter.h"
#include "bake/kit/sound/Synth.h"

namespace bake::foley {

Sound Click(float pitch, float ringSeconds, std::uint32_t seed, float brightness) {
    Sound tick = Noise(0.006f, seed);
    Filter(tick, FilterType::HighPass, pitch * 0.8f, 0.7f);
    tick.Shape(Envelope::Hit(0.0002f, 0.005f)).Gain(brightness);
    Sound ring = Noise(ringSeconds + 0.01f, seed + 1);
    // Two passes through a narrow band leave little of the noise's energy, which the gain of 6
    // makes up for.
    Filter(ring, FilterType::BandPass, pitch, 12, 2);
    ring.Shape(Envelope::Hit(0.0005f, ringSeconds)).Gain(6);
    Sound tone = Tone(Wave::Sine, pitch * 1.51f, ringSeconds);
    tone.Shape(Envelope::Hit(0.0003f, ringSeconds * 0.6f)).Gain(0.12f);
    return tick.Mix(ring).Mix(tone);
}

Sound Clack(float pitch, float seconds, std::uint32_t seed) {
    Sound body = Noise(seconds, seed, NoiseColor::Pink);
    Filter(body, FilterType::BandPass, pitch, 2.5f);
    body.Shape(Envelope::Hit(0.0005f, seconds)).Gain(3);
    Sound knock = Oscillator(Wave::Sine, seconds, Glide(pitch * 0.5f, pitch * 0.3f, seconds * 0.5f));
    knock.Shape(Envelope::Hit(0.0005f, seconds * 0.5f)).Gain(0.4f);
    return body.Mix(knock).Mix(Click(pitch * 3.2f, seconds * 0.4f, seed + 5, 0.6f));
}

Sound Slide(float seconds, float pitch, std::uint32_t seed) {
    Sound scrape = Noise(seconds, seed);
    Filter(scrape, FilterType::BandPass, [=](float t) { return pitch * (1 + 0.3f * t / seconds); }, 3);
    Envelope swell;
    swell.To(seconds * 0.3f, 1).To(seconds * 0.8f, 0.7f).To(seconds, 0);
    scrape.Shape(swell).Gain(1.2f);
    // Tiny catches along the way make it sound like parts, not wind.
    for (int i = 1; i < 5; ++i)
        scrape.Mix(Click(pitch * 2.1f, 0.01f, seed + 10 + i, 0.4f), seconds * float(i) / 5, 0.3f);
    return scrape;
}

}  // namespace bake::foley
