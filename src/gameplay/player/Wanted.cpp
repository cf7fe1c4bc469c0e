/*
 * Brings a phone with a live picture into the player's hands and puts it away again. OnStart joins
 * the rig's camera to the phone's screen through a texture. Show and Hide each lock the UI, start
 * a hands clip through Drive, and leave the rest to delayed calls timed by that clip's length.
 * They share the show flag and the one driven state, which OnFrame moves forward, so a delayed
 * step reads both afresh when it runs.
 */
#include "gameplay/player/Wanted.h"

#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "engine/animation/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"

namespace {

// The service is an optional hook: with none set, the call does nothing.
void LockUi(bool locked) {
    const PlayerServices& services = PlayerServices::Get();
    if (services.lockUi) services.lockUi(locked);
}

void DragAreaDepth(int depth) {
    const PlayerServices& services = PlayerServices::Get();
    if (services.setDragAreaDepth) services.setDragAreaDepth(depth);
}

}  // namespace

int Wanted::PhotoSize() {
    return SysInfoManager::IsSysLevelHigh() ? 512 : 256;
}

void Wanted::OnStart() {
    const int size = PhotoSize();
    renderTexture = std::make_shared<engine::RenderTexture>(size, size, 8);
    if (engine::Camera* camera = wantedCamera.TryGet()) camera->targetTexture = renderTexture;
    // The phone starts in its rig, so the camera stays off until Show.
    Film(false);
    if (engine::MeshRenderer* screen = mr.TryGet()) {
        if (const auto material = screen->GetSharedMaterial()) {
            // The phone's screen is half as wide as it is tall: it shows the left half of the square photo.
            material->SetTextureScale("_MainTex", {0.5f, 1});
            material->SetTextureOffset("_MainTex", {0, 0});
            material->SetTexture("_MainTex", renderTexture);
        }
    }
}

void Wanted::OnDestroyed() {
    // A camera that has since been given another target keeps it; just this object's own texture
    // is taken away.
    if (engine::Camera* camera = wantedCamera.TryGet(); camera && camera->targetTexture == renderTexture) {
        camera->targetTexture = nullptr;
    }
    renderTexture.reset();
}

void Wanted::OnFrame() {
    const float now = engine::Time::RealTime();
    // Game time stands still while the photo is out; the hands move on in real time. A long hitch is not
    // made up for.
    if (state && engine::Time::DeltaTime() < 1) state->SetTime(state->GetTime() + (now - lastRealTime));
    // Updated even when no clip is driven, so that the first step of a new clip covers one frame
    // and not the whole time since the last clip.
    lastRealTime = now;
}

void Wanted::Drive(const char* name) {
    InputPlayerController* player = InputPlayerController::Current();
    engine::Animation* hands = player ? player->handsAnimation.TryGet() : nullptr;
    // Without a player, hands or a clip of that name, state becomes null, and the later steps take
    // that as nothing to drive.
    state = hands ? hands->FindState(name) : nullptr;
    if (!state) return;
    state->SetTime(0);
    state->SetWeight(1);
    state->SetEnabled(true);
}

// Stops the clip by name but keeps state, so that the caller can still clear its weight or replace
// it through Drive.
void Wanted::StopDriven() {
    InputPlayerController* player = InputPlayerController::Current();
    engine::Animation* hands = player ? player->handsAnimation.TryGet() : nullptr;
    if (state && hands) hands->Stop(state->GetName());
}

void Wanted::Film(bool on) {
    if (engine::Camera* camera = wantedCamera.TryGet()) camera->SetEnabled(on);
}

void Wanted::ParkPhone() {
    // Done before the test for the phone, so that filming ends even when the phone object is gone.
    Film(false);
    engine::GameObject* phone = phoneGo.TryGet();
    if (!phone) return;
    phone->GetTransform()->SetParent(GetTransform(), false);
    phone->GetTransform()->SetLocalPosition(engine::Vec3(0));
    phone->GetTransform()->SetLocalEulerAngles(engine::Vec3(0));
}

