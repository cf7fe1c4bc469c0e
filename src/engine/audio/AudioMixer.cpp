#include "engine/audio/AudioMixer.h"

#include "engine/audio/MixerState.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>

namespace engine {
namespace {

// The rate the game's sounds are made at, so that a clip plays from its own samples and its first play need not
// resample it (the menu's music alone took a tenth of a second on the way to the main screen).
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a shot sounds with its flash.
constexpr int kBufferFrames = 1024;
// Channels grow on demand up to the most that can play at once; the game caps its own lists well below.
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

AudioMixer* current = nullptr;
std::uint64_t generations = 0;

}  // namespace

AudioMixer::AudioMixer() : state(std::make_unique<State>()) {
    if (current) throw std::logic_error("there is an audio mixer already");
    current = this;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(fmt::format("no audio device ({}); the game runs without sound", SDL_GetError()));
        return;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        LogWarning(fmt::format("no audio device ({}); the game runs without sound", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The mixer marks a pause with the tick count, and a pause at tick 0 would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    state->open = true;
    state->generation = ++generations;
    state->frequency = frequency;
    state->format = format;
    state->outputChannels = channels;
    state->uses.resize(std::size_t(Mix_AllocateChannels(kFirstChannels)));
    LogDebug(fmt::format("audio: {} at {} Hz, {} channels", SDL_GetCurrentAudioDriver(), frequency, channels));
}

AudioMixer::~AudioMixer() {
    current = nullptr;
    if (!state->open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer* AudioMixer::Current() {
    return current;
}

bool AudioMixer::IsOpen() const {
    return state->open;
}

int AudioMixer::ChannelsInUse() const {
    return state->open ? Mix_Playing(-1) : 0;
}

void AudioMixer::SetListener(Vec3 position, Quat rotation) {
    state->listenerPosition = position;
    state->listenerRotation = rotation;
    for (std::size_t channel = 0; channel < state->uses.size(); ++channel) {
        State::Use& use = state->uses[channel];
        if (!use.owner) continue;
        if (Mix_Playing(int(channel))) {
            if (use.owner->Spatial()) use.owner->Mix(int(channel), use.volumeScale);
        } else {
            use = {};
        }
    }
}

Vec3 AudioMixer::ListenerPosition() const {
    return state->listenerPosition;
}

Quat AudioMixer::ListenerRotation() const {
    return state->listenerRotation;
}

int AudioMixer::State::Claim(const AudioPlayer* owner, float volumeScale, std::uint64_t ticket) {
    // A paused channel counts as playing, so it keeps its sound.
    std::size_t channel = 0;
    while (channel < uses.size() && Mix_Playing(int(channel))) ++channel;
    if (channel == uses.size()) {
        if (int(uses.size()) >= kMostChannels) return -1;
        uses.resize(std::size_t(Mix_AllocateChannels(std::min(kMostChannels, int(uses.size()) * 2))));
        if (channel >= uses.size()) return -1;
    }
    uses[channel] = {owner, ticket, volumeScale};
    return int(channel);
}

bool AudioMixer::State::Holds(int channel, std::uint64_t ticket) const {
    return channel >= 0 && std::size_t(channel) < uses.size() && uses[std::size_t(channel)].ticket == ticket &&
           Mix_Playing(channel);
}

void AudioMixer::State::Release(int channel, std::uint64_t ticket) {
    if (channel < 0 || std::size_t(channel) >= uses.size() || uses[std::size_t(channel)].ticket != ticket) return;
    // The sound may have ended by itself; halting a free channel does nothing.
    Mix_HaltChannel(channel);
    uses[std::size_t(channel)] = {};
}

}  // namespace engine
