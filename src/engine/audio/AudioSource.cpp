/*
 * Plays a main clip and overlapping one-shots on SDL_mixer channels, with a clock standing in for
 * sounds that have no channel. Play and PlayOneShot end a pause, clear out finished voices and
 * call Start, which claims a channel under a new ticket. Later calls reach that channel only if
 * the mixer still lists the ticket, so a channel passed on to another sound is not touched.
 * Changes of volume, place or distances are sent to the running channels by Remix.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/MixerState.h"
#include "engine/audio/SpatialGain.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

std::function<double()>& SilentClock() {
    static std::function<double()> clock;
    return clock;
}

// A clock set through SetSilentClock wins; otherwise the steady clock is used, which does not jump
// when the system time is changed. Only differences between two readings matter here.
double Now() {
    if (const auto& clock = SilentClock()) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Never reused, so a voice cannot mistake another sound for its own, even after the mixer is made anew.
std::uint64_t lastTicket = 0;

}  // namespace

template <typename Function>
void AudioSource::ForEachVoice(Function function) {
    if (main) function(*main);
    for (Voice& voice : oneShots) function(voice);
}

AudioSource::AudioSource() = default;

// Claim was given this object's address, so the channels are released before it becomes invalid.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetSilentClock(std::function<double()> seconds) {
    SilentClock() = std::move(seconds);
}

AudioMixer::State* AudioSource::Device() {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer && mixer->state->open ? mixer->state.get() : nullptr;
}

// The running main voice holds its own reference to the old clip, so it is ended here rather than
// left to play on. One-shots are not touched.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (main) {
        if (AudioMixer::State* device = Device()) device->Release(main->channel, main->ticket);
        main.reset();
    }
    this->clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    this->volume = std::clamp(volume, 0.0f, 1.0f);
    Remix();
}

void AudioSource::SetSpatial(bool spatial) {
    this->spatial = spatial;
    Remix();
}

void AudioSource::SetPosition(Vec3 position) {
    this->position = position;
    if (spatial) Remix();
}

// The larger distance is raised to the smaller one if need be, and a negative minimum becomes 0:
// (-2, -5) is kept as 0 and 0.
void AudioSource::SetDistances(float minDistance, float maxDistance) {
    this->minDistance = std::max(0.0f, minDistance);
    this->maxDistance = std::max(this->minDistance, maxDistance);
    if (spatial) Remix();
}

// Resuming first lets held one-shots go on and keeps the new voice from counting as paused. The
// old main voice is released before Start, so its channel can be claimed again.
void AudioSource::Play() {
    Resume();
    if (main) {
        if (AudioMixer::State* device = Device()) device->Release(main->channel, main->ticket);
        main.reset();
    }
    Prune();
    if (clip) main = std::make_unique<Voice>(Start(clip, loop, 1));
}

// A null clip starts nothing but still ends a pause. A negative scale becomes 0; there is no upper
// limit here, since Mix clamps the final gain.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Resume();
    Prune();
    if (clip) oneShots.push_back(Start(std::move(clip), false, std::max(0.0f, volumeScale)));
}

// Pruning comes first so that only voices still sounding are held; with none left, the source does
// not become paused.
void AudioSource::Pause() {
    Prune();
    if (paused || (!main && oneShots.empty())) return;
    paused = true;
    const double now = Now();
    AudioMixer::State* device = Device();
    ForEachVoice([&](Voice& voice) {
        if (voice.channel >= 0) {
            if (device && device->Holds(voice.channel, voice.ticket)) Mix_Pause(voice.channel);
        } else {
            // Only a silent voice needs the time of the pause. For one on a channel, Sounding asks
            // the mixer, which counts a paused channel as playing.
            voice.pausedAt = now;
        }
    });
}

void AudioSource::Resume() {
    if (!paused) return;
    paused = false;
    const double now = Now();
    AudioMixer::State* device = Device();
    ForEachVoice([&](Voice& voice) {
        if (voice.channel >= 0) {
            if (device && device->Holds(voice.channel, voice.ticket)) Mix_Resume(voice.channel);
        } else {
            // Moves the start by the time spent paused: started at 4, paused at 5 and resumed at
            // 9, the voice starts at 8 and has still used up 1 second.
            voice.startedAt += now - voice.pausedAt;
        }
    });
}

// Channels are released while the voices still exist, because they hold the channel numbers and
// tickets. Clearing the flag lets the next sound start unpaused.
void AudioSource::Stop() {
    if (AudioMixer::State* device = Device()) {
        ForEachVoice([&](Voice& voice) { device->Release(voice.channel, voice.ticket); });
    }
    main.reset();
    oneShots.clear();
    paused = false;
}

bool AudioSource::IsPlaying() const {
    if (paused) return false;
    return (main && Sounding(*main)) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&](const Voice& voice) { return Sounding(voice); });
}

// Also asks the voices, since SetClip can remove the last held one while the flag stays set.
bool AudioSource::IsPaused() const {
    if (!paused) return false;
    return (main && Sounding(*main)) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&](const Voice& voice) { return Sounding(voice); });
}

// The start time is noted before anything can fail, so a voice that gets no device, samples or
// channel still ends on time by the clock.
AudioSource::Voice AudioSource::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale) {
    Voice voice{.clip = std::move(clip), .loop = loop, .volumeScale = volumeScale, .ticket = ++lastTicket};
    voice.startedAt = Now();
    AudioMixer::State* device = Device();
    if (!device) return voice;
    Mix_Chunk* chunk = voice.clip->data->ChunkFor(*device, voice.clip->Name());
    if (!chunk) return voice;
    const int channel = device->Claim(this, volumeScale, voice.ticket);
    if (channel < 0) {
        // The sound is lost, but its timing is kept, so the game goes on as if it had played.
        LogDebug(fmt::format("audio: every channel is busy, so {} plays silently", voice.clip->Name()));
        return voice;
    }
    // Set the level before the sound starts, so that its first moment is not at full volume.
    Mix(channel, volumeScale);
    // SDL_mixer takes -1 as looping without end and 0 as playing once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        LogWarning(fmt::format("audio: cannot play {}: {}", voice.clip->Name(), Mix_GetError()));
        // Gives back the entry made by Claim. The voice's own channel has not been set yet, so it
        // goes on as a silent one.
        device->Release(channel, voice.ticket);
        return voice;
    }
    voice.channel = channel;
    return voice;
}

// The predicate also releases the channel's entry before the voice is erased. For a voice without
// a channel, Release returns at once.
void AudioSource::Prune() {
    AudioMixer::State* device = Device();
    const auto finished = [&](Voice& voice) {
        if (Sounding(voice)) return false;
        if (device) device->Release(voice.channel, voice.ticket);
        return true;
    };
    if (main && finished(*main)) main.reset();
    std::erase_if(oneShots, finished);
}

// A voice that was on a channel ends with its device; it does not change over to the clock.
bool AudioSource::Sounding(const Voice& voice) const {
    if (voice.channel >= 0) {
        const AudioMixer::State* device = Device();
        return device && device->Holds(voice.channel, voice.ticket);
    }
    // Comes before the loop test, so that a looping clip of no length ends at once.
    if (voice.clip->Length() <= 0) return false;
    if (voice.loop) return true;
    return (paused ? voice.pausedAt : Now()) - voice.startedAt < voice.clip->Length();
}

void AudioSource::Mix(int channel, float volumeScale) const {
    float gain = volume * volumeScale;
    SpatialGain ears;
    if (const AudioMixer::State* device = Device(); device && spatial) {
        ears =
            ComputeSpatialGain(device->listenerPosition, device->listenerRotation, position, minDistance, maxDistance);
        gain *= ears.volume;
    }
    // Gain from 0 to 1 becomes SDL_mixer's 0 to 128: volume 0.5 with a distance gain of 0.5 is
    // 0.25, sent as 32.
    Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full in both ears removes the panning effect, which then costs nothing. A mono device cannot pan.
    Mix_SetPanning(channel, Uint8(std::lround(ears.left * 255)), Uint8(std::lround(ears.right * 255)));
}

void AudioSource::Remix() const {
    if (!Device()) return;
    const auto remix = [&](const Voice& voice) {
        if (Sounding(voice)) Mix(voice.channel, voice.volumeScale);
    };
    // Silent voices are skipped before Sounding is asked, since it may say yes for them, and a
    // channel of -1 would make SDL_mixer change the volume of all channels.
    if (main && main->channel >= 0) remix(*main);
    for (const Voice& voice : oneShots) {
        if (voice.channel >= 0) remix(voice);
    }
}

}  // namespace engine
