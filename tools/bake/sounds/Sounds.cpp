// Bakes the game's sounds: shots near and far, mechanics, impacts, voices, the city, jingles and music. Prints each
// one's peak and loudness, so that levels can be matched by ear and by number.

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bake/kit/Main.h"
#include "bake/kit/sound/Filter.h"
#include "bake/kit/sound/Foley.h"
#include "bake/kit/sound/Instruments.h"
#include "bake/kit/sound/Reverb.h"
#include "bake/kit/sound/Sequencer.h"
#include "bake/kit/sound/Synth.h"
#include "engine/base/Files.h"

namespace {

using namespace bake;
using namespace bake::instruments;

// Peaks below full scale: shots loudest, mechanics and the interface quieter.
constexpr float kShotPeakDb = -1;
constexpr float kReloadPeakDb = -4;
constexpr float kClickPeakDb = -8;

/// A rifle shot heard from behind the stock: the supersonic crack, the muzzle's blast, and the
/// echo off the streets.
Sound RifleShot() {
    Sound crack = Noise(0.02f, 101);
    Filter(crack, FilterType::HighPass, 2500, 0.7f, 2);
    crack.Shape(Envelope::Hit(0.0002f, 0.012f)).Gain(1.4f);

    Sound blast = Noise(0.5f, 102, NoiseColor::Pink);
    Filter(blast, FilterType::LowPass, Glide(6000, 500, 0.15f), 0.8f, 2);
    blast.Shape(Envelope::Hit(0.0008f, 0.4f)).Gain(2.5f).Drive(3);

    Sound thump = Oscillator(Wave::Sine, 0.4f, Glide(120, 42, 0.12f));
    thump.Shape(Envelope::Hit(0.001f, 0.35f)).Gain(0.9f);

    Sound shot(0, 2);
    shot.Mix(crack).Mix(blast).Mix(thump);
    // The street answers: a late slap off a facade, then a long rolling tail.
    Sound slap = blast;
    Filter(slap, FilterType::LowPass, 1800);
    shot.Mix(slap, 0.16f, 0.25f, -0.5f).Mix(slap, 0.27f, 0.14f, 0.6f);
    Sound roll = Noise(2.2f, 103, NoiseColor::Brown);
    Filter(roll, FilterType::LowPass, Glide(900, 200, 1.6f), 0.7f);
    roll.Shape(Envelope::Hit(0.05f, 2.1f)).Gain(0.7f);
    shot.Mix(roll, 0.02f, 1, 0);
    Sound out = Reverb(shot, {.room = 0.85f, .damping = 0.55f, .wet = 0.35f, .predelay = 0.03f, .tail = 0.8f});
    out.FadeOut(0.3f);
    return out.NormalizePeak(kShotPeakDb);
}

/// A bolt-action reload: bolt up and back, magazine out and in, bolt forward and down.
Sound RifleReload() {
    Sound reload(0, 2);
    reload.Mix(foley::Click(3200, 0.03f, 201), 0.0f, 0.8f, 0.2f);
    reload.Mix(foley::Slide(0.14f, 1400, 202), 0.08f, 0.7f, 0.2f);
    reload.Mix(foley::Clack(1100, 0.08f, 203), 0.23f, 1.0f, 0.25f);
    reload.Mix(foley::Clack(700, 0.1f, 204), 0.62f, 0.9f, -0.1f);
    reload.Mix(foley::Slide(0.1f, 900, 205), 0.66f, 0.3f, -0.1f);
    reload.Mix(foley::Click(2600, 0.025f, 206), 1.08f, 0.8f, -0.15f);
    reload.Mix(foley::Clack(850, 0.07f, 207), 1.12f, 1.0f, -0.15f);
    reload.Mix(foley::Slide(0.12f, 1500, 208), 1.45f, 0.7f, 0.2f);
    reload.Mix(foley::Clack(1200, 0.07f, 209), 1.58f, 1.0f, 0.25f);
    reload.Mix(foley::Click(3400, 0.03f, 210), 1.78f, 0.9f, 0.2f);
    reload.Resize(2.0f);
    Sound out = Reverb(reload, {.room = 0.2f, .damping = 0.6f, .wet = 0.12f, .tail = 0.25f});
    return out.NormalizePeak(kReloadPeakDb);
}

/// A short, soft tick with a falling pitch: felt more than heard.
Sound UiClick() {
    Sound click = Oscillator(Wave::Sine, 0.05f, Glide(2200, 1100, 0.03f));
    click.Shape(Envelope::Hit(0.0005f, 0.04f));
    Sound tick = Noise(0.006f, 301);
    Filter(tick, FilterType::BandPass, 5000, 1.5f);
    tick.Shape(Envelope::Hit(0.0002f, 0.005f)).Gain(0.5f);
    click.Mix(tick);
    return click.NormalizePeak(kClickPeakDb);
}

/// A shot heard from far down the street: the crack gone, the boom dulled and rolling.
Sound Distant(const Sound& shot, float cutoff, float peakDb) {
    Sound far = shot;
    Filter(far, FilterType::LowPass, cutoff, 0.7f, 2);
    Sound out = Reverb(far, {.room = 0.9f, .damping = 0.7f, .wet = 0.6f, .dry = 0.6f, .predelay = 0.06f, .tail = 1.2f});
    out.FadeOut(0.4f);
    return out.NormalizePeak(peakDb);
}

/// An assault rifle: a tighter crack, a shorter body, a brassy ring of the action.
Sound AssaultShot() {
    Sound crack = Noise(0.015f, 401);
    Filter(crack, FilterType::HighPass, 3000, 0.7f, 2);
    crack.Shape(Envelope::Hit(0.0002f, 0.01f)).Gain(1.3f);
    Sound body = Noise(0.3f, 402, NoiseColor::Pink);
    Filter(body, FilterType::LowPass, Glide(7000, 900, 0.08f), 0.9f, 2);
    body.Shape(Envelope::Hit(0.0005f, 0.22f)).Gain(2.2f).Drive(2.5f);
    Sound thump = Oscillator(Wave::Sine, 0.2f, Glide(160, 60, 0.06f));
    thump.Shape(Envelope::Hit(0.001f, 0.18f)).Gain(0.7f);
    Sound ring = Tone(Wave::Triangle, 2350, 0.12f);
    ring.Shape(Envelope::Hit(0.001f, 0.1f)).Gain(0.08f);
    Sound shot(0, 2);
    shot.Mix(crack).Mix(body).Mix(thump).Mix(ring, 0.005f, 1, 0.3f);
    Sound out = Reverb(shot, {.room = 0.7f, .damping = 0.5f, .wet = 0.28f, .predelay = 0.02f, .tail = 0.6f});
    out.FadeOut(0.2f);
    return out.NormalizePeak(kShotPeakDb);
}

/// A pistol: a snappy pop with little low end.
Sound PistolShot() {
    Sound pop = Noise(0.18f, 501, NoiseColor::Pink);
    Filter(pop, FilterType::BandPass, Glide(2500, 700, 0.05f), 0.8f, 2);
    pop.Shape(Envelope::Hit(0.0003f, 0.12f)).Gain(2.5f).Drive(2);
    Sound snap = Noise(0.01f, 502);
    Filter(snap, FilterType::HighPass, 4000);
    snap.Shape(Envelope::Hit(0.0001f, 0.008f));
    Sound shot(0, 2);
    shot.Mix(pop).Mix(snap);
    Sound out = Reverb(shot, {.room = 0.6f, .damping = 0.5f, .wet = 0.25f, .tail = 0.5f});
    out.FadeOut(0.15f);
    return out.NormalizePeak(-2);
}

/// A rocket leaving its tube: a thump, then a hissing roar that drives away.
Sound RocketShot() {
    Sound thump = Oscillator(Wave::Sine, 0.3f, Glide(90, 40, 0.2f));
    thump.Shape(Envelope::Hit(0.002f, 0.25f)).Gain(1.2f);
    Sound roar = Noise(1.8f, 601, NoiseColor::Pink);
    Filter(roar, FilterType::BandPass, Glide(3000, 800, 1.6f), 0.6f, 2);
    roar.Shape(Envelope::Adsr(0.03f, 0.2f, 0.6f, 0.8f, 0.8f)).Gain(1.6f);
    Sound shot(0, 2);
    shot.Mix(thump).Mix(roar, 0.02f, 1, -0.2f);
    return Reverb(shot, {.room = 0.8f, .wet = 0.3f, .tail = 1.0f}).FadeOut(0.4f).NormalizePeak(-2);
}

/// A fireball: a deep boom, debris and a long rumble.
Sound Explosion() {
    Sound boom = Oscillator(Wave::Sine, 1.5f, Glide(70, 28, 0.8f));
    boom.Shape(Envelope::Hit(0.004f, 1.3f)).Gain(1.4f);
    Sound blast = Noise(2.5f, 701, NoiseColor::Brown);
    Filter(blast, FilterType::LowPass, Glide(4000, 250, 1.2f), 0.7f, 2);
    blast.Shape(Envelope::Hit(0.003f, 2.2f)).Gain(2.5f).Drive(2);
    Sound debris(0, 2);
    for (int i = 0; i < 14; ++i) {
        debris.Mix(foley::Click(900 + 250 * float(i % 5), 0.05f, 710 + std::uint32_t(i)), 0.25f + 0.09f * float(i),
                   0.25f, float(i % 3) - 1);
    }
    Sound out(0, 2);
    out.Mix(boom).Mix(blast).Mix(debris);
    return Reverb(out, {.room = 0.9f, .damping = 0.6f, .wet = 0.35f, .tail = 1.5f}).FadeOut(0.6f).NormalizePeak(-1);
}

/// A bullet finding a wall: a sharp tick, a puff of grit.
Sound HitGround() {
    Sound tick = foley::Click(2600, 0.04f, 801, 1.2f);
    Sound grit = Noise(0.25f, 802);
    Filter(grit, FilterType::BandPass, 1800, 0.9f);
    grit.Shape(Envelope::Hit(0.002f, 0.2f)).Gain(0.6f);
    Sound out(0, 2);
    out.Mix(tick).Mix(grit, 0.005f, 1, 0.1f);
    return out.NormalizePeak(-6);
}

/// A bullet finding a body: a dull, wet thud.
Sound HitMan() {
    Sound thud = Oscillator(Wave::Sine, 0.2f, Glide(180, 70, 0.08f));
    thud.Shape(Envelope::Hit(0.001f, 0.15f));
    Sound slap = Noise(0.08f, 901, NoiseColor::Pink);
    Filter(slap, FilterType::LowPass, 1200);
    slap.Shape(Envelope::Hit(0.001f, 0.06f)).Gain(0.8f);
    Sound out(0, 2);
    out.Mix(thud).Mix(slap);
    return out.NormalizePeak(-5);
}

/// A head shot: the thud, with a bright ring that tells the player it counted.
Sound Headshot() {
    Sound out = HitMan();
    Sound ding = Bell(1320, 0.4f, 0.8f);
    out.Mix(ding, 0.03f, 0.35f);
    return out.NormalizePeak(-4);
}

/// A magazine seated and a round chambered.
Sound Load() {
    Sound out(0, 2);
    out.Mix(foley::Slide(0.08f, 1100, 1001), 0, 0.6f, -0.1f);
    out.Mix(foley::Clack(900, 0.08f, 1002), 0.09f, 1, -0.1f);
    out.Mix(foley::Click(3000, 0.03f, 1003), 0.3f, 0.8f, 0.1f);
    out.Resize(0.55f);
    return out.NormalizePeak(kReloadPeakDb);
}

/// The scope raised to the eye: cloth, then a soft click of the eyecup.
Sound OpenScope() {
    Sound cloth = Noise(0.22f, 1101, NoiseColor::Pink);
    Filter(cloth, FilterType::BandPass, 1400, 0.6f);
    cloth.Shape(Envelope::Adsr(0.05f, 0.1f, 0.4f, 0.02f, 0.05f)).Gain(0.5f);
    Sound out(0, 2);
    out.Mix(cloth).Mix(foley::Click(1800, 0.02f, 1102, 0.7f), 0.2f, 0.7f);
    return out.NormalizePeak(-10);
}

/// The zoom ring turning: a short motor whirr that rises.
Sound Zoom() {
    Sound whirr = Oscillator(Wave::Saw, 0.25f, Glide(300, 520, 0.25f));
    Filter(whirr, FilterType::BandPass, 1200, 1.2f);
    whirr.Shape(Envelope::Adsr(0.02f, 0.05f, 0.7f, 0.12f, 0.06f));
    Sound out(0, 2);
    out.Mix(whirr).Mix(foley::Click(2400, 0.015f, 1201, 0.5f), 0.22f, 0.5f);
    return out.NormalizePeak(-12);
}

/// Time slowing down: a deep falling whoosh with a heartbeat under it.
Sound BulletTime() {
    Sound whoosh = Noise(1.6f, 1301, NoiseColor::Pink);
    Filter(whoosh, FilterType::LowPass, Glide(5000, 300, 1.2f), 1.2f, 2);
    whoosh.Shape(Envelope::Adsr(0.05f, 0.4f, 0.5f, 0.6f, 0.5f)).Gain(1.2f);
    Sound drop = Oscillator(Wave::Sine, 1.6f, Glide(220, 55, 1.0f));
    drop.Shape(Envelope::Adsr(0.02f, 0.3f, 0.6f, 0.7f, 0.5f)).Gain(0.6f);
    Sound out(0, 2);
    out.Mix(whoosh).Mix(drop).Mix(Kick(0.7f), 0.5f, 0.6f).Mix(Kick(0.5f), 0.75f, 0.5f);
    return Reverb(out, {.room = 0.8f, .wet = 0.4f, .tail = 1}).NormalizePeak(-4);
}

/// A held breath: a slow inhale, and the hold.
Sound Breath() {
    Sound air = Noise(1.4f, 1401, NoiseColor::Pink);
    Filter(air, FilterType::BandPass, Glide(700, 1300, 0.9f), 0.5f, 2);
    air.Shape(Envelope::Adsr(0.6f, 0.3f, 0.15f, 0.2f, 0.3f));
    Sound out(0, 2);
    out.Mix(air);
    return out.NormalizePeak(-10);
}

/// Someone screaming: a voice-like buzz through moving vowel resonances, rising and breaking.
Sound Scream() {
    Sound voice = Oscillator(Wave::Saw, 1.1f, [](float t) { return 520 + 180 * std::sin(t * 9) * 0.15f + 260 * t; });
    Sound vowel(0, 1);
    for (const auto [formant, gain] : {std::pair{850.0f, 1.0f}, std::pair{1250.0f, 0.6f}, std::pair{2800.0f, 0.35f}}) {
        Sound band = voice;
        Filter(band, FilterType::BandPass, formant, 6, 2);
        vowel.Mix(band, 0, gain);
    }
    vowel.Shape(Envelope::Adsr(0.06f, 0.2f, 0.8f, 0.6f, 0.25f));
    Sound out(0, 2);
    out.Mix(vowel);
    return Reverb(out, {.room = 0.6f, .wet = 0.25f, .tail = 0.6f}).NormalizePeak(-9);
}

/// A radio's answer: squelch, two chirps, squelch.
Sound Roger() {
    Sound out(0, 2);
    Sound hiss = Noise(0.12f, 1501);
    Filter(hiss, FilterType::BandPass, 2500, 0.8f);
    hiss.Shape(Envelope::Hit(0.002f, 0.1f)).Gain(0.5f);
    out.Mix(hiss);
    Sound chirp = Tone(Wave::Square, 1400, 0.08f);
    Filter(chirp, FilterType::BandPass, 1600, 1.5f);
    chirp.Shape(Envelope::Adsr(0.005f, 0.01f, 0.8f, 0.05f, 0.01f));
    Sound chirp2 = Tone(Wave::Square, 1900, 0.12f);
    Filter(chirp2, FilterType::BandPass, 1900, 1.5f);
    chirp2.Shape(Envelope::Adsr(0.005f, 0.01f, 0.8f, 0.09f, 0.01f));
    out.Mix(chirp, 0.12f, 0.6f).Mix(chirp2, 0.24f, 0.6f).Mix(hiss, 0.4f, 0.8f);
    return out.NormalizePeak(-11);
}

/// A helicopter overhead, as a seamless loop of blade slaps over the turbine's whine.
Sound Helicopter() {
    const float length = 2.0f;
    Sound out(length, 2);
    const float rate = 1 / 18.0f;
    for (float t = 0; t < length; t += rate) {
        Sound slap = Noise(0.06f, 1600 + std::uint32_t(t * 1000), NoiseColor::Brown);
        Filter(slap, FilterType::LowPass, 500);
        slap.Shape(Envelope::Hit(0.004f, 0.05f));
        out.Mix(slap, t, 1);
    }
    Sound whine = Tone(Wave::Saw, 620, length);
    Filter(whine, FilterType::BandPass, 1300, 2);
    out.Mix(whine, 0, 0.05f);
    out.FoldLoop(length);
    return out.NormalizePeak(-5);
}

/// Noise that runs on past `seconds` and fades across the join, so that folding it makes a seamless bed.
Sound LoopingBed(Sound bed, float seconds, float overlap) {
    bed.Resize(seconds + overlap);
    bed.FadeIn(overlap).FadeOut(overlap);
    return bed.FoldLoop(seconds);
}

/// The city from a rooftop: traffic's hum, wind, a distant horn and birds, looping without a seam.
Sound City() {
    const float length = 12, overlap = 1.5f;
    Sound out(length, 2);
    Sound hum = Noise(length + overlap, 1701, NoiseColor::Brown);
    Filter(hum, FilterType::LowPass, 350);
    Sound hum2 = Noise(length + overlap, 1703, NoiseColor::Brown);
    Filter(hum2, FilterType::LowPass, 350);
    out.Mix(LoopingBed(hum, length, overlap), 0, 1, -0.3f).Mix(LoopingBed(hum2, length, overlap), 0, 0.8f, 0.3f);
    Sound wind = Noise(length + overlap, 1702, NoiseColor::Pink);
    Filter(wind, FilterType::BandPass, [](float t) { return 600 + 300 * std::sin(t * 0.52f); }, 0.5f);
    out.Mix(LoopingBed(wind, length, overlap), 0, 0.25f);
    Sound horn = Tone(Wave::Square, 311, 0.5f);
    Filter(horn, FilterType::LowPass, 1200);
    horn.Shape(Envelope::Adsr(0.02f, 0.05f, 0.8f, 0.35f, 0.1f));
    out.Mix(horn, 3.1f, 0.06f, 0.6f).Mix(horn, 8.4f, 0.04f, -0.5f);
    for (int i = 0; i < 6; ++i) {
        Sound bird = Oscillator(Wave::Sine, 0.09f, Glide(3600 + 300 * float(i % 3), 2900, 0.08f));
        bird.Shape(Envelope::Hit(0.005f, 0.08f));
        out.Mix(bird, 1.3f + 1.7f * float(i), 0.05f, float(i % 2) - 0.5f);
    }
    out.FoldLoop(length);
    return out.NormalizePeak(-12);
}

/// Two footsteps on a roof, a loop for walking.
Sound Walk() {
    Sound out(0.9f, 2);
    for (int step = 0; step < 2; ++step) {
        Sound heel = Noise(0.07f, 1801 + std::uint32_t(step), NoiseColor::Pink);
        Filter(heel, FilterType::LowPass, 900);
        heel.Shape(Envelope::Hit(0.002f, 0.06f));
        Sound grit = Noise(0.12f, 1810 + std::uint32_t(step));
        Filter(grit, FilterType::BandPass, 3500, 1);
        grit.Shape(Envelope::Hit(0.01f, 0.1f)).Gain(0.25f);
        out.Mix(heel, 0.45f * float(step), 1, step ? 0.15f : -0.15f).Mix(grit, 0.45f * float(step) + 0.02f, 1);
    }
    out.FoldLoop(0.9f);
    return out.NormalizePeak(-10);
}

Sound Jingle(std::initializer_list<float> notes, float step, float peakDb, bool bell) {
    Sequencer song(120);
    float beat = 0;
    for (const float note : notes) {
        if (note > 0) {
            song.Note(bell ? Instrument(Bell) : Instrument(Pluck), beat, step, note, 0.8f);
        }
        beat += step;
    }
    song.Process([](const Sound& mix) { return Reverb(mix, {.room = 0.6f, .wet = 0.25f, .tail = 0.8f}); });
    Sound out = song.Mixed();
    return out.NormalizePeak(peakDb);
}

/// Level up: a rising arpeggio with a shimmer on top.
Sound Upgrade() {
    return Jingle({60, 64, 67, 72, 76, 79, 84}, 0.25f, -6, true);
}

/// A gift opened: quick bright sparkles.
Sound CollectGift() {
    return Jingle({84, 88, 91, 96, 91, 96}, 0.125f, -7, true);
}

/// Mission lost: a slow fall in a minor key.
Sound Lose() {
    Sequencer song(80);
    song.Chord(Pad, 0, 4, {57, 60, 64}, 0.6f);
    song.Note(Pluck, 0, 1, 69, 0.8f);
    song.Note(Pluck, 1, 1, 67, 0.8f);
    song.Note(Pluck, 2, 1, 64, 0.8f);
    song.Note(Pluck, 3, 2, 57, 0.8f);
    song.Process([](const Sound& mix) { return Reverb(mix, {.room = 0.7f, .wet = 0.3f, .tail = 1}); });
    Sound out = song.Mixed();
    return out.NormalizePeak(-5);
}

/// A win: a short brass-like fanfare over a chord.
Sound Win() {
    Sequencer song(132);
    song.Chord(Pad, 0, 4, {60, 64, 67}, 0.6f);
    song.Hit(Kick(), 0);
    song.Hit(Snare(0.6f), 2);
    for (const auto [beat, note] : {std::pair{0.0f, 67.0f}, {0.5f, 72.0f}, {1.0f, 76.0f}, {1.5f, 79.0f}, {2.0f, 84.0f}})
        song.Note(Bell, beat, beat < 2 ? 0.5f : 2, note, 0.9f);
    song.Process([](const Sound& mix) { return Reverb(mix, {.room = 0.6f, .wet = 0.25f, .tail = 1}); });
    Sound out = song.Mixed();
    return out.NormalizePeak(-4);
}

/// Mission complete: a bright cadence; the second, longer, with drums.
Sound MissionComplete(bool longer) {
    Sequencer song(longer ? 112 : 126);
    song.Chord(Pad, 0, 2, {53, 57, 60}, 0.5f);
    song.Chord(Pad, 2, 2, {55, 59, 62}, 0.5f);
    song.Chord(Pad, 4, longer ? 4 : 2, {60, 64, 67}, 0.6f);
    const float melody[] = {72, 74, 76, 79, 77, 76, 74, 79, 84};
    for (int i = 0; i < (longer ? 9 : 6); ++i)
        song.Note(Pluck, float(i) * 0.5f + (i >= 6 ? 1 : 0), 0.5f, melody[i], 0.8f);
    if (longer) {
        for (int bar = 0; bar < 2; ++bar) {
            song.Hit(Kick(), float(bar) * 4);
            song.Hit(Snare(0.7f), float(bar) * 4 + 2);
        }
    }
    song.Process([](const Sound& mix) { return Reverb(mix, {.room = 0.6f, .wet = 0.25f, .tail = 1}); });
    Sound out = song.Mixed();
    return out.NormalizePeak(-4);
}

/// The menu's music: a warm, steady groove in four chords, sixteen bars that loop without a seam.
Sound MainPageMusic() {
    Sequencer song(96);
    const std::initializer_list<float> chords[] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const float roots[] = {45, 41, 36, 43};
    for (int bar = 0; bar < 16; ++bar) {
        const int c = bar % 4;
        const float at = float(bar) * 4;
        song.Chord(Pad, at, 4, chords[c], 0.35f);
        for (int beat = 0; beat < 4; ++beat) {
            song.Note(Bass, at + float(beat), 0.9f, roots[c] + (beat == 2 ? 7.0f : 0.0f), 0.6f);
            song.Hit(beat % 2 ? Snare(0.45f, std::uint32_t(bar)) : Kick(0.7f), at + float(beat));
            song.Hit(HiHat(0.3f), at + float(beat) + 0.5f, 0.6f, 0.3f);
        }
        if (bar >= 4) {
            for (int n = 0; n < 4; ++n) {
                const float note = *(chords[c].begin() + n % 3) + 12 + (n == 3 ? 12.0f : 0.0f);
                song.Note(Bell, at + float(n) + 0.5f, 0.5f, note, 0.35f, n % 2 ? 0.4f : -0.4f);
            }
        }
    }
    song.Process([](const Sound& mix) { return Reverb(mix, {.room = 0.5f, .wet = 0.2f, .tail = 1}); });
    return song.Loop(16).NormalizePeak(-6);
}

/// The tension under a mission: a low pulse, a ticking hat and a minor ostinato, eight bars that loop.
Sound NervousMusic() {
    Sequencer song(120);
    const float ostinato[] = {45, 52, 48, 52, 45, 53, 48, 52};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = float(bar) * 4;
        song.Chord(Pad, at, 4,
                   bar % 4 < 2 ? std::initializer_list<float>{45, 48, 52} : std::initializer_list<float>{44, 48, 51},
                   0.3f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            song.Note(Bass, at + float(eighth) * 0.5f, 0.4f, ostinato[eighth] - 12 + (bar % 4 >= 2 ? -1.0f : 0.0f),
                      0.5f);
            song.Hit(HiHat(eighth % 2 ? 0.2f : 0.35f), at + float(eighth) * 0.5f, 0.5f, 0.2f);
        }
        song.Hit(Kick(0.8f), at);
        song.Hit(Kick(0.6f), at + 2.5f);
        if (bar % 2 == 1) song.Note(Pluck, at + 3, 1, 69 + (bar % 4 == 3 ? 3.0f : 0.0f), 0.4f, 0.3f);
    }
    song.Process([](const Sound& mix) { return Reverb(mix, {.room = 0.6f, .wet = 0.22f, .tail = 1}); });
    return song.Loop(8).NormalizePeak(-8);
}

