/*
 * Runs the hold-to-fire guns as coroutines, one for each action, with the concrete guns supplying
 * little more than a table of clips and numbers. The fire loop wraps the base gun's shot,
 * refreshes the ammo display and waits out the fire rate. The current magazine count ties the
 * actions together: the loop asks for a reload once it is below one, and the reload refills it
 * when its wait is over. HUD calls are skipped when there is no HUD.
 */
#include "gameplay/player/AssaultRifle.h"

#include <algorithm>
#include <exception>

#include "data/records/Records.h"
#include "engine/animation/Animation.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"

namespace {

// With no scoped clip, `UseC` restarts no hands clip while the scope slider is above 0.
constexpr RepeatingGunTraits kAssault{
    .headShotScale = 2,
    .aimFov = 20,
    .idleClip = "handsFP01_assault01_idle",
    .aimClip = "handsFP01_assault01_aim",
    .shotClip = "handsFP01_assault01_shot",
    .scopedShotClip = nullptr,
    .reloadClip = "handsFP01_assault01_reload",
    .runClip = "handsFP01_assault01_run",
    .muzzleFlash = "gunfire_01",
    .tracerWithChildren = false,
};

constexpr RepeatingGunTraits kPistol{
    .headShotScale = 3,
    .aimFov = 30,
    .idleClip = "handsFP01_pistol01_idle",
    .aimClip = "handsFP01_pistol01_aim",
    .shotClip = "handsFP01_pistol01_shot",
    .scopedShotClip = "handsFP01_pistol01_aim_shoot",
    .reloadClip = "handsFP01_pistol01_reload",
    .runClip = "handsFP01_pistol01_run",
    .muzzleFlash = "gunfire_02",
    .tracerWithChildren = true,
};

constexpr float kIdleFarFov = 20;

}  // namespace

// The time falls with the square of the stat towards a floor of 1.5 seconds: 20 gives 800 / 400 +
// 1.5 = 3.5, and 40 gives 2. Zero and negative stats count as 1, which avoids a division by zero
// but takes 801.5 seconds.
float AbsRepeatingGun::ReloadSeconds(int reload) {
    const float r = static_cast<float>(std::max(reload, 1));
    return 800 / (r * r) + 1.5f;
}

// Maps stability linearly onto 8 to 45: 100 or more gives 45, 60 gives t = 0.5 and so 26.5, and 20
// or less gives 8.
float AbsRepeatingGun::GetSta() {
    const float stability = static_cast<float>(weaponInfo()->GetStabilityCurrent());
    const float t = engine::Clamp01((100 - stability) / 80);
    return std::clamp(45 + (8 - 45) * t, 8.0f, 45.0f);
}

// The added 1 keeps the divisor above 1, so a tiny field of view cannot blow the movement up. A
// field of view of 19 divides it by 20; zero or less leaves it unchanged.
engine::Vec2 AbsRepeatingGun::GetDelta(engine::Vec2 delta, float fov) {
    return fov > 0 ? delta / (fov + 1) : delta;
}

void AbsRepeatingGun::UpdateCart() {
    if (PlayerZoom* hud = UIZoom()) hud->UpdateCart(current_cart, weaponInfo()->GetCartCurrent(), isUnlimit);
}

engine::Routine AbsRepeatingGun::UseC(InputPlayerController* user) {
    for (bool first = true;; first = false) {
        // A pending change (the button released, a reload asked for) ends the loop before the next shot; the
        // first is the press's own, however quickly the button was let go.
        if (!IsAvailable() || (!first && user->HasPendingState())) {
            // Only an empty magazine asks for a reload. When a pending change ends the loop with
            // rounds left, the state is not touched here.
            if (current_cart < 1) user->ChangeState(PlayerState::Reload);
            co_return;
        }
        const PlayerZoom* hud = UIZoom();
        const float slider = hud ? hud->SliderValue() : 0;
        // A missing HUD counts as slider 0 and plays the plain shot clip. A negative slider plays
        // none.
        const char* clip = slider == 0 ? Traits().shotClip : (slider > 0 ? Traits().scopedShotClip : nullptr);
        if (clip) {
            user->AnimStop(clip);
            user->AnimPlay(clip);
        }
        // The base shot runs inside this routine and its waits are passed on, so the ammo display
        // and the fire-rate wait come only after it has finished.
        engine::Routine shot = AbsGun::UseC(user);
        while (shot.Step()) co_yield shot.Current();
        UpdateCart();
        // Scaled, so that the interval stays the fire rate in real time down to a tenth of normal speed.
        co_yield engine::WaitSeconds{weaponInfo()->fire_rate * std::max(0.1f, engine::Time::TimeScale())};
    }
}

engine::Routine AbsRepeatingGun::IdleC(InputPlayerController* user) {
    if (user->zoomInFarCamera) user->zoomInFarCamera->fieldOfView = kIdleFarFov;
    user->ShowHands();
    user->AnimCrossFade(Traits().idleClip, 0.3f, 1);
    Show();
    if (PlayerZoom* hud = UIZoom()) {
        hud->ShowAssault();
        UpdateCart();
    }
    user->AimCamera(false, aimTrans.TryGet());
    // Nothing here waits; the `co_return` is what makes the function a coroutine.
    co_return;
}

