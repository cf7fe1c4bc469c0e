// The first sound that needs converting, played while the first pictures are decoded in the background.
//
// SDL works out what the processor can do the first time it is asked and writes its answer in place, and the
// sound converters it picks depend on that answer. The game first asks from the threads that decode its
// pictures, while the main thread may be converting its first sound (the button's click, which is mono): that
// sound then failed with "No conversion from source format to float available" and stayed silent. SDL asks only
// once a process, so every trial is a process of its own, forked from a fresh copy of this test that has not
// touched SDL.
#include "WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kTrialsIn = "RODUZA_FIRST_SOUND_TRIALS";
constexpr int kTrials = 300;
constexpr int kPictures = 4;

std::filesystem::path Picture(const std::filesystem::path& dir, int index) {
    return dir / ("picture" + std::to_string(index) + ".png");
}

/// One start of a game, in a process forked for it: the device opens, the pictures start decoding, and a mono
/// sound plays a little later. Ends the process, with 0 when the sound reached a channel.
[[noreturn]] void FirstSoundPlays(const std::filesystem::path& dir, std::chrono::microseconds later) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto click = engine::AudioClip::FromWav(MakeWav(44100, 1, 16, 4410), "click");
    engine::AudioMixer mixer;
    if (!mixer.IsOpen()) _exit(2);
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (int i = 0; i < kPictures; ++i) pictures.push_back(engine::Texture::Load(Picture(dir, i)));
    for (const auto until = std::chrono::steady_clock::now() + later; std::chrono::steady_clock::now() < until;) {
    }
    engine::AudioPlayer source;
    source.SetClip(click);
    source.Play();
    // Straight out, without waiting for the decoding and the device to finish.
    _exit(mixer.ChannelsInUse() == 1 ? 0 : 1);
}

/// Each trial in a process of its own, the sound up to 4 ms after the pictures, over the time their decoding
/// threads take to start (1 to 4 ms on a loaded machine).
int FailedTrials(const std::filesystem::path& dir) {
    int failed = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t child = fork();
        if (child == 0) FirstSoundPlays(dir, std::chrono::microseconds(trial * 37 % 200 * 20));
        int status = 0;
        waitpid(child, &status, 0);
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    return failed;
}

}  // namespace

TEST(FirstSound, AMonoSoundFirstPlayedWhilePicturesAreDecodedPlays) {
    if (const char* dir = std::getenv(kTrialsIn)) {
        const int failed = FailedTrials(dir);
        EXPECT_EQ(failed, 0) << failed << " of " << kTrials << " first sounds stayed silent";
        return;
    }
    const TempDir dir;
    for (int i = 0; i < kPictures; ++i) engine::Image(256, 256, {40, 90, 160, 255}).SavePng(Picture(dir.Path(), i));

    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=FirstSound.*"};
    std::vector<std::string> variables = {std::string(kTrialsIn) + "=" + dir.Path().string()};
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> list;
        for (auto& string : strings) list.push_back(string.data());
        list.push_back(nullptr);
        return list;
    };
    auto argv = pointers(args), envp = pointers(variables);
    pid_t trials = 0;
    ASSERT_EQ(posix_spawn(&trials, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(trials, &status, 0), trials);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the trials' output above";
}