void Wanted::Show() {
    InputPlayerController* player = InputPlayerController::Current();
    LockUi(true);
    if (player) player->ShowHands();
    // Hide sets the scale back to 1, not to the value it had before this line.
    engine::Time::SetTimeScale(0);
    DragAreaDepth(100000);
    // The photo is held in the middle of the view, where the cross-hair would lie over the face.
    if (PlayerZoom* zoom = PlayerZoom::TryInstance()) zoom->SetCrossHairsHidden(true);
    Film(true);
    // The phone moves into the hands only if it, the player and the mount all exist. Otherwise it
    // stays where it is, and the clip and the UI lock go on without it.
    if (engine::GameObject* phone = phoneGo.TryGet(); phone && player && player->gunParentTrans) {
        phone->GetTransform()->SetParent(player->gunParentTrans.Get(), false);
        phone->GetTransform()->SetLocalPosition(engine::Vec3(0));
        phone->GetTransform()->SetLocalEulerAngles(engine::Vec3(0));
    }
    if (player) {
        if (AbsGun* gun = player->gun.TryGet()) gun->Hide();
        // Earlier hands clips are stopped before Drive starts the one for the phone, so that they
        // do not mix with it.
        if (engine::Animation* hands = player->handsAnimation.TryGet()) hands->Stop();
    }
    Drive("handsFP01_takephoto_01");
    // With no clip the length is 0, but the delayed step is still queued, because it is what
    // unlocks the UI.
    const float length = state ? state->GetLength() : 0;
    // Put away before it was out: the look clip no longer applies, but the UI must not stay locked.
    const auto look = [this] {
        if (show) {
            StopDriven();
            Drive("handsFP01_lookphoto_01");
        }
        LockUi(false);
    };
    Handler::Instance().HandleDelay(engine::Delegate<void()>::Owned(this, look), length, true);
    show = true;
}

void Wanted::Hide() {
    // A Hide without a Show before it must not touch the time scale, the cross-hair or the UI
    // lock.
    if (!show) return;
    LockUi(true);
    DragAreaDepth(-100);
    engine::Time::SetTimeScale(1);
    // Cleared before any waiting step from Show can run: that step then skips the look clip and
    // just unlocks the UI.
    show = false;
    if (PlayerZoom* zoom = PlayerZoom::TryInstance()) zoom->SetCrossHairsHidden(false);
    InputPlayerController* player = InputPlayerController::Current();
    // None stands for a missing player and leads to the immediate path below.
    const PlayerState current = player ? player->CurrentState() : PlayerState::None;
    // The put-away clip is played only from Idle or Reload. In any other state the phone goes at
    // once, so that the clip does not take the hands from what the player is doing.
    if (state && (current == PlayerState::Idle || current == PlayerState::Reload)) {
        StopDriven();
        Drive("handsFP01_putawayphoto_01");
        const float length = state ? state->GetLength() : 0;
        Handler::Instance().HandleDelay(
            engine::Delegate<void()>::Owned(this,
                                            [this] {
                                                // The phone stays in the hands until the clip has
                                                // ended. The player is then looked up again, since
                                                // it may have changed during the wait.
                                                ParkPhone();
                                                InputPlayerController* now = InputPlayerController::Current();
                                                AbsGun* gun = now ? now->gun.TryGet() : nullptr;
                                                // A gun was found only if there is a player, so
                                                // `now` is not null here. The state is tested again
                                                // because the player may have left Idle, or may
                                                // still be reloading, and then the gun's idle
                                                // routine would be out of place.
                                                if (gun && now->CurrentState() == PlayerState::Idle) {
                                                    StartRoutine(gun->IdleC(now));
                                                    gun->Show();
                                                }
                                                Handler::Instance().HandleDelay(
                                                    engine::Delegate<void()>::Owned(this,
                                                                                    [this] {
                                                                                        // Takes the finished clip's pose off the hands, and
                                                                                        // with state empty OnFrame has nothing left to
                                                                                        // advance. For a clip of 1 s the UI unlocks about
                                                                                        // 1.3 s after Hide.
                                                                                        if (state) state->SetWeight(0);
                                                                                        state = nullptr;
                                                                                        LockUi(false);
                                                                                    }),
                                                    kUnlockDelay, true);
                                            }),
            length, true);
        return;
    }
    // The immediate path: everything the delayed steps would have done happens in this one call,
    // and the UI is unlocked at its end.
    ParkPhone();
    if (state) {
        StopDriven();
        state->SetWeight(0);
        state = nullptr;
    }
    if (AbsGun* gun = player ? player->gun.TryGet() : nullptr) {
        if (current == PlayerState::Idle) gun->Show();
        // Show brought the hands into view, so a RoduzaRifle that is being aimed needs them hidden
        // again. Other guns keep them.
        if (current == PlayerState::Aim && dynamic_cast<RoduzaRifle*>(gun)) player->HideHands();
    }
    LockUi(false);
}

void Wanted::Reflect(engine::TypeBuilder<Wanted>& type) {
    type.Base<engine::Script>()
        .Field("wantedCamera", &Wanted::wantedCamera)
        .Field("phoneGo", &Wanted::phoneGo)
        .Field("mr", &Wanted::mr);
}
