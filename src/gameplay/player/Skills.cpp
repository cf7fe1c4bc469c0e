/*
 * Carries out the four in-mission powers. Holding the breath is free but timed: it slows the game,
 * narrows the view and makes the gun use bullet shots, then undoes all three and cools down. The
 * other three share one path in which a gate decides whether the power may act, the effect is
 * applied, and one item is spent. Their effects are flags that other code reads, two on the gun
 * and one in the skill itself.
 */
#include "gameplay/player/Skills.h"

#include <algorithm>
#include <exception>

#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Time.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"

void HoldBreathSkill::Use(InputPlayerController* user) {
    if (!canUse) return;
    // Cleared at once and set again only when the cool-down ends, so a second press can't save the
    // already narrowed view as the one to restore.
    canUse = false;
    float extra = 0;
    if (GameData* data = GameData::TryInstance()) {
        if (auto vip = data->GetCurrentVipInfo()) extra = vip->slowmotion_extra;
    }
    const float hold = kHoldSeconds + extra;
    const PlayerServices& services = PlayerServices::Get();
    if (services.holdBreathRing) services.holdBreathRing(1, 0, hold);
    const engine::Ref<AbsGun> gun = user->gun;
    if (AbsGun* held = gun.TryGet()) held->isUseBullet = true;
    const engine::Ref<engine::Camera> nearCamera = user->zoomInNearCamera;
    const float fov = nearCamera ? nearCamera->fieldOfView : 0;
    if (engine::Camera* camera = nearCamera.TryGet()) camera->fieldOfView = std::max(0.0f, kNarrowing * fov);
    // Must precede the `gameSeconds` line, which reads the scale back: a hold of 3 s becomes 0.3
    // game seconds.
    engine::Time::SetTimeScale(kTimeScale);
    services.PlaySound("breath", false);
    // Counted in game time: a bullet shot that restores normal speed lets the rest of the hold pass quickly.
    const float gameSeconds = sInfinite ? 99999 : hold * engine::Time::TimeScale();
    // The skill goes with the mission; a delay that outlives it finds it gone.
    const std::weak_ptr<AbsSkill> self = weak_from_this();
    Handler::Instance().HandleDelay(
        [self, gun, nearCamera, fov] {
            // Acts on the gun and camera captured at the start, so the ones that were changed are
            // the ones put back.
            if (AbsGun* held = gun.TryGet()) held->isUseBullet = false;
            if (engine::Camera* camera = nearCamera.TryGet()) camera->fieldOfView = fov;
            engine::Time::SetTimeScale(1);
            const PlayerServices& ending = PlayerServices::Get();
            if (ending.holdBreathRing) ending.holdBreathRing(0, 1, kCoolDownSeconds);
            ending.StopSound("breath");
            Handler::Instance().HandleDelay(
                [self] {
                    // Relies on the skill being owned by a shared_ptr; otherwise the weak
                    // reference is empty and `canUse` stays false.
                    if (auto skill = std::static_pointer_cast<HoldBreathSkill>(self.lock())) skill->canUse = true;
                },
                kCoolDownSeconds);
        },
        gameSeconds);
}

void AbsItemSkill::Use(InputPlayerController* user) {
    // The gate comes before the item count, so a power that is already active neither spends an
    // item nor opens the shop.
    if (!Gate(user)) return;
    GameData* data = GameData::TryInstance();
    const auto item = data ? data->GetItemInfo(ItemId()) : nullptr;
    const PlayerServices& services = PlayerServices::Get();
    if (item && item->count > 0) {
        Apply(user);
        data->UpdateItemInfo(ItemId(), -1, true);
        GameContext& context = GameContext::Instance();
        context.st_powerup_used(context.st_powerup_used() + 1);
        // With no item left, or no game data, the shop is offered instead, and only on high-level
        // devices.
        if (services.markSkillUsed) services.markSkillUsed(Button());
    } else if (SysInfoManager::IsSysLevelHigh()) {
        if (services.offerPowerUp) services.offerPowerUp(ItemId());
    }
}

// Checks the gun as well as the flag, which lets Apply use it unchecked. Since the flag sits on
// the gun, a different gun passes the gate again.
bool UnlimtCartSkill::Gate(InputPlayerController* user) {
    return user->gun && !user->gun->isUnlimit;
}

void UnlimtCartSkill::Apply(InputPlayerController* user) {
    user->gun->isUnlimit = true;
}

// Opens again as soon as `isExplode` on the gun is false.
bool ExplodeBulletSkill::Gate(InputPlayerController* user) {
    return user->gun && !user->gun->isExplode;
}

void ExplodeBulletSkill::Apply(InputPlayerController* user) {
    user->gun->isExplode = true;
}

// On a device below the middle level the press does nothing at all.
bool EagleEyeSkill::Gate(InputPlayerController*) {
    return !isUsed && SysInfoManager::IsSysLevelHighOrMid();
}

void EagleEyeSkill::Apply(InputPlayerController*) {
    isUsed = true;
    // The people who stand already take the look now; those who come later ask `IsUsed` themselves.
    const PlayerServices& services = PlayerServices::Get();
    if (services.highlightTargets) services.highlightTargets(EAGLEEYE_SHADER);
}
