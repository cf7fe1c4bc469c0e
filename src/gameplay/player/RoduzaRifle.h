#pragma once

#include "gameplay/player/AbsGun.h"

/// The scoped rifle of weapon type 1: one shot a press, the scope opened over the hands animation, a reload
/// that shortens with the square of the reload stat, and the bullet camera on the last target.
class RoduzaRifle : public AbsGunPlayer {
public:
    /// The zoom a press opens the scope at.
    static constexpr float kOpenZoom = 0.7f;

    /// Until the first shot of the mission.
    bool first = true;

    engine::Routine UseC(InputPlayerController* user) override;
    float GetHeadShotScale() override { return 1.2f; }
    float GetSta() override;
    engine::Routine IdleC(InputPlayerController* user) override;
    engine::Routine AimC(InputPlayerController* user) override;
    engine::Routine ReloadC(InputPlayerController* user) override;
    engine::Routine WalkC(InputPlayerController* user) override;
    engine::Routine WalkDoneC(InputPlayerController* user) override;
    void OnFire(InputPlayerController* user, const ShotInfoPtr& shotInfo) override;
    engine::Vec2 GetDelta(engine::Vec2 delta, float fov) override;
    bool IsBulletTime() override { return true; }

    /// Seconds a reload takes at a reload stat.
    static float ReloadSeconds(int reload);

    static void Reflect(engine::TypeBuilder<RoduzaRifle>& type);

private:
    void UpdateCart();
};
