#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/types/EnumValues.h"
#include "engine/base/Math.h"
#include "framework/fsm/AbsFSMController.h"
#include "gameplay/player/ShotInfo.h"

namespace engine {
class Animation;
class Camera;
class MeshRenderer;
class Transform;
class PinchGesture;
}  // namespace engine
class AbsGun;
class AbsSkill;
class AimPosition;
class FollowerItem1;
class MissionInfo;
class WeaponInfo;

template <>
struct EnumValues<PlayerState> {
    static constexpr PlayerState values[] = {PlayerState::None, PlayerState::Idle, PlayerState::Aim, PlayerState::Fire,
                                             PlayerState::Reload};
};

/// The player in a mission: first-person hands, a gun mount and six cameras standing on the current shooting
/// position. It owns the view angles (turned by drags, limited by the position, moved by recoil and sway), the
/// scope zoom and the world camera's blend between its zoomed-out and zoomed-in poses, the shake after
/// explosions and the aim query. It loads the mission's weapon and runs it through the states of
/// `PlayerState`; the gun carries out what each state does. One lives in each mission scene.
class InputPlayerController : public AbsFSMController<PlayerState> {
public:
    using State = AbsFSMController<PlayerState>::ControllerFSMState;

    static constexpr float kAimDistance = 999;
    static constexpr float kNoTargetDistance = 1000;
    /// Missions played with a fixed, modest gun whatever the player owns.
    static constexpr const char* kFixedGunMissions = "MissionInfo_01,MissionInfo_02,MissionInfo_add01";

    engine::Ref<engine::GameObject> lightGo;
    engine::Ref<AimPosition> aimPosition;
    engine::Ref<engine::Transform> gunParentTrans;
    engine::Ref<AbsGun> gun;
    std::vector<engine::Ref<engine::MeshRenderer>> handRenderers;
    engine::Ref<engine::Transform> fireTrans;
    engine::Ref<engine::Camera> realCamera;
    engine::Ref<engine::Camera> handCamera;
    engine::Ref<engine::Camera> handAimCamera;
    engine::Ref<engine::Camera> zoomOutCamera;
    engine::Ref<engine::Camera> zoomInFarCamera;
    engine::Ref<engine::Camera> zoomInNearCamera;
    /// The hands' clips.
    engine::Ref<engine::Animation> handsAnimation;
    /// 0 out to 1 full; 10 once the bullet camera has the world camera, which the zoom then leaves alone.
    float zoom = 0;
    /// May be absent: an item that lets the hands follow the view, snapping while a gun aims.
    engine::Ref<FollowerItem1> followerItem;
    engine::Ref<engine::Transform> aimTrans;
    ShotInfoPtr shotInfo;
    engine::Ref<engine::Transform> tmpLookAtTrans;
    engine::Ref<engine::Transform> tmpLookAtParentTrans;
    /// Pitch (x) and yaw (y) of the view in degrees, before recoil and sway.
    engine::Vec2 viewLocalEuler{};
    bool firstDrag = false;
    float lastZoom = 0;
    float lerpSpeed = 5;
    std::vector<std::shared_ptr<AbsSkill>> skills;
    bool shake = false;
    float shakeAmount = 0.01f;
    engine::Vec3 shakeOffset{};

    /// The mission's player, registered by its creation; none between missions.
    static InputPlayerController* Current();

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    /// Loads the weapon, activates the rig and starts the state machine; called when spawning is done.
    void Init();
    void LoadWeapon();
    /// The weapon for the mission: equipped by type, fixed for the first missions, the daily one.
    std::shared_ptr<WeaponInfo> ChooseWeapon(const std::shared_ptr<MissionInfo>& missionInfo);
    std::shared_ptr<WeaponInfo> GetWeaponInfo(int weaponType);
    /// Puts a loaded gun on the mount and makes it the player's.
    void OnGunLoaded(AbsGun* loaded, const std::shared_ptr<WeaponInfo>& weaponInfo);

    void ChangeState(PlayerState state, Args params = {}) override;
    void RotateView(engine::Vec2 delta);
    /// Moves the scope HUD's zoom slider, which feeds the zoom; without a HUD, the zoom itself.
    void SetZoomSlider(float value);
    void Zoom(float value);
    /// A pinch on the drag area zooms; the wheel's one-finger pinch is left to the zoom slider's own binding.
    void OnPinch(const std::shared_ptr<engine::PinchGesture>& gesture);
    void LookAt(engine::Vec3 position);
    engine::Camera* currentCamera() const;
    void AimCamera(bool aim, engine::Transform* trans);
    void ShowHands();
    void HideHands();
    void AnimCrossFade(const std::string& name, float fadeLength, float speed);
    /// The clip's length in seconds; 0 without such a clip.
    float AnimLength(const std::string& name);
    void AnimStop(const std::string& name);
    void AnimPlay(const std::string& name);
    float GetAimDistance();
    void UseBullet(bool use);
    void OnExplodeItem();
    void UpdateAimPosition();
    void ZoomCheck();
    void ZoomUpdate();
    PlayerState CurrentState() const { return fsmMachine ? fsmMachine->CurrentEnum() : PlayerState::None; }
    PlayerState LastEnum() const { return fsmMachine ? fsmMachine->LastEnum() : PlayerState::None; }
    /// Whether a change or an interrupt waits: the fire loops stop on it.
    bool HasPendingState() const;

    template <class T>
    std::shared_ptr<T> GetSkill() const {
        for (const auto& skill : skills) {
            if (auto found = std::dynamic_pointer_cast<T>(skill)) return found;
        }
        return nullptr;
    }
    template <class T>
    void UseSkill() {
        std::shared_ptr<T> found;
        for (const auto& skill : skills) {
            if (auto typed = std::dynamic_pointer_cast<T>(skill)) found = typed;  // The last one wins.
        }
        if (!found) {
            found = std::make_shared<T>();
            skills.push_back(found);
        }
        found->Use(this);
    }

    /// The aim query: the item under the cross-hair, or none.
    ShotInfoPtr QueryShotInfo();
    /// An angle brought into (-180, 180) and clamped into [min, max].
    static float Clamp(float value, float min, float max);

    static void Reflect(engine::TypeBuilder<InputPlayerController>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
    engine::Routine StateEnter(State& state) override;
    engine::Routine StateExit(State& state) override;
    engine::Routine StatePause(State& state) override;
    engine::Routine StateContinue(State& state) override;

private:
    engine::Routine ReloadStateC();
    engine::Routine ShakeC(float shakeTime);
    bool ShouldFireByKey() const;

    engine::Delegate<void(const class ExplodeItemEvent&)> explodeListener;
};

/// Posted on the bus when an explosive mission item goes off: the player's camera shakes.
class ExplodeItemEvent {};
