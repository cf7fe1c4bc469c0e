/*
 * Plays one main clip and a list of one-shots through SDL_mixer channels, and times by a clock the
 * sounds that got no channel. Start makes a voice with a fresh ticket, claims a channel and sets
 * its level; from then on the voice owns that channel only while the mixer's entry still shows the
 * same ticket. Changes of volume, mute and placing reach running voices through Remix, which calls
 * Mix per channel. Voices that ended by themselves stay listed until Prune runs, at the next Play,
 * PlayOneShot or Pause.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/MixerState.h"
#include "engine/audio/SpatialGain.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

// While this function is empty, Now falls through to the other clocks, so setting an empty one
// brings them back.
std::function<double()>& SilentClock() {
    static std::function<double()> clock;
    return clock;
}

double Now() {
    if (const auto& clock = SilentClock()) return clock();
    // The game's own real time, so that a run on a simulated clock times its sounds as it times the rest.
    if (SceneRuntime::TryGet()) return double(Time::RealTime());
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Never reused, so a voice cannot mistake another sound for its own, even after the mixer is made anew.
std::uint64_t lastTicket = 0;

}  // namespace

// Hands out the main voice first, then the one-shots, by reference, so that Pause and Resume can
// change their times in place.
template <typename Function>
void AudioPlayer::ForEachVoice(Function function) {
    if (main) function(*main);
    for (Voice& voice : oneShots) function(voice);
}

// Defined here because the header only declares Voice, and the members holding it need the whole
// type.
AudioPlayer::AudioPlayer() = default;

// The mixer's channel entries keep this object's address from Claim, and SetListener calls through
// it while the channel plays, so the channels must be released before the object goes.
AudioPlayer::~AudioPlayer() {
    Stop();
}

void AudioPlayer::SetSilentClock(std::function<double()> seconds) {
    SilentClock() = std::move(seconds);
}

// Looked up at each use, since the mixer may have gone since the last call; one without an open
// device counts as none.
AudioMixer::State* AudioPlayer::Device() {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer && mixer->state->open ? mixer->state.get() : nullptr;
}

// Ends only the main voice. One-shots go on, and the pause flag stays as it was, so held one-shots
// remain held.
void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (main) {
        if (AudioMixer::State* device = Device()) device->Release(main->channel, main->ticket);
        main.reset();
    }
    this->clip = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    this->volume = std::clamp(volume, 0.0f, 1.0f);
    Remix();
}

void AudioPlayer::SetMute(bool mute) {
    this->mute = mute;
    Remix();
}

// No Remix here: a voice carries the pitch it was started with, and Time and Duration reckon with
// that one.
void AudioPlayer::SetPitch(float pitch) {
    this->pitch = std::clamp(pitch, kLowestPitch, kHighestPitch);
}

void AudioPlayer::SetSpatialBlend(float blend) {
    spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    Remix();
}

void AudioPlayer::SetPosition(Vec3 position) {
    if (position == this->position) return;
    this->position = position;
    if (Spatial()) Remix();
}

// The smaller distance is settled first, so the range cannot be reversed: (10, 5) is kept as 10
// and 10.
void AudioPlayer::SetDistances(float minDistance, float maxDistance) {
    this->minDistance = std::max(0.0f, minDistance);
    this->maxDistance = std::max(this->minDistance, maxDistance);
    if (Spatial()) Remix();
}

// The pause ends first, because the flag covers the whole source and a new voice would otherwise
// count as held. The old main voice gives up its channel before Start looks for a free one.
// Without a clip, the call still ends the pause.
void AudioPlayer::Play() {
    Resume();
    if (main) {
        if (AudioMixer::State* device = Device()) device->Release(main->channel, main->ticket);
        main.reset();
    }
    Prune();
    if (clip) main = std::make_unique<Voice>(Start(clip, loop, 1));
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Resume();
    Prune();
    if (clip) oneShots.push_back(Start(std::move(clip), false, std::max(0.0f, volumeScale)));
}

// Ended voices are pruned first, so that a source with nothing left to hold does not become
// paused. A second call returns early and keeps the first pausedAt, from which Resume measures the
// pause.
void AudioPlayer::Pause() {
    Prune();
    if (paused || (!main && oneShots.empty())) return;
    paused = true;
    const double now = Now();
    AudioMixer::State* device = Device();
    ForEachVoice([&](Voice& voice) {
        voice.pausedAt = now;
        if (voice.channel >= 0 && device && device->Holds(voice.channel, voice.ticket)) Mix_Pause(voice.channel);
    });
}

void AudioPlayer::Resume() {
    if (!paused) return;
    paused = false;
    const double now = Now();
    AudioMixer::State* device = Device();
    ForEachVoice([&](Voice& voice) {
        // Shifting the start by the length of the pause leaves the elapsed time as it was: started
        // at 10, paused at 12 and resumed at 15, the voice now starts at 13 and is still 2 seconds
        // in. Voices on a channel are shifted too, because Time reads the clock for them as well.
        voice.startedAt += now - voice.pausedAt;
        if (voice.channel >= 0 && device && device->Holds(voice.channel, voice.ticket)) Mix_Resume(voice.channel);
    });
}

void AudioPlayer::Stop() {
    if (AudioMixer::State* device = Device()) {
        ForEachVoice([&](Voice& voice) { device->Release(voice.channel, voice.ticket); });
    }
    main.reset();
    oneShots.clear();
    paused = false;
}

bool AudioPlayer::IsPlaying() const {
    if (paused) return false;
    return (main && Sounding(*main)) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&](const Voice& voice) { return Sounding(voice); });
}

// The flag alone is not enough: it can outlast its voices, as when SetClip drops the only one.
bool AudioPlayer::IsPaused() const {
    if (!paused) return false;
    return (main && Sounding(*main)) ||
           std::any_of(oneShots.begin(), oneShots.end(), [&](const Voice& voice) { return Sounding(voice); });
}

float AudioPlayer::Time() const {
    if (!main || !Sounding(*main)) return 0;
    const double length = main->clip->Length();
    // The clock difference is scaled to the clip's own seconds. At pitch 2, 2 seconds after the
    // start, a 3 second clip is at 4: a loop wraps that to 1, a single play is clamped to 3.
    double elapsed = ((paused ? main->pausedAt : Now()) - main->startedAt) * main->pitch;
    if (main->loop && length > 0) elapsed = std::fmod(elapsed, length);
    return float(std::clamp(elapsed, 0.0, length));
}

// A 3 second clip at pitch 2 lasts 1.5 seconds. SetPitch keeps the divisor at kLowestPitch or
// above.
double AudioPlayer::Duration(const Voice& voice) {
    return voice.clip->Length() / voice.pitch;
}

// Returns a voice in each case. The channel is stored only once playback has begun, so after an
// earlier return the voice is silent and Sounding goes by its start time and duration.
AudioPlayer::Voice AudioPlayer::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volumeScale) {
    Voice voice{
        .clip = std::move(clip), .loop = loop, .volumeScale = volumeScale, .pitch = pitch, .ticket = ++lastTicket};
    voice.startedAt = Now();
    AudioMixer::State* device = Device();
    if (!device) return voice;
    Mix_Chunk* chunk = voice.clip->data->ChunkFor(*device, voice.clip->Name(), voice.pitch);
    if (!chunk) return voice;
    const int channel = device->Claim(this, volumeScale, voice.ticket);
    if (channel < 0) {
        // The sound is lost, but its timing is kept, so the game goes on as if it had played.
        LogDebug(fmt::format("audio: every channel is busy, so {} plays silently", voice.clip->Name()));
        return voice;
    }
    // Set the level before the sound starts, so that its first moment is not at full volume.
    Mix(channel, volumeScale);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        LogWarning(fmt::format("audio: cannot play {}: {}", voice.clip->Name(), Mix_GetError()));
        // Claim has already entered this source as the channel's user, so the entry is cleared
        // again.
        device->Release(channel, voice.ticket);
        return voice;
    }
    voice.channel = channel;
    return voice;
}

// Release compares tickets, so a channel that has since gone to another sound is left alone.
void AudioPlayer::Prune() {
    AudioMixer::State* device = Device();
    const auto finished = [&](Voice& voice) {
        if (Sounding(voice)) return false;
        if (device) device->Release(voice.channel, voice.ticket);
        return true;
    };
    if (main && finished(*main)) main.reset();
    std::erase_if(oneShots, finished);
}

// On a channel the mixer decides, and a voice whose device has closed is over. Without one the
// clock decides, standing still at pausedAt during a pause.
bool AudioPlayer::Sounding(const Voice& voice) const {
    if (voice.channel >= 0) {
        const AudioMixer::State* device = Device();
        return device && device->Holds(voice.channel, voice.ticket);
    }
    // Tested before the loop flag, or an empty looping clip would sound for ever.
    if (voice.clip->Length() <= 0) return false;
    if (voice.loop) return true;
    return (paused ? voice.pausedAt : Now()) - voice.startedAt < Duration(voice);
}

void AudioPlayer::Mix(int channel, float volumeScale) const {
    float gain = mute ? 0 : volume * volumeScale;
    SpatialGain ears;
    if (const AudioMixer::State* device = Device(); device && spatialBlend > 0) {
        const SpatialGain placed =
            ComputeSpatialGain(device->listenerPosition, device->listenerRotation, position, minDistance, maxDistance);
        // A partly spatial source is heard partly as placed and partly as if it were at the ears.
        const auto blend = [&](float flat, float spatial) { return flat + (spatial - flat) * spatialBlend; };
        // With a blend of 0.5 and a placed volume of 0.2, the result is 1 + (0.2 - 1) * 0.5 = 0.6.
        ears = {blend(1, placed.volume), blend(1, placed.left), blend(1, placed.right)};
        gain *= ears.volume;
    }
    // The scale of a one-shot may exceed 1, so the product is clamped: volume 0.5 at scale 3 gives
    // 1.5, played as 1.
    Mix_Volume(channel, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full in both ears removes the panning effect, which then costs nothing. A mono device cannot pan.
    Mix_SetPanning(channel, Uint8(std::lround(ears.left * 255)), Uint8(std::lround(ears.right * 255)));
}

void AudioPlayer::Remix() const {
    if (!Device()) return;
    const auto remix = [&](const Voice& voice) {
        if (Sounding(voice)) Mix(voice.channel, voice.volumeScale);
    };
    // The channel is tested first because Sounding can be true for a silent voice, and SDL_mixer
    // takes channel -1 to mean all channels.
    if (main && main->channel >= 0) remix(*main);
    for (const Voice& voice : oneShots) {
        if (voice.channel >= 0) remix(voice);
    }
}

}  // namespace engine
