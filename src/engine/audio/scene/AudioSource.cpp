/*
 * Ties an audio player to a scene object: playback calls go on to the player, and this code adds
 * the object's position and the reaction to being activated or deactivated. `Follow` carries the
 * position over, both right before a sound starts and from `AudioSystem::Step` while the source is
 * tracked.
 */
#include "engine/audio/scene/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/scene/AudioListener.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Runs also for a source that was already untracked on deactivation or was never active, so
    // `Untrack` has to accept one that is not in the list.
    AudioSystem::Untrack(this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Base<Component>()
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("clip", &AudioSource::GetClip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::GetLoop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::GetMute, &AudioSource::SetMute)
        .Property("spatialBlend", &AudioSource::GetSpatialBlend, &AudioSource::SetSpatialBlend)
        .Property("minDistance", &AudioSource::GetMinDistance, &AudioSource::SetMinDistance)
        .Property("maxDistance", &AudioSource::GetMaxDistance, &AudioSource::SetMaxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("IsPlaying", &AudioSource::IsPlaying)
        .Method("GetTime", &AudioSource::GetTime);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Copied before the parameter is moved into the player, since `GetClip` and `ClipLength`
    // answer from this member.
    this->clip = clip;
    player.SetClip(std::move(clip));
}

void AudioSource::SetSpatialBlend(float blend) {
    player.SetSpatialBlend(blend);
    // The blend goes first because `Follow` asks the player whether it is spatial. A source that
    // was not spatial has not been following, so its position may be old.
    Follow();
}

void AudioSource::Play() {
    // The frame's step may not have run since the object moved, so the position is refreshed
    // before the sound starts.
    Follow();
    player.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    Follow();
    player.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::Stop() {
    player.Stop();
}

void AudioSource::Pause() {
    player.Pause();
}

void AudioSource::UnPause() {
    player.Resume();
}

float AudioSource::ClipLength() const {
    return clip ? clip->Length() : 0;
}

void AudioSource::OnActivated() {
    AudioSystem::Track(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivated() {
    AudioSystem::Untrack(this);
    player.Stop();
}

void AudioSource::Follow() {
    // A source without an object has no transform to read, so the player keeps the position it
    // had.
    if (player.Spatial() && GetGameObject()) player.SetPosition(GetTransform()->GetPosition());
}

}  // namespace engine