/// How each sound is played by the sound manager's source of its name.
struct SourceSettings {
    bool loop = false;
    float volume = 1;
    /// Follows the pause and continue of the game, as a free-standing sound does.
    bool pauses = false;
};

SourceSettings SettingsOf(const std::string& name) {
    // Music sits under the effects, so that shots and clicks carry over it.
    if (name == "bgm_mainpage" || name == "bgm_nervous") return {.loop = true, .volume = 0.7f, .pauses = true};
    if (name == "city") return {.loop = true, .volume = 1, .pauses = true};
    if (name == "helicopter" || name == "walk") return {.loop = true, .volume = 1, .pauses = true};
    return {};
}

/// The sound manager's template: one source a sound, named as the game plays it, each listed for lookup by
/// name; the manager survives scene loads, and the click handler hears every button.
void SaveManagerTemplate(const std::vector<std::string>& names, const std::filesystem::path& file) {
    nlohmann::json children = nlohmann::json::array();
    for (const std::string& name : names) {
        const SourceSettings settings = SettingsOf(name);
        nlohmann::json components = {
            {"AudioSource", {{"clip", "sounds/" + name}, {"loop", settings.loop}, {"volume", settings.volume}}}};
        if (settings.pauses) components["SoundOperator"] = nlohmann::json::object();
        children.push_back({{"name", name}, {"components", std::move(components)}});
    }
    const nlohmann::json manager = {{"name", "_SoundManager"},
                                    {"components",
                                     {{"SoundManager", {{"IsDontDestroy", true}, {"audioSources", names}}},
                                      {"UISoundHandler", nlohmann::json::object()}}},
                                    {"children", std::move(children)}};
    engine::WriteFile(file, manager.dump(2) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "sounds", false, [](const bake::BakerFolders& folders) {
        const std::filesystem::path out = std::filesystem::path(folders.out) / "sounds";
        const Sound rifle = RifleShot(), assault = AssaultShot(), pistol = PistolShot();
        // The game's sounds by the names it plays them by.
        const std::pair<const char*, Sound> sounds[] = {
            {"roduza_shoot", rifle},
            {"roduza_shoot_npc", Distant(rifle, 1800, -9)},
            {"assault_fire", assault},
            {"assault_fire_npc", Distant(assault, 2000, -10)},
            {"pistol_shoot", pistol},
            {"pistol_shoot_npc", Distant(pistol, 2200, -11)},
            {"RPG_shoot", RocketShot()},
            {"explode", Explosion()},
            {"reload", RifleReload()},
            {"load", Load()},
            {"open_scope", OpenScope()},
            {"zoom", Zoom()},
            {"bullet_time", BulletTime()},
            {"breath", Breath()},
            {"hit_ground", HitGround()},
            {"hit_man", HitMan()},
            {"headshot", Headshot()},
            {"scream", Scream()},
            {"roger", Roger()},
            {"helicopter", Helicopter()},
            {"city", City()},
            {"walk", Walk()},
            {"button", UiClick()},
            {"upgrade", Upgrade()},
            {"collect_gift", CollectGift()},
            {"win", Win()},
            {"lose", Lose()},
            {"mission_complete_01", MissionComplete(false)},
            {"mission_complete_02", MissionComplete(true)},
            {"bgm_mainpage", MainPageMusic()},
            {"bgm_nervous", NervousMusic()},
        };
        std::vector<std::string> names;
        for (const auto& [name, sound] : sounds) {
            names.emplace_back(name);
            sound.SaveWav(out / (std::string(name) + ".wav"));
            std::printf("sounds: %-20s %5.2f s, peak %.1f dBFS, loudness %.1f dBFS\n", name, sound.Seconds(),
                        sound.PeakDb(), sound.RmsDb());
        }
        SaveManagerTemplate(names, std::filesystem::path(folders.out) / "_SoundManager.json");
    });
}
