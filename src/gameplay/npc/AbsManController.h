#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/navigation/NavAgent.h"
#include "gameplay/npc/AbsSpawnController.h"
#include "gameplay/npc/NavRegions.h"
#include "world/combine/CombineSkinnedMesh.h"

class CharacterInfo;
class PropertyInfo;
namespace engine {
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

/// The states a person can be in; AI rules name them.
enum class ManState {
    Idle = 0,
    Talk = 1,
    Catch = 2,
    WalkTo = 3,
    RunTo = 4,
    RunSlowTo = 5,
    ShockRunTo = 6,
    SneakTo = 7,
    Kill = 8,
    RotateTo = 9,
    Attack = 10,
    FireOnce = 11,
    Rpg = 12,
    Fire = 13,
    HideAndFire = 14,
    LoadProp = 15,
    DestroyProp = 16,
    SendEvent = 17,
    PlayAnimation = 18,
    PlaySound = 19,
    Dead = 20,
    SuicideBomb = 21,
    KillerPlayer = 22,
    ShowWarning = 23,
    Disappear = 24,
};

template <>
struct EnumValues<ManState> {
    static constexpr ManState values[] = {
        ManState::Idle,        ManState::Talk,        ManState::Catch,         ManState::WalkTo,
        ManState::RunTo,       ManState::RunSlowTo,   ManState::ShockRunTo,    ManState::SneakTo,
        ManState::Kill,        ManState::RotateTo,    ManState::Attack,        ManState::FireOnce,
        ManState::Rpg,         ManState::Fire,        ManState::HideAndFire,   ManState::LoadProp,
        ManState::DestroyProp, ManState::SendEvent,   ManState::PlayAnimation, ManState::PlaySound,
        ManState::Dead,        ManState::SuicideBomb, ManState::KillerPlayer,  ManState::ShowWarning,
        ManState::Disappear,
    };
};

/// The state's name as rules write it.
const char* ManStateName(ManState state);
/// The state a rule names, by name (exact) or by number; none when it names no state.
std::optional<ManState> ParseManState(const std::string& text);

/// A person the mission spawns: target, hostage, bystander, gunman or bomber. At wake-up it is dressed from its
/// character row, given its hand prop and its hit points, and its state machine starts; from then on its rules
/// choose its states, it walks on the navigation mesh through its agent, and it answers shots, explosions,
/// notifications and the scope's aim. When its hit points run out it dies and the mission's kill counters move.
class AbsManController : public AbsSpawnController<ManState> {
public:
    engine::Ref<engine::Transform> headTrans;
    engine::Ref<engine::Transform> leftHandTrans;
    engine::Ref<engine::Transform> rightHandTrans;
    /// The hit clips move only the body above this bone.
    engine::Ref<engine::Transform> spin1Trans;
    engine::Ref<NormalAgent> normalAgent;
    /// The fire point of the current weapon prop.
    engine::Ref<engine::Transform> fireTrans;
    std::string fireEffectName;
    std::string fireSoundName;
    /// The blob shadow, hidden at death.
    engine::Ref<engine::MeshRenderer> shadowMeshRenderer;

    static const std::vector<std::string> hitAnims;
    static const std::vector<std::string> deadAnims;
    static const std::vector<std::string> idleAnims;
    static const std::vector<std::string> shockRunAnims;
    static constexpr const char* sDeadAnim = "Dead";

    /// Dressed; the spawner clears it when it makes the person.
    bool inited = false;
    engine::Ref<engine::GameObject> propGo;
    engine::Vec3 tmpPos{};
    std::shared_ptr<CharacterInfo> characterInfo;
    /// The template's defaults for a row without a property row.
    int hp = 100;
    int attack = 10;
    float rage = 0.5f;
    /// The template's combiner, which merges the dressed pieces into one mesh drawn in one call; none draws them
    /// as they are.
    engine::Ref<CombineSkinnedMesh> combineSkinnedMesh;
    /// The person's own copy of its property row, overwritten from the row's property row; `currentHp` counts down on
    /// it.
    std::shared_ptr<PropertyInfo> propertyInfo;

    void OnCreate() override;
    void WakeUp() override;
    void OnAITrigger(AbsAITrigger& aiTrigger) override;
    void InterruptState(ManState fsmEnum, Args messageParams = {}) override;
    void ChangeState(ManState fsmEnum, Args messageParams = {}) override;
    void ResetState(ManState fsmEnum, Args messageParams = {}) override;
    engine::Routine StateEnter(ControllerFSMState& state) override;

    /// Dresses the person and copies its property row, once; then, outside the mission builder, listens to its
    /// agent's arrival when its rules move it.
    void Init(bool runInMissionBuilder);
    void LoadDecor(const std::string& path);
    /// Makes a dressed piece follow the person's own bones.
    void BindToSkeleton(engine::GameObject& piece);
    void LoadProp(const std::string& path);
    void DestroyProp();
    /// Merges the dressed pieces into one skinned mesh.
    void Combine();
    bool IsDead() const;
    /// The clip for a name written in spawn data: every "A_" removed, "npc_" in front unless it has one.
    static std::string GetAnimName(const std::string& playAnimName);
    void OnAgentNavEvent(engine::NavAgent& agent, engine::NavEvent event);
    /// Draws the person with the named highlight shader, red at the rim: how the eagle eye shows a target.
    void Highlight(const std::string& shader);
    /// Switches the rigid bodies of the wrapped body parts between ragdoll and kinematic.
    void ActiveRagdoll(bool active, engine::Vec3 force, engine::Vec3 position);

    /// A bullet trail from the fire point toward `position`.
    engine::Routine TrajectoryC(engine::Vec3 position);
    /// The rocket from the worn launcher to `target` in `time` seconds.
    engine::Routine RpgC(engine::Ref<AbsItem> target, float time);

    /// How many state changes this person has made; the arrival check compares it.
    int StateChanges() const { return stateChanges; }

    static void Reflect(engine::TypeBuilder<AbsManController>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
    engine::Routine WakeUpC();

private:
    engine::Routine EnterBody(ControllerFSMState& state);
    void MoveTo(ManState state, const std::string& parameter);
    engine::Routine IdleC(ControllerFSMState& state);
    engine::Routine AttackC(const std::string& parameter);
    engine::Routine FireC(const std::string& parameter);
    void Rpg(const std::string& parameter);
    void KillerPlayer(const std::string& parameter);
    void SuicideBomb();
    void Dead(ControllerFSMState& state);
    void DeathBookkeeping();
    void Disappear();
    void DisableAgent();
    void MuzzleFlash();
    void SetRim(engine::Vec4 colour);
    void SetShader(const std::string& shader);
    bool Queued() const;
    void Announce(ManState state);

    int stateChanges = 0;
    int resetCount = 0;
    bool listeningToAgent = false;
};

/// A person as spawned from "items/man/man".
class NormalManController : public AbsManController {
public:
    static void Reflect(engine::TypeBuilder<NormalManController>& type);
};

/// A person component on another object, such as the head with its own collider: every message it receives
/// acts on the person it stands for.
class WrapperManController : public AbsManController {
public:
    engine::Ref<AbsManController> targetItem;

    engine::Value HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) override;
    void OnActivated() override;
    void OnFrame() override {}

    static void Reflect(engine::TypeBuilder<WrapperManController>& type);
};
