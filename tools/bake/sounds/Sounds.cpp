// Bakes the shared sounds: the rifle's shot and reload, and the interface click. Prints each one's
// peak and loudness, so that levels can be matched by ear and by number.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "bake/kit/sound/Filter.h"
#include "bake/kit/sound/Foley.h"
#include "bake/kit/sound/Reverb.h"
#include "bake/kit/sound/Synth.h"

namespace {

using namespace bake;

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = std::filesystem::path(argv[2]) / "sounds";
        const std::pair<const char*, Sound> sounds[] = {
            {"rifle_shot", RifleShot()}, {"rifle_reload", RifleReload()}, {"ui_click", UiClick()}};
        for (const auto& [name, sound] : sounds) {
            sound.SaveWav(out / (std::string(name) + ".wav"));
            std::printf("sounds: %-13s %.2f s, peak %.1f dBFS, loudness %.1f dBFS\n", name, sound.Seconds(),
                        sound.PeakDb(), sound.RmsDb());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sounds: %s\n", error.what());
        return 1;
    }
    return 0;
}
