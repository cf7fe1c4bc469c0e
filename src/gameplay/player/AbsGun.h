#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "framework/items/AbsItem.h"
#include "gameplay/player/ShotInfo.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine
class AimCurve;
class InputPlayerController;
class PaintInfo;
class PlayerZoom;
class RecoilCurve;
class WeaponInfo;
class WeaponUpgrade;

/// Anything the player holds: its renderers, its data record and the curves of its kick and sway.
class AbsWeapon : public AbsItem {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> weaponRenderers;
    engine::Ref<AimCurve> aimCurve;
    engine::Ref<RecoilCurve> recoilCurve;
    engine::Ref<RecoilCurve> recoilCurveSlow;
    /// May be absent: turns the aim ray itself.
    engine::Ref<RecoilCurve> recoilOffsetCurve;

    const std::shared_ptr<WeaponInfo>& weaponInfo() const { return _weaponInfo; }
    void weaponInfo(std::shared_ptr<WeaponInfo> value) { _weaponInfo = std::move(value); }

    /// The fire routine of the Fire state.
    virtual engine::Routine UseC(InputPlayerController* user) = 0;
    virtual void Show();
    virtual void Hide();

    static void Reflect(engine::TypeBuilder<AbsWeapon>& type);

protected:
    std::shared_ptr<WeaponInfo> _weaponInfo;
};

/// A gun: the magazine, the power-up flags and the shot road that every gun shares. A shot is decided by the
/// player's aim ray when it is fired; the visible bullet and the bullet camera only show it and delay the hit.
class AbsGun : public AbsWeapon {
public:
    /// The names of head colliders: a target whose name this text contains is hit in the head.
    static constexpr const char* sHeadName = "Bip001 Head, Dummy_head";
    /// Notified around a hit, and caught in an explosion.
    static constexpr float kNotifyRadius = 20;
    static constexpr float kExplodeRadius = 5;

    bool isUseBullet = false;
    bool isExplode = false;
    bool isUnlimit = false;
    int current_cart = 0;
    std::string soundName;
    engine::Ref<engine::Transform> muzzleTrans, bodyTrans, scopeTrans, magazineTrans;
    engine::Ref<engine::MeshRenderer> mainRenderer;

    /// The shared fire step: one cartridge, one aim query, one resolved shot.
    engine::Routine UseC(InputPlayerController* user) override;

    virtual float GetHeadShotScale() = 0;
    /// The sway scale that building the gun writes into its aim curve.
    virtual float GetSta() = 0;
    virtual engine::Routine IdleC(InputPlayerController* user) = 0;
    virtual engine::Routine AimC(InputPlayerController* user) = 0;
    virtual engine::Routine ReloadC(InputPlayerController* user) = 0;
    virtual engine::Routine WalkC(InputPlayerController* user) = 0;
    virtual engine::Routine WalkDoneC(InputPlayerController* user) = 0;
    virtual void OnFire(InputPlayerController* user, const ShotInfoPtr& shotInfo) = 0;
    virtual engine::Vec2 GetDelta(engine::Vec2 delta, float fov) = 0;

    /// Builds the gun for its record: parts, shaders, sway and paint; `partName` slides that part in.
    virtual void Init(const std::string& partName);
    virtual void LoadPart(engine::Transform* trans, const std::shared_ptr<WeaponUpgrade>& weaponUpgrade, bool withAnim);
    /// Fills the magazine.
    virtual void Reset();
    virtual bool IsAvailable();
    virtual bool IsFull();
    /// Whether a lethal shot on the last target runs the bullet camera.
    virtual bool IsBulletTime() { return false; }

    void NormalMotion(InputPlayerController* user, const ShotInfoPtr& shotInfo);
    void SlowMotion(InputPlayerController* user, const ShotInfoPtr& shotInfo, bool showBullet);
    void Hit(const ShotInfoPtr& shotInfo);

    /// Empties a mount that holds exactly one part.
    static void DestroyChild(engine::Transform* trans);
    void ResetPaint();
    /// Applies a paint, or none, 0.3 s of real time from now.
    void ResetPaintInfo(const std::shared_ptr<PaintInfo>& paintInfo);
    void ResetPaintTemp(const std::string& paintId);
    static void LoadTexture(engine::Material& mat, const std::string& propName, const std::string& id);

    static void Reflect(engine::TypeBuilder<AbsGun>& type);

private:
    bool ShowBullet(InputPlayerController* user, const ShotInfoPtr& shotInfo);
    bool ShowBulletCamera(InputPlayerController* user, const ShotInfoPtr& shotInfo);
    void Explode(const ShotInfoPtr& shotInfo, int damage);
    void ApplyPaint(const std::shared_ptr<PaintInfo>& paintInfo);
    void RebindRenderers(engine::GameObject* root);
};

/// The base of the three guns the player holds; it fills its magazine when it starts.
class AbsGunPlayer : public AbsGun {
public:
    engine::Ref<engine::Transform> aimTrans;
    engine::Ref<engine::Transform> fireTrans;

    void OnStart() override;
    /// The scope HUD, found on first use; none in a mission without a HUD.
    PlayerZoom* UIZoom();

    static void Reflect(engine::TypeBuilder<AbsGunPlayer>& type);

private:
    engine::Ref<PlayerZoom> playerZoom;
};
