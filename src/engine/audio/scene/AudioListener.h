#pragma once

#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

/// The ears: each frame the mixer hears the scene from the first active listener's object. With none, it
/// hears from the main camera, so a scene needs a listener only to hear from somewhere else.
class AudioListener final : public Component {
public:
    static void Reflect(TypeBuilder<AudioListener>& type);

    void OnActivated() override;
    void OnDeactivated() override;
};

/// Keeps the mixer's listener and the placed sources in step with their objects, once a frame after the
/// scripts and animation have moved them. It joins a runtime when its first source or listener appears.
class AudioSystem {
public:
    static void Track(class AudioSource* source);
    static void Untrack(AudioSource* source);
    static void Track(AudioListener* listener);
    static void Untrack(AudioListener* listener);
    /// Moves the listener and the sources now; the frame does it by itself.
    static void Step();
};

}  // namespace engine
