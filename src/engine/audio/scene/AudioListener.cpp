/*
 * Places the listener in the mixer and then the sounds around it, in one step of the draw phase.
 * Components join a list through `Track` when activated and leave it through `Untrack`; the first
 * `Track` also hooks the step into the runtime. `Step` then reads the lists, takes a pose from a
 * listener or the camera, and has the sources push their own positions.
 */
#include "engine/audio/scene/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/scene/AudioSource.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/PhaseTracker.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

PhaseTracker<AudioSource>& Sources() {
    static PhaseTracker<AudioSource> tracker;
    return tracker;
}

PhaseTracker<AudioListener>& Listeners() {
    static PhaseTracker<AudioListener> tracker;
    return tracker;
}

// Both lists join the runtime's draw phase through one step, after everything has moved for the frame.
void EnsureInstalled() {
    Sources().EnsureInstalled(SceneRuntime::Phase::Draw, [] { AudioSystem::Step(); });
    // Empty because the step above already serves both lists; calling `Step` here too would move
    // the sources twice a frame.
    Listeners().EnsureInstalled(SceneRuntime::Phase::Draw, [] {});
}

}  // namespace

void AudioListener::Reflect(TypeBuilder<AudioListener>& type) {
    type.Base<Component>();
}

void AudioListener::OnActivated() {
    AudioSystem::Track(this);
}

void AudioListener::OnDeactivated() {
    AudioSystem::Untrack(this);
}

void AudioSystem::Track(AudioSource* source) {
    EnsureInstalled();
    Sources().Track(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    Sources().Untrack(source);
}

void AudioSystem::Track(AudioListener* listener) {
    EnsureInstalled();
    Listeners().Track(listener);
}

void AudioSystem::Untrack(AudioListener* listener) {
    Listeners().Untrack(listener);
}

void AudioSystem::Step() {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) return;
    const Transform* ears = nullptr;
    for (const Ref<AudioListener>& listener : Listeners().Live()) {
        if (listener->IsActiveAndEnabled()) {
            ears = listener->GetTransform();
            break;
        }
    }
    // With neither a listener nor a main camera, the mixer is told nothing and `ears` stays null,
    // while the sources still follow their objects.
    if (!ears) {
        if (const Camera* camera = Camera::Main()) ears = camera->GetTransform();
    }
    if (ears) mixer->SetListener(ears->GetPosition(), ears->GetRotation());
    for (const Ref<AudioSource>& source : Sources().Live()) source->Follow();
}

}  // namespace engine
