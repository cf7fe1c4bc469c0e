#pragma once

#include "gameplay/player/AbsGun.h"

/// What tells the assault rifle and the pistol apart: everything else they do the same way.
struct RepeatingGunTraits {
    float headShotScale;
    /// Field of view of the aiming hands camera.
    float aimFov;
    const char* idleClip;
    const char* aimClip;
    const char* shotClip;
    /// Restarted on each shot while the scope slider is above 0; none for no clip.
    const char* scopedShotClip;
    const char* reloadClip;
    const char* runClip;
    const char* muzzleFlash;
    /// Whether the tracer's children are switched on with it.
    bool tracerWithChildren;
};

/// The base of the guns that fire while the button is held: a fire loop over the shared shot, a muzzle flash
/// and a tracer, and the aiming hands camera.
class AbsRepeatingGun : public AbsGunPlayer {
public:
    static constexpr float kFlashChance = 0.3f;
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kTracerSeconds = 1;

    engine::Routine UseC(InputPlayerController* user) override;
    float GetHeadShotScale() override { return Traits().headShotScale; }
    float GetSta() override;
    engine::Routine IdleC(InputPlayerController* user) override;
    engine::Routine AimC(InputPlayerController* user) override;
    engine::Routine ReloadC(InputPlayerController* user) override;
    engine::Routine WalkC(InputPlayerController* user) override;
    engine::Routine WalkDoneC(InputPlayerController* user) override;
    void OnFire(InputPlayerController* user, const ShotInfoPtr& shotInfo) override;
    engine::Vec2 GetDelta(engine::Vec2 delta, float fov) override;

    /// The tracer towards a world point.
    engine::Routine TrajectoryC(engine::Vec3 position);
    /// Seconds a reload takes at a reload stat.
    static float ReloadSeconds(int reload);

    static void Reflect(engine::TypeBuilder<AbsRepeatingGun>& type);

protected:
    virtual const RepeatingGunTraits& Traits() const = 0;

private:
    void UpdateCart();
};

/// Weapon type 2.
class AssaultRifle : public AbsRepeatingGun {
public:
    static void Reflect(engine::TypeBuilder<AssaultRifle>& type);

protected:
    const RepeatingGunTraits& Traits() const override;
};

/// Weapon type 3; it never sways.
class Pistol : public AbsRepeatingGun {
public:
    void Init(const std::string& partName) override;

    static void Reflect(engine::TypeBuilder<Pistol>& type);

protected:
    const RepeatingGunTraits& Traits() const override;
};