engine::Routine AbsRepeatingGun::AimC(InputPlayerController* user) {
    if (user->handAimCamera) user->handAimCamera->fieldOfView = Traits().aimFov;
    user->AnimCrossFade(Traits().aimClip, 0.1f, 2);
    // The camera switches 0.2 seconds before the clip ends: a clip of 0.5 seconds switches after
    // 0.3.
    co_yield engine::WaitSeconds{user->AnimLength(Traits().aimClip) - 0.2f};
    user->AimCamera(true, aimTrans.TryGet());
    if (PlayerZoom* hud = UIZoom()) hud->HideAssault();
}

engine::Routine AbsRepeatingGun::ReloadC(InputPlayerController* user) {
    const int reload = weaponInfo()->GetReloadCurrent();
    user->ShowHands();
    Show();
    user->AnimCrossFade(Traits().reloadClip, 0.1f, 1);
    PlayerServices::Get().PlaySound("reload", false);
    // One value drives both the HUD and the wait, so the two cannot drift apart.
    const float seconds = ReloadSeconds(reload);
    if (PlayerZoom* hud = UIZoom()) hud->Reload(seconds);
    co_yield engine::WaitSeconds{seconds};
    user->AnimCrossFade(Traits().idleClip, 0.3f, 1);
    // Refilled only after the wait, so a reload that is cut short leaves the magazine as it was.
    current_cart = weaponInfo()->GetCartCurrent();
    UpdateCart();
    user->AimCamera(false, aimTrans.TryGet());
}

engine::Routine AbsRepeatingGun::WalkC(InputPlayerController* user) {
    if (user->handsAnimation) {
        // Without an animation component or a run clip the layer is left alone, but the fade below
        // is still requested.
        if (auto state = user->handsAnimation->FindState(Traits().runClip)) state->SetLayer(100);
    }
    user->AnimCrossFade(Traits().runClip, 0.1f, 1);
    co_return;
}

engine::Routine AbsRepeatingGun::WalkDoneC(InputPlayerController* user) {
    user->AnimStop(Traits().runClip);
    co_return;
}

void AbsRepeatingGun::OnFire(InputPlayerController* user, const ShotInfoPtr& shotInfo) {
    try {
        const PlayerServices& services = PlayerServices::Get();
        // The constant is the share of shots without a flash: a draw of 0.25 shows nothing, while
        // 0.5 shows the flash and, outside the scope, the tracer.
        if (engine::Random::Value01() > kFlashChance) {
            engine::Transform* muzzle = fireTrans.TryGet();
            if (user->zoom > 0) {
                // Through the scope the muzzle is out of sight: the flash shows just ahead of the camera.
                engine::Transform* camera = user->realCamera->GetTransform();
                const engine::Vec3 ahead = camera->GetPosition() + camera->GetRotation() * engine::Vec3(0, 0, 8);
                services.PlayEffect(Traits().muzzleFlash, ahead, camera->GetEulerAngles(), muzzle, kFlashSeconds);
            } else if (muzzle) {
                // The tracer needs a hit point to aim at. It runs as its own routine, so its
                // one-second life does not hold up the shot.
                if (shotInfo) StartRoutine(TrajectoryC(shotInfo->raycastHit.point));
                services.PlayEffect(Traits().muzzleFlash, muzzle->GetPosition(), muzzle->GetEulerAngles(), muzzle,
                                    kFlashSeconds);
            }
        }
        // Outside the random choice, so the HUD also reacts to shots that show no flash.
        if (PlayerZoom* hud = UIZoom()) hud->FireAssault(weaponInfo()->fire_rate);
    } catch (const std::exception&) {
        // The shot has landed already; a missing flash is no reason to stop.
    }
}

engine::Routine AbsRepeatingGun::TrajectoryC(engine::Vec3 position) {
    const PlayerServices& services = PlayerServices::Get();
    engine::GameObject* tracer = services.retainEffect ? services.retainEffect("bullettail_01") : nullptr;
    if (!tracer || !fireTrans) co_return;
    if (Traits().tracerWithChildren) {
        tracer->SetActiveRecursively(true);
    } else {
        tracer->SetActive(true);
    }
    engine::Transform* transform = tracer->GetTransform();
    transform->SetPosition(fireTrans->GetPosition());
    // A target at the muzzle itself gives no direction to look in, so the tracer then keeps the
    // rotation it had.
    if (glm::length(position - transform->GetPosition()) > 1e-4f) transform->LookAt(position);
    // The tracer may be destroyed during the wait. The reference notices that, where a bare
    // pointer would dangle, and nothing is then released.
    const engine::Ref<engine::GameObject> held(tracer);
    co_yield engine::WaitSeconds{kTracerSeconds};
    if (held && services.releaseEffect) services.releaseEffect(held.Get());
}

void AbsRepeatingGun::Reflect(engine::TypeBuilder<AbsRepeatingGun>& type) {
    type.Base<AbsGunPlayer>();
}

const RepeatingGunTraits& AssaultRifle::Traits() const {
    return kAssault;
}

void AssaultRifle::Reflect(engine::TypeBuilder<AssaultRifle>& type) {
    type.Base<AbsRepeatingGun>();
}

const RepeatingGunTraits& Pistol::Traits() const {
    return kPistol;
}

// `AimCurve::GetXY` multiplies each curve by its scale, so zero scales give no sway whatever the
// curves hold. A gun without an aim curve is left as it is.
void Pistol::Init(const std::string& partName) {
    AbsRepeatingGun::Init(partName);
    if (aimCurve) aimCurve->xScale = aimCurve->yScale = 0;
}

void Pistol::Reflect(engine::TypeBuilder<Pistol>& type) {
    type.Base<AbsRepeatingGun>();
}
