#pragma once

#include <memory>

#include "engine/scene/Script.h"

namespace engine {
class AnimationState;
class Camera;
class MeshRenderer;
class RenderTexture;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The wanted target's photo on a phone in the first-person hands. Its camera films a posed copy of the target
/// into a picture that the phone's screen shows; `Show` takes the phone out with a hands clip and stops game
/// time, `Hide` puts it away and lets time run again. The clips are driven by real time meanwhile. The mission
/// makes the rig when it starts; the pause screen shows the photo again.
class Wanted : public engine::Script {
public:
    /// Real seconds from the put-away clip's end to the UI's unlocking.
    static constexpr float kUnlockDelay = 0.3f;

    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Ref<engine::Camera> wantedCamera;
    engine::Ref<engine::GameObject> phoneGo;
    engine::Ref<engine::MeshRenderer> mr;
    bool show = false;
    float lastRealTime = 0;
    std::shared_ptr<engine::AnimationState> state;

    /// The photo's side in pixels: larger on the strongest devices.
    static int PhotoSize();

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Show();
    void Hide();

    static void Reflect(engine::TypeBuilder<Wanted>& type);

private:
    /// Makes `name` the driven clip, from its start.
    void Drive(const char* name);
    void StopDriven();
    /// The camera films the posed person only while the phone is out of its rig: a parked phone is seen by no
    /// one, and filming it every frame of the mission would cost a second scene's drawing.
    void Film(bool on);
    void ParkPhone();
};
