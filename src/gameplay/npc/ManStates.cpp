// What a person does in each of its states: the enter routines of the people's state machine.
#include <cmath>

#include "core/handler/Handler.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/fsm/CrFSMUtils.h"
#include "framework/providers/EventProvider.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/NpcServices.h"

namespace {

constexpr float kFade = 0.3f;

// The list must not be empty, as there would be no element to return. The result refers into the
// list itself.
const std::string& Pick(const std::vector<std::string>& list) {
    return list[std::size_t(engine::Random::Range(0, int(list.size())))];
}

// A missing first parameter and one that is not a string both give an empty string, so callers
// cannot tell them apart.
std::string Param(const Args& params) {
    return !params.empty() && params[0].Is<std::string>() ? params[0].As<std::string>() : std::string();
}

std::string Before(const std::string& text, char separator) {
    // Without a separator find returns npos and the whole text comes back: "stand/hide" gives
    // "stand", and "stand" gives "stand".
    return text.substr(0, text.find(separator));
}

// Differs from Before when there is no separator: the result is empty, not the whole text.
std::string After(const std::string& text, char separator) {
    const std::size_t at = text.find(separator);
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

bool HasEasterProp(const SpawnInfo* row) {
    return row && row->prop.find("easter") != std::string::npos;
}

/// The tracer goes back to its pool when its time is up, whether or not the shooter is still there.
engine::Routine TracerC(engine::Ref<engine::GameObject> tracer) {
    co_yield engine::WaitSeconds{3};
    // The service is looked up after the wait, so it is the one in place at that moment, and a
    // tracer destroyed in the meantime is skipped.
    if (auto& release = NpcServices::Get().releaseEffect; release && tracer) release(tracer.Get());
}

engine::Routine RocketC(engine::Ref<engine::Transform> rocket, engine::Ref<engine::GameObject> smoke,
                        engine::Ref<AbsItem> target, engine::Vec3 start, float time) {
    float elapsed = 0;
    // The path is recalculated each frame from the fixed start to the target's current place, so
    // the rocket follows a moving target. With a time of 0.5, an elapsed 0.25 puts it halfway.
    while (elapsed < time && rocket && target) {
        const engine::Vec3 end = target->GetTransform()->GetPosition();
        rocket->LookAt(end);
        rocket->SetPosition(start + (end - start) * (elapsed / time));
        elapsed += engine::Time::DeltaTime();
        co_yield nullptr;
    }
    // Reached after a full flight and also when the rocket or target disappears early, so the
    // smoke is given back in both cases.
    if (auto& release = NpcServices::Get().releaseEffect; release && smoke) release(smoke.Get());
}

}  // namespace

// The looping states ask this at the start of each cycle and end themselves when another state is
// waiting.
bool AbsManController::Queued() const {
    return fsmMachine && (!fsmMachine->waitForChangeStates.empty() || !fsmMachine->waitForInterruptStates.empty());
}

engine::Routine AbsManController::StateEnter(ControllerFSMState& state) {
    if (fsmMachine->Last() && fsmMachine->LastEnum() == ManState::Dead) co_return;
    // Remembered before the body runs; a different count afterwards means that the body, directly
    // or through messages it sent, reset this machine.
    const int resets = resetCount;
    engine::Routine body = EnterBody(state);
    while (body.Step()) co_yield body.Current();
    // A state that reset the machine (a person who killed itself, vanished or set off its own rules) has
    // stopped the loop running it: that loop must suspend now rather than serve the new loop's change.
    if (resets != resetCount) {
        co_yield nullptr;
    } else {
        co_yield CrFSMUtils::CR_SKIP;
    }
}

void AbsManController::ResetState(ManState fsmEnum, Args messageParams) {
    if (IsDead()) return;
    // Counted before the base class resets the machine, so a StateEnter still running sees the new
    // count whenever it compares. A person already dead returns above and leaves the count
    // unchanged.
    ++resetCount;
    AbsSpawnController::ResetState(fsmEnum, std::move(messageParams));
    Announce(fsmEnum);
}

// Carries out one state. The short ones finish within a single step, while Idle, Attack and Fire
// are nested routines stepped by hand, so that their waits pass up through StateEnter to the main
// loop.
engine::Routine AbsManController::EnterBody(ControllerFSMState& state) {
    const std::string P = Param(state.messageParams);
    NpcServices& services = NpcServices::Get();
    switch (state.enumValue) {
        case ManState::WalkTo:
        case ManState::RunTo:
        case ManState::RunSlowTo:
        case ManState::ShockRunTo:
        // Only starts the movement and returns at once; the agent keeps going after this routine
        // has ended.
        case ManState::SneakTo: MoveTo(state.enumValue, P); break;
        case ManState::Idle: {
            engine::Routine idle = IdleC(state);
            while (idle.Step()) co_yield idle.Current();
            break;
        }
        case ManState::Talk:
            DisableAgent();
            CrossFade("npc_M_talk_01", kFade);
            break;
        case ManState::Catch: break;
        case ManState::Kill:
            if (AbsSpawnItem* victim = FindSpawnItem(P)) {
                const Args messages{engine::Value(999999)};
                // The victim is killed through its ordinary damage handling, so its own rules
                // still apply: a CarController marked isPlayer, for example, ignores the message.
                victim->Handle(this, MessageType::OnDamage, &messages);
            }
            break;
        case ManState::RotateTo: {
            int degrees = 0;
            try {
                // Reads leading digits only, so "90" gives 90 and "45.5" gives 45. Empty text, a
                // word or a number too large for int throws, and the person keeps its heading.
                degrees = std::stoi(P);
            } catch (const std::exception&) {
                Logger::E("Spawn row " + SpawnId() + ": RotateTo needs whole degrees, not " + P);
                break;
            }
            const engine::Vec3 euler = GetTransform()->GetEulerAngles();
            // Only the heading changes; the other two angles are written back as they were.
            GetTransform()->SetEulerAngles({euler.x, float(degrees), euler.z});
            break;
        }
        // Unlike PlayAnimation, this leaves the agent as it is.
        case ManState::HideAndFire: CrossFade(GetAnimName(P), kFade); break;
        case ManState::LoadProp: LoadProp(P); break;
        case ManState::DestroyProp: DestroyProp(); break;
        case ManState::SendEvent: SendEventTo(P); break;
        case ManState::PlayAnimation:
            DisableAgent();
            CrossFade(GetAnimName(P), kFade);
            break;
        case ManState::PlaySound:
            if (services.playSound) services.playSound(P);
            break;
        case ManState::ShowWarning: EventProvider::Instance().Post(NpcWarningEvent(SpawnId(), P, true)); break;
        case ManState::Disappear: Disappear(); break;
        case ManState::FireOnce: {
            DisableAgent();
            const std::string clip = GetAnimName(Before(P, '/'));
            MuzzleFlash();
            if (services.playSound) services.playSound(fireSoundName);
            Play(clip, true);
            if (fireTrans) {
                const engine::Transform* fire = fireTrans.Get();
                // Run by the shared Handler and not by this person, so the tracer's timed return
                // does not depend on the shooter. The aim point lies 100 units straight ahead of
                // the muzzle.
                Handler::Instance().StartCoroutineCustom(
                    TrajectoryC(fire->GetPosition() + fire->GetRotation() * engine::Vec3(0, 0, 100)));
            }
            break;
        }
        case ManState::Attack: {
            engine::Routine attack = AttackC(P);
            while (attack.Step()) co_yield attack.Current();
            break;
        }
        case ManState::Fire: {
            engine::Routine fire = FireC(P);
            while (fire.Step()) co_yield fire.Current();
            break;
        }
        case ManState::Rpg: Rpg(P); break;
        case ManState::KillerPlayer: KillerPlayer(P); break;
        case ManState::SuicideBomb: SuicideBomb(); break;
        case ManState::Dead: Dead(state); break;
    }
}

// Picks a navigation group and a clip for the gait, then sends the agent off. P is a point name,
// optionally followed by a slash and a clip that replaces the gait's own.
void AbsManController::MoveTo(ManState state, const std::string& P) {
    std::uint8_t group = GROUP_WALK;
    std::string clip;
    std::string easterClip;
    switch (state) {
        case ManState::WalkTo:
            // Loaded only while nothing is held, so repeated walks do not load the prop again.
            if (spawnInfo && !spawnInfo->prop.empty() && !propGo) LoadProp(spawnInfo->prop);
            clip = "npc_M_walk_01";
            easterClip = "npc_M_walk_easter_01";
            break;
        case ManState::RunTo:
            group = GROUP_RUN;
            clip = "npc_M_run_01";
            easterClip = "npc_M_run_easter01";
            break;
        case ManState::RunSlowTo:
            group = GROUP_RUNSLOW;
            clip = "npc_M_run_01";
            easterClip = "npc_M_run_easter01";
            break;
        case ManState::ShockRunTo:
            group = GROUP_RUN;
            clip = Pick(shockRunAnims);
            break;
        // SneakTo is the one remaining state that EnterBody sends here.
        default:
            group = GROUP_SNEAK;
            clip = "npc_M_knife walk_01";
            break;
    }
    NormalAgent* agent = normalAgent.TryGet();
    if (agent) {
        agent->ChangeGroup(group);
        agent->SetEnabled(true);
    }
    std::string positionName = P;
    // For "gate/npc_M_run_01" the person heads for "gate" and plays "npc_M_run_01".
    if (P.find('/') != std::string::npos) {
        positionName = Before(P, '/');
        clip = After(P, '/');
    }
    // Comes last, so for walks and runs the easter clip wins even over a clip named in P.
    // ShockRunTo and SneakTo have no easter clip and keep their choice.
    if (!easterClip.empty() && HasEasterProp(spawnInfo.get())) clip = easterClip;
    CrossFade(GetAnimName(clip), kFade);
    const NpcServices& services = NpcServices::Get();
    const engine::Vec3 position = services.getPosition ? services.getPosition(positionName) : engine::Vec3(0);
    // Without an agent the clip still plays, but no destination is set.
    if (!agent) return;
    const engine::NavPoint nearest = agent->GetNearestPoint(position);
    // A fresh plan at the agent's next step, to the mesh point, or to the raw point when no mesh is in reach.
    agent->lastTargetPositionTmp = engine::Vec3(0, 1000, 0);
    // A mesh point within 0.05 of the world origin counts as no point found, so the raw position
    // is used instead.
    agent->targetPosition = glm::length(nearest.point) <= 0.05f ? position : nearest.point;
}

// Alternates one idle clip with a neutral pose of 1 to 10 seconds until another state is queued.
// The queue is looked at only between cycles, so the routine does not end itself in the middle of
// a clip.
engine::Routine AbsManController::IdleC(ControllerFSMState& state) {
    DisableAgent();
    for (;;) {
        if (Queued()) co_return;
        std::string clip;
        const std::string P = Param(state.messageParams);
        // A clip is taken from the parameters only when there is exactly one, it is not empty and
        // it is not the word "Idle". Otherwise a new clip is drawn each cycle.
        if (state.messageParams.size() == 1 && !P.empty() && P != "Idle") {
            clip = P;
        } else {
            clip = Pick(idleAnims);
        }
        // Overrides both the requested and the random clip.
        if (HasEasterProp(spawnInfo.get())) clip = "npc_M_idle_easter01";
        CrossFade(clip, kFade);
        co_yield engine::WaitSeconds{AnimLength(clip)};
        CrossFade("npc_M_idle_01", kFade);
        co_yield engine::WaitSeconds{engine::Random::Range(1.0f, 10.0f)};
    }
}

void AbsManController::MuzzleFlash() {
    const NpcServices& services = NpcServices::Get();
    // Covers a missing muzzle and a missing service, so callers need not test for either.
    if (!fireTrans || !services.playEffect) return;
    engine::Transform* fire = fireTrans.Get();
    services.playEffect(fireEffectName, fire->GetPosition(), fire->GetEulerAngles(), fire, 0.1f);
}

// P refers to a string in EnterBody's frame, which lives as long as it steps this routine. Started
// in any other way, this routine would need a string that outlives it.
engine::Routine AbsManController::AttackC(const std::string& P) {
    NpcServices& services = NpcServices::Get();
    EventProvider::Instance().Post(NpcWarningEvent(SpawnId(), NpcWarningEvent::C_UNDERATTACK, true));
    DisableAgent();
    const std::string attackAnimName = GetAnimName(Before(P, '/'));
    // The shipped rows always name both clips; one alone serves as both.
    const std::string hideAnimName = P.find('/') == std::string::npos ? attackAnimName : GetAnimName(After(P, '/'));
    CrossFade(hideAnimName, kFade);
    engine::Ref<AbsItem> target(services.getEnemy ? services.getEnemy(group) : nullptr);
    // Without an enemy the person has still taken the hiding pose, and the state ends there.
    if (!target) co_return;
    co_yield engine::WaitSeconds{2};
    // propertyInfo must be set by now; it supplies both the rhythm and the damage per shot.
    const float rage = propertyInfo->rage;
    for (;;) {
        if (Queued() || !target) co_return;
        // Rage lengthens the firing phase and shortens the hiding phase. With rage 0.5 the middle
        // values are 4.325 seconds standing and 9 - 4.325 = 4.675 hiding, each then varied by up
        // to 0.5.
        const float standTime = rage * 3.33f + 2.66f + engine::Random::Range(-rage, rage);
        const float hideTime = 9 - standTime + engine::Random::Range(-rage, rage);
        CrossFade(attackAnimName, kFade);
        co_yield engine::WaitSeconds{AnimLength(attackAnimName)};
        // Continuing with rage 0.5 and 4.325 seconds: 4.325 * 0.5 * 3 = 6.49, cut to 6 shots about
        // 0.72 seconds apart. A count of 0 skips the loop, so the division in its wait never sees
        // zero.
        const int fireCount = int(standTime * rage * 3);
        for (int currentFireCount = 0; currentFireCount < fireCount && target; ++currentFireCount) {
            engine::Vec3 aim = target->GetTransform()->GetPosition();
            // Aiming at the shooter's own height turns the body sideways only and keeps it from
            // tilting toward a higher or lower target.
            aim.y = GetTransform()->GetPosition().y;
            GetTransform()->LookAt(aim);
            co_yield nullptr;
            // The target may have disappeared during the frame just waited, so it is tested again
            // before use.
            if (!target) co_return;
            const Args damage{engine::Value(propertyInfo->attack)};
            // The damage is sent directly and does not depend on the tracer, which is only for
            // show.
            target->Handle(this, MessageType::OnDamage, &damage);
            MuzzleFlash();
            if (services.playSound) services.playSound(fireSoundName);
            Play(attackAnimName, true);
            if (fireTrans) Handler::Instance().StartCoroutineCustom(TrajectoryC(target->GetTransform()->GetPosition()));
            co_yield engine::WaitSeconds{standTime / float(fireCount)};
        }
        // With a single clip there is no hiding phase, and the next cycle starts at once.
        if (hideAnimName != attackAnimName) {
            CrossFade(hideAnimName, kFade);
            co_yield engine::WaitSeconds{hideTime};
        }
    }
}

// Keeps the rhythm of AttackC but has no target: it sends no damage, does not turn the person and
// shoots straight ahead of the muzzle. It ends itself only when another state is queued, which it
// checks between volleys.
engine::Routine AbsManController::FireC(const std::string& P) {
    NpcServices& services = NpcServices::Get();
    DisableAgent();
    const std::string attackAnimName1 = GetAnimName(Before(P, '/'));
    const std::string hideAnimName1 = P.find('/') == std::string::npos ? attackAnimName1 : GetAnimName(After(P, '/'));
    // The opening pause belongs to the hiding pose; with one clip the firing starts right away.
    if (hideAnimName1 != attackAnimName1) {
        CrossFade(hideAnimName1, kFade);
        co_yield engine::WaitSeconds{2};
    }
    const float rage = propertyInfo->rage;
    for (;;) {
        if (Queued()) co_return;
        const float T = rage * 3.33f + 2.66f + engine::Random::Range(-rage, rage);
        const float covering = 9 - T + engine::Random::Range(-rage, rage);
        CrossFade(attackAnimName1, kFade);
        co_yield engine::WaitSeconds{AnimLength(attackAnimName1)};
        const int N = int(T * rage * 3);
        for (int i = 0; i < N; ++i) {
            MuzzleFlash();
            if (services.playSound) services.playSound(fireSoundName);
            Play(attackAnimName1, true);
            if (fireTrans) {
                const engine::Transform* fire = fireTrans.Get();
                Handler::Instance().StartCoroutineCustom(
                    TrajectoryC(fire->GetPosition() + fire->GetRotation() * engine::Vec3(0, 0, 100)));
            }
            co_yield engine::WaitSeconds{T / float(N)};
        }
        if (hideAnimName1 != attackAnimName1) {
            CrossFade(hideAnimName1, kFade);
            co_yield engine::WaitSeconds{covering};
        }
        // With no covering pose and no shots the cycle would never wait: give the frame back.
        if (N == 0 && hideAnimName1 == attackAnimName1) co_yield nullptr;
    }
}

engine::Routine AbsManController::TrajectoryC(engine::Vec3 position) {
    // Not a routine of the person: the tracer must go back to its pool even if the shooter is gone.
    NpcServices& services = NpcServices::Get();
    engine::GameObject* tracer = services.getEffect ? services.getEffect("bullettail_01") : nullptr;
    // An empty routine means there is nothing to run. The tracer itself is placed during this
    // call, and only its timed return is left to the routine.
    if (!tracer || !fireTrans) return {};
    tracer->SetActive(true);
    tracer->GetTransform()->SetPosition(fireTrans->GetPosition());
    // Up to 1 unit of scatter on each axis, so repeated shots at one point do not draw the same
    // line.
    tracer->GetTransform()->LookAt(position + engine::Vec3(engine::Random::Range(-1.0f, 1.0f),
                                                           engine::Random::Range(-1.0f, 1.0f),
                                                           engine::Random::Range(-1.0f, 1.0f)));
    return TracerC(engine::Ref<engine::GameObject>(tracer));
}

// A routine outlives its caller's frame, so it holds its own copy of the target.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
engine::Routine AbsManController::RpgC(engine::Ref<AbsItem> target, float time) {
    NpcServices& services = NpcServices::Get();
    engine::GameObject* smoke = services.getEffect ? services.getEffect("FX_Smoke_RPG") : nullptr;
    // The rocket may sit below a "clothing_RPG_01" node or directly under the prop, so both paths
    // are tried.
    engine::Transform* rocket = propGo ? propGo->GetTransform()->Find("clothing_RPG_01/WP_RPG_01B") : nullptr;
    if (!rocket && propGo) rocket = propGo->GetTransform()->Find("WP_RPG_01B");
    if (!smoke || !rocket || !target) {
        // No flight routine will exist to release the smoke on this path, so it is given back
        // here.
        if (smoke && services.releaseEffect) services.releaseEffect(smoke);
        return {};
    }
    smoke->SetActive(true);
    if (rocket->ChildCount() > 0) {
        smoke->GetTransform()->SetParent(rocket->GetChild(0), false);
        smoke->GetTransform()->SetLocalPosition(engine::Vec3(0));
    }
    // Fixed before the flight begins, since RocketC measures the whole path from this one point.
    const engine::Vec3 start = fireTrans ? fireTrans->GetPosition() : rocket->GetPosition();
    return RocketC(engine::Ref<engine::Transform>(rocket), engine::Ref<engine::GameObject>(smoke), target, start, time);
}

// A scripted defeat: the rocket flies for 0.5 seconds, the explosion is shown at 0.5 and onLose is
// called at 0.6. No damage message is sent, and onLose follows even when there is no enemy to fly
// at.
void AbsManController::Rpg(const std::string& P) {
    NpcServices& services = NpcServices::Get();
    DisableAgent();
    if (services.playSound) services.playSound(fireSoundName);
    Play(GetAnimName(Before(P, '/')), true);
    engine::Ref<AbsItem> target(services.getEnemy ? services.getEnemy(group) : nullptr);
    // RpgC returns an empty routine when the smoke, rocket or target is missing, and then nothing
    // is started.
    if (engine::Routine rocket = RpgC(target, 0.5f)) StartRoutine(rocket);
    if (target) {
        const engine::Transform* aim = target->GetTransform();
        // Worked out now, 1 unit in front of the target, and copied into the action, so the
        // explosion needs neither target nor shooter later. It does not follow a target that moves
        // during the flight.
        const engine::Vec3 blast = aim->GetPosition() + aim->GetRotation() * engine::Vec3(0, 0, 1);
        Handler::Instance().HandleDelay(Handler::Action([blast] {
                                            if (auto& play = NpcServices::Get().playEffect)
                                                play("FX_Explosion_01", blast, engine::Vec3(0), nullptr, 1);
                                        }),
                                        0.5f, true);
    }
    Handler::Instance().HandleDelay(Handler::Action([] {
                                        if (auto& lose = NpcServices::Get().onLose) lose("");
                                    }),
                                    0.6f, true);
    if (services.lookAt) services.lookAt(GetTransform()->GetPosition() + engine::Vec3(0, 1.5f, 0));
}

// Another scripted defeat, by a single shot. The flash, sound and tracer need a muzzle and an
// enemy, but onLose is called 0.1 later without either, and no damage is sent.
void AbsManController::KillerPlayer(const std::string& P) {
    NpcServices& services = NpcServices::Get();
    CrossFade(GetAnimName(P), kFade);
    if (services.lookAt) services.lookAt(GetTransform()->GetPosition() + engine::Vec3(0, 1.5f, 0));
    if (services.hidePlayerWeapon) services.hidePlayerWeapon();
    AbsItem* enemy = services.getEnemy ? services.getEnemy(group) : nullptr;
    if (fireTrans && enemy) {
        MuzzleFlash();
        if (services.playSound) services.playSound(fireSoundName);
        if (engine::Routine trail = TrajectoryC(enemy->GetTransform()->GetPosition())) {
            Handler::Instance().StartCoroutineCustom(trail);
        }
    }
    Handler::Instance().HandleDelay(Handler::Action([] {
                                        if (auto& lose = NpcServices::Get().onLose) lose("");
                                    }),
                                    0.1f, true);
}

void AbsManController::SuicideBomb() {
    NpcServices& services = NpcServices::Get();
    if (services.playSound) services.playSound("explode");
    // Copied before Disappear, because the delayed sweep below needs the place after the bomber
    // has been switched off.
    const engine::Vec3 position = GetTransform()->GetPosition();
    if (services.playEffect) services.playEffect("FX_Explosion_01", position, engine::Vec3(0), nullptr, 1);
    engine::Ref<AbsManController> bomber(this);
    Handler::Instance().HandleDelay(Handler::Action([bomber, position] {
                                        // Every collider within 5 units is visited, so an item
                                        // with several colliders on its object gets the messages
                                        // once for each.
                                        for (engine::Collider* collider : engine::Physics::OverlapSphere(position, 5)) {
                                            AbsItem* item = collider->GetGameObject()->GetComponent<AbsItem>();
                                            if (!item) continue;
                                            // The bomber may be gone by then, in which case the
                                            // source is null.
                                            IMessageHandler* source = bomber.TryGet();
                                            const Args damage{engine::Value(999999)};
                                            item->Handle(source, MessageType::OnDamage, &damage);
                                            // Sent after the damage, so the item has already
                                            // handled the hit when it is notified.
                                            item->Handle(source, MessageType::OnNotify, Args{});
                                        }
                                    }),
                                    0.1f, false);
    Disappear();
}

// Removes the person from view without a death: unlike Dead, it sends no OnChildDead and schedules
// no DeathBookkeeping.
void AbsManController::Disappear() {
    SetEnabled(false);
    GetGameObject()->SetActiveRecursively(false);
}

void AbsManController::Dead(ControllerFSMState& state) {
    NpcServices& services = NpcServices::Get();
    // Withdraws the warning that ShowWarning or AttackC may have posted under the same spawn id.
    EventProvider::Instance().Post(NpcWarningEvent(SpawnId(), "", false));
    // Exactly one parameter marks an ordered death. Only that kind can show blood, and then only
    // with the setting on and a head to place it at.
    const bool ordered = state.messageParams.size() == 1;
    if (ordered && GameContext::Instance().setting_blood() && services.playEffect && headTrans) {
        services.playEffect("FX_Bloodshot_01", headTrans->GetPosition(), engine::Vec3(0), nullptr, 1);
    }
    std::string clip = ordered ? Param(state.messageParams) : std::string();
    // The name in sDeadAnim stands for no particular clip, so like an empty name it leads to a
    // random one.
    if (clip.empty() || clip == sDeadAnim) clip = Pick(deadAnims);
    CrossFade(GetAnimName(clip), kFade);
    DisableAgent();
    if (shadowMeshRenderer) shadowMeshRenderer->SetEnabled(false);
    // For a rider the parent can be a car, whose OnMessage answers by entering its own Dead state.
    if (AbsSpawnItem* parent = parentItem.TryGet()) parent->Handle(this, MessageType::OnChildDead, Args{});
    Handler::Instance().HandleDelay(Handler::Action::Owned(this, [this] { DeathBookkeeping(); }), 0.1f, true);
    // Only this component is switched off. The object stays active, unlike after Disappear, so the
    // body remains in the scene with its death clip.
    SetEnabled(false);
}
