/*
 * Implements the scoped rifle as a set of coroutines, one for each thing the player can be doing.
 * A press either opens the scope or fires, depending on the state the player was last in, and an
 * empty magazine leads to the reload state. Idle, aim and reload keep the hands, the gun model,
 * the scope and the city sound in step. The round count lives in `current_cart` and is copied to
 * the HUD after a shot, on idle and after a reload.
 */
#include "gameplay/player/RoduzaRifle.h"

#include <algorithm>

#include "core/handler/Handler.h"
#include "data/records/Records.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"

namespace {
// Seconds between the end of the shot that empties the magazine and the change to the reload
// state.
constexpr float kReloadDelay = 0.15f;
}

// A stat of 20 takes 800 / 400 + 1.5 = 3.5 s and 40 takes 2 s, so 1.5 s is the floor that no stat
// gets under. Values below 1 count as 1, which keeps the divisor above zero.
float RoduzaRifle::ReloadSeconds(int reload) {
    const float r = static_cast<float>(std::max(reload, 1));
    return 800 / (r * r) + 1.5f;
}

// Falls in a line from 1 at stability 100 to 0.5 at stability 20; 60 gives 0.75. Values outside
// that range stay at the nearer end.
float RoduzaRifle::GetSta() {
    const float stability = static_cast<float>(weaponInfo()->GetStabilityCurrent());
    return std::clamp(engine::Lerp(1.0f, 0.5f, engine::Clamp01((100 - stability) / 80)), 0.5f, 1.0f);
}

// The divisor grows with the field of view: 30 at a fov of 9, 120 at 39. A fov of zero or less
// leaves the delta as it came.
engine::Vec2 RoduzaRifle::GetDelta(engine::Vec2 delta, float fov) {
    return fov > 0 ? delta / ((fov + 1) * 3) : delta;
}

void RoduzaRifle::UpdateCart() {
    if (PlayerZoom* hud = UIZoom()) hud->UpdateCart(current_cart, weaponInfo()->GetCartCurrent(), isUnlimit);
}

void RoduzaRifle::OnFire(InputPlayerController*, const ShotInfoPtr&) {
    if (current_cart <= 0) return;
    if (PlayerZoom* hud = UIZoom()) hud->FireRoduza(weaponInfo()->fire_rate);
}

engine::Routine RoduzaRifle::UseC(InputPlayerController* user) {
    if (!IsAvailable()) {
        user->ChangeState(PlayerState::Reload);
        co_return;
    }
    const PlayerState before = user->LastEnum();
    if (before == PlayerState::Idle || before == PlayerState::Reload) {
        // Not aimed yet: the press opens the scope and spends nothing.
        user->SetZoomSlider(kOpenZoom);
    } else {
        // The base shot is itself a coroutine, so it is stepped by hand and each of its waits is
        // passed on. Calling it without this loop would not carry it through to its end.
        engine::Routine shot = AbsGun::UseC(user);
        while (shot.Step()) co_yield shot.Current();
        UpdateCart();
        if (first) {
            first = false;
            const PlayerServices& services = PlayerServices::Get();
            services.PlaySound("scream");
            if (services.nervous) services.nervous();
        }
        // In game time, scaled so that it is the fire rate in real time down to a tenth of normal speed.
        if (current_cart > 0) {
            // With a fire rate of 1.5 at a time scale of 0.1, this waits 0.15 game seconds, or 1.5
            // real ones. The scale is read once, when the wait begins.
            co_yield engine::WaitSeconds{weaponInfo()->fire_rate * std::max(0.1f, engine::Time::TimeScale())};
        }
    }
    user->LastState();
    if (current_cart < 1) {
        // The delayed call holds a reference rather than the raw pointer, because the player may
        // be gone when it runs.
        const engine::Ref<InputPlayerController> player(user);
        Handler::Instance().HandleDelay(
            [player] {
                if (InputPlayerController* live = player.TryGet()) live->ChangeState(PlayerState::Reload);
            },
            kReloadDelay, true);
    }
}

engine::Routine RoduzaRifle::IdleC(InputPlayerController* user) {
    user->ShowHands();
    user->AnimCrossFade("handsFP01_roduza01_idle", 0.3f, 1);
    Show();
    if (PlayerZoom* hud = UIZoom()) {
        hud->HideRoduzaScope();
        UpdateCart();
    }
    PlayerServices::Get().SetSourceVolume("city", 1);
    co_return;
}

engine::Routine RoduzaRifle::AimC(InputPlayerController* user) {
    PlayerServices::Get().PlaySound("open_scope");
    const char* clip = "handsFP01_roduza01_aim";
    user->AnimCrossFade(clip, 0.1f, 1);
    // The hands go 0.2 s before the clip ends and the scope opens 0.25 s later, so a clip of 1 s
    // puts the scope up after 1.05 s.
    co_yield engine::WaitSeconds{user->AnimLength(clip) - 0.2f};
    user->HideHands();
    co_yield engine::WaitSeconds{0.25f};
    Hide();
    if (PlayerZoom* hud = UIZoom()) hud->ShowRoduzaScope();
    PlayerServices::Get().SetSourceVolume("city", 0.6f);
}

engine::Routine RoduzaRifle::ReloadC(InputPlayerController* user) {
    const int reload = weaponInfo()->GetReloadCurrent();
    PlayerZoom* hud = UIZoom();
    if (user->LastEnum() == PlayerState::Aim) user->SetZoomSlider(0);
    user->ShowHands();
    Show();
    // Must come before the HUD's Reload: closing the scope turns the cross-hair on, and Reload
    // hides and later restores just what it finds showing.
    if (hud) hud->HideRoduzaScope();
    user->AnimCrossFade("handsFP01_roduza01_reload", 0.1f, 1);
    PlayerServices::Get().PlaySound("reload");
    const float seconds = ReloadSeconds(reload);
    if (hud) hud->Reload(seconds);
    co_yield engine::WaitSeconds{seconds};
    user->AnimCrossFade("handsFP01_roduza01_idle", 0.3f, 1);
    // The magazine fills only after the wait, so a reload stopped halfway adds no rounds.
    current_cart = weaponInfo()->GetCartCurrent();
    UpdateCart();
}

engine::Routine RoduzaRifle::WalkC(InputPlayerController* user) {
    user->AnimCrossFade("handsFP01_assault01_run", 0.1f, 1);
    co_return;
}

engine::Routine RoduzaRifle::WalkDoneC(InputPlayerController*) {
    // The bare co_return is what makes this a coroutine, one that finishes at once.
    co_return;
}

void RoduzaRifle::Reflect(engine::TypeBuilder<RoduzaRifle>& type) {
    type.Base<AbsGunPlayer>();
}
