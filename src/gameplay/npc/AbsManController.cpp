/*
 * Runs a spawned person from waking to death: it dresses and arms the body, feeds the state
 * machine and answers shots. WakeUp starts a coroutine that creates the machine, starts the main
 * loop, and after short waits calls Init and then Combine. Due rules arrive in OnAITrigger, which
 * turns their action text into a state, and ChangeState and InterruptState report the new state
 * back as an event that other rules can wait for. Damage, hits and aiming come in through
 * OnMessage, either directly or passed on by a WrapperManController. Once a Dead state is current
 * or queued, both of those methods refuse further changes.
 */
#include "gameplay/npc/AbsManController.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "core/Logger.h"
#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "core/messages/SWValue.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/base/Text.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/NpcServices.h"

namespace {

// The position of a name is the number of its ManState, as both conversions below cast between
// them. A new state needs its name at the matching place. The names are also the vocabulary of the
// rule scripts and of the events sent by Announce, so renaming one cuts off the rows that use it.
constexpr std::array<const char*, 25> kStateNames = {
    "Idle",        "Talk",         "Catch",       "WalkTo",    "RunTo",         "RunSlowTo", "ShockRunTo",
    "SneakTo",     "Kill",         "RotateTo",    "Attack",    "FireOnce",      "Rpg",       "Fire",
    "HideAndFire", "LoadProp",     "DestroyProp", "SendEvent", "PlayAnimation", "PlaySound", "Dead",
    "SuicideBomb", "KillerPlayer", "ShowWarning", "Disappear",
};

// SetRim compares against this name, so rim colours reach only pieces that wear this shader.
constexpr const char* kScanShader = "Fenra/Scan";
/// The body colour of the highlight, a see-through glow.
constexpr engine::Color kHotBody{1, 0.78f, 0.25f, 0.55f};
constexpr const char* kRimColor = "_RimColor";

}  // namespace

const char* ManStateName(ManState state) {
    // at() throws std::out_of_range for a state without a name instead of reading past the table.
    return kStateNames.at(std::size_t(state));
}

std::optional<ManState> ParseManState(const std::string& text) {
    const auto index = engine::IndexOfName(text, kStateNames);
    return index ? std::optional(ManState(*index)) : std::nullopt;
}

// OnMessage picks one of these at random on a hit, and OnCreate prepares each of them, so a clip
// added here gets both.
const std::vector<std::string> AbsManController::hitAnims = {"npc_M_hit_chest_back",    "npc_M_hit_chest_front",
                                                             "npc_M_hit_head_back",     "npc_M_hit_head_front",
                                                             "npc_M_hit_shoulder_left", "npc_M_hit_shoulder_right"};
const std::vector<std::string> AbsManController::deadAnims = {"npc_M_dead_01",    "npc_M_dead_back",
                                                              "npc_M_dead_front", "npc_M_dead_left",
                                                              "npc_M_dead_right", "npc_M_dead_kneel_01"};
const std::vector<std::string> AbsManController::idleAnims = {"npc_M_idle_activity_01", "npc_M_idle_clean_01",
                                                              "npc_M_idle_yawn_01"};
const std::vector<std::string> AbsManController::shockRunAnims = {"npc_M_run_shock_01", "npc_M_run_shock_02"};

void AbsManController::OnCreate() {
    AbsSpawnController::OnCreate();
    // Each person gets an object of its own, since currentHp falls with that person's wounds. The
    // template's values go in first; Init replaces them when the row names a property row that can
    // be found.
    propertyInfo = std::make_shared<PropertyInfo>();
    propertyInfo->hp = propertyInfo->currentHp = hp;
    propertyInfo->attack = attack;
    propertyInfo->rage = rage;
    engine::Animation* animation = GetAnimation();
    if (!animation) return;
    // A hit plays over the running state's clip, on the upper body only.
    for (const std::string& clip : hitAnims) {
        const auto state = animation->GetState(clip);
        if (!state) continue;
        // Without the spine bone the clip still goes to layer 100, but it is not limited to the
        // upper body.
        if (spin1Trans) state->AddMixingTransform(spin1Trans.Get());
        state->SetLayer(100);
    }
}

void AbsManController::WakeUp() {
    AbsSpawnController::WakeUp();
    // The object is made active before the coroutine starts, and WakeUpC lets one step pass before
    // it touches the person.
    GetGameObject()->SetActive(true);
    Handler::Instance().StartCoroutineCustom(WakeUpC());
}

// The order counts: the machine exists before the main loop starts, Init dresses the person, and
// only then is there something for Combine to merge. Until the machine is set, IsDead reports
// false and arrivals of the agent are ignored.
engine::Routine AbsManController::WakeUpC() {
    co_yield nullptr;
    if (engine::Animation* animation = GetAnimation()) {
        // Each person moves at a pace of its own.
        const float speed = engine::Random::Range(0.9f, 1.1f);
        for (const auto& state : animation->GetStates()) state->SetSpeed(speed);
    }
    DisableAgent();
    fsmMachine = std::make_unique<ControllerFSMMachine>(this);
    StartRoutine(MainLoopC(), "MainLoopC");
    // The random waits make people who wake together do their costly steps at different moments:
    // dressing starts 0.1 to 0.3 seconds after the loop, combining 0.2 to 0.6 seconds after it,
    // plus the time of the work itself.
    co_yield engine::WaitSeconds{engine::Random::Range(0.1f, 0.3f)};
    Init(false);
    co_yield engine::WaitSeconds{engine::Random::Range(0.1f, 0.3f)};
    Combine();
    co_yield nullptr;
}

void AbsManController::Init(bool runInMissionBuilder) {
    // Dressing and properties are done once per object, however often it wakes. The part on the
    // agent below has its own flag, so a later call can still make up for it.
    if (!inited) {
        inited = true;
        engine::Transform* transform = GetTransform();
        const engine::Vec3 position = transform->GetPosition();
        // The person stands at the origin while pieces are attached and goes back to its place
        // further down. There is no yield in between, but an early return or an escaping exception
        // would leave it at the origin, which is why failed lookups are caught on the spot.
        transform->SetPosition(engine::Vec3(0));
        if (spawnInfo && !spawnInfo->character_id.empty()) {
            try {
                // A failed lookup leaves characterInfo null: the person then gets neither clothes
                // nor prop, but goes on to its properties.
                characterInfo = GameData::Instance().GetCharacterInfo(spawnInfo->ID, spawnInfo->character_id);
            } catch (const std::exception& error) {
                Logger::D(error);
            }
            if (characterInfo) {
                for (const std::string* part :
                     {&characterInfo->hat, &characterInfo->clothes_in, &characterInfo->clothes_out,
                      &characterInfo->pants_in, &characterInfo->pants_out, &characterInfo->shoes, &characterInfo->hair,
                      &characterInfo->beard, &characterInfo->head, &characterInfo->hand, &characterInfo->accessory,
                      &characterInfo->item}) {
                    LoadDecor(*part);
                }
                LoadProp(spawnInfo->prop);
            }
        }
        if (spawnInfo && !spawnInfo->property_id.empty()) {
            std::shared_ptr<PropertyInfo> row;
            try {
                row = GameData::Instance().GetPropertyInfo(spawnInfo->property_id);
            } catch (const std::exception& error) {
                Logger::E(error);
            }
            if (row) {
                // The values are copied and the row itself is not kept, so damage to this person
                // never changes the row.
                propertyInfo->ID = row->ID;
                propertyInfo->hp = row->hp;
                propertyInfo->attack = row->attack;
                propertyInfo->rage = row->rage;
                propertyInfo->currentHp = row->hp;
            } else {
                // The template's own hit points stand, so the person can still be shot.
                Logger::E("Spawn row " + spawnInfo->ID + ": no property row " + spawnInfo->property_id);
            }
        }
        transform->SetPosition(position);
        // The test runs when the delayed action does, so it sees whether eagle eye has been used
        // by then, not at the time of Init. A target that wakes after its use is thereby
        // highlighted as well.
        Handler::Instance().HandleDelay(
            Handler::Action::Owned(this,
                                   [this] {
                                       const auto& services = NpcServices::Get();
                                       if (spawnInfo && spawnInfo->tag == SpawnInfo::TAG_TARGET &&
                                           services.eagleEyeUsed && services.eagleEyeUsed()) {
                                           Highlight(kScanShader);
                                       }
                                   }),
            1, true);
    }
    // Only a person with an agent, a row and no parent path listens for arrivals, and only once; a
    // second listener would handle each arrival twice.
    if (runInMissionBuilder || !normalAgent || !parentPath.empty() || !spawnInfo || listeningToAgent) return;
    const std::string& triggers = spawnInfo->ai_triggers;
    // A plain search through all the rules: "RunTo" also matches "ShockRunTo", while "RunSlowTo"
    // matches none of the three. OnAgentNavEvent acts on RunTo, WalkTo and SneakTo only.
    if (triggers.find("RunTo") == std::string::npos && triggers.find("Walk") == std::string::npos &&
        triggers.find("SneakTo") == std::string::npos) {
        return;
    }
    try {
        normalAgent->OnNavEvent.Add(
            engine::Delegate<void(engine::NavAgent&, engine::NavEvent)>(this, &AbsManController::OnAgentNavEvent));
        // Set after the listener is in place, so a failed attempt can be repeated by a later Init.
        listeningToAgent = true;
    } catch (...) {
    }
}

// A piece that cannot be loaded is logged and left out; the remaining ones are still put on.
void AbsManController::LoadDecor(const std::string& path) {
    if (path.empty()) return;
    try {
        engine::GameObject* piece = ResManager::Instantiate("Character/" + path);
        piece->GetTransform()->SetParent(GetTransform(), false);
        BindToSkeleton(*piece);
    } catch (const std::exception& error) {
        Logger::D(error);
    }
}

void AbsManController::BindToSkeleton(engine::GameObject& piece) {
    // A piece comes skinned to a copy of the skeleton; its joints are matched by name to the person's own
    // bones, so it moves with the person's clips, and its copy is put away.
    std::unordered_map<std::string, engine::Transform*> skeleton;
    // The person's own skeleton is the first "Bip001" under it; dressed pieces come after, with their copies.
    engine::Transform* own = GetTransform()->Find("Bip001");
    std::vector<engine::Transform*> open;
    // Without that bone the map stays empty: no joint is rebound and no copy is hidden, so the
    // piece keeps its own skeleton.
    if (own) open.push_back(own);
    while (!open.empty()) {
        engine::Transform* at = open.back();
        open.pop_back();
        // emplace keeps the first bone met under a name and ignores later ones with the same name.
        skeleton.emplace(at->GetGameObject()->GetName(), at);
        for (int i = 0; i < at->ChildCount(); ++i) open.push_back(at->GetChild(i));
    }
    std::vector<engine::GameObject*> copies;
    for (engine::SkinnedMeshRenderer* skin : piece.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        for (engine::Ref<engine::Transform>& bone : skin->bones) {
            engine::Transform* joint = bone.TryGet();
            if (!joint) continue;
            const auto found = skeleton.find(joint->GetGameObject()->GetName());
            // A joint the person lacks stays bound to the piece's own bone.
            if (found == skeleton.end()) continue;
            bone = engine::Ref<engine::Transform>(found->second);
        }
    }
    for (int i = 0; i < piece.GetTransform()->ChildCount(); ++i) {
        engine::GameObject* child = piece.GetTransform()->GetChild(i)->GetGameObject();
        // Both tests must hold, so only direct children named like the skeleton's root are put
        // away; the meshes beside them stay visible.
        if (skeleton.contains(child->GetName()) && child->GetName().starts_with("Bip001")) copies.push_back(child);
    }
    for (engine::GameObject* copy : copies) copy->SetActive(false);
}

void AbsManController::LoadProp(const std::string& path) {
    // The old prop goes before the path is looked at, so an empty path, a skipped cigarette or a
    // failed load leaves the person with empty hands.
    DestroyProp();
    if (path.empty()) return;
    if (!SysInfoManager::IsSysLevelHighOrMid() && path.find("cigarette") != std::string::npos) return;
    try {
        // Rows may name a prop with or without the prefix: "pistol" and "clothing_pistol" both
        // load "Character/clothing_pistol".
        const std::string name = path.find("clothing_") == std::string::npos ? "clothing_" + path : path;
        const std::string resource = "Character/" + name;
        engine::GameObject* prop = ResManager::Instantiate(resource);
        propGo = engine::Ref<engine::GameObject>(prop);
        // The place follows from the path alone: "head" or "hat" anywhere in it puts the prop on
        // the head, anything else in the right hand. If that bone is not set, the prop hangs on
        // the person itself.
        const bool onHead = resource.find("head") != std::string::npos || resource.find("hat") != std::string::npos;
        engine::Transform* holder = onHead ? headTrans.TryGet() : rightHandTrans.TryGet();
        engine::Transform* transform = prop->GetTransform();
        transform->SetParent(holder ? holder : GetTransform(), false);
        transform->SetLocalPosition(engine::Vec3(0));
        transform->SetLocalEulerAngles(engine::Vec3(0));
        prop->SetLayerRecursively(engine::Layers::FromName("Item2"));
        // The shot leaves from the first child of the prop's first child. The reference is cleared
        // first, so a prop built without one does not keep the point of the prop just destroyed.
        fireTrans = nullptr;
        if (transform->ChildCount() > 0 && transform->GetChild(0)->ChildCount() > 0) {
            fireTrans = engine::Ref<engine::Transform>(transform->GetChild(0)->GetChild(0));
        }
        const std::string& propName = prop->GetName();
        fireEffectName = "gunfire_01";
        // The sound is chosen by a word in the object's name. Every other prop gets the assault
        // sound, so a new kind of weapon needs a branch here to sound different.
        if (propName.find("pistol") != std::string::npos) {
            fireSoundName = "pistol_shoot_npc";
        } else if (propName.find("roduza") != std::string::npos) {
            fireSoundName = "roduza_shoot_npc";
        } else {
            fireSoundName = "assault_fire_npc";
        }
    } catch (const std::exception& error) {
        Logger::D(error);
    }
}

void AbsManController::DestroyProp() {
    if (engine::GameObject* prop = propGo.TryGet()) engine::SceneRuntime::Get().Destroy(prop);
    propGo = nullptr;
}

void AbsManController::Combine() {
    if (CombineSkinnedMesh* combiner = combineSkinnedMesh.TryGet()) combiner->Combine();
}

// The queue counts as well as the current state. Otherwise a person whose death is waiting for the
// machine's next change could still be sent elsewhere.
bool AbsManController::IsDead() const {
    if (!fsmMachine) return false;
    if (fsmMachine->CurrentEnum() == ManState::Dead && fsmMachine->Current()) return true;
    for (const auto& state : fsmMachine->waitForChangeStates) {
        if (state->enumValue == ManState::Dead) return true;
    }
    return false;
}

std::string AbsManController::GetAnimName(const std::string& playAnimName) {
    std::string name = playAnimName;
    // Two characters go per match, which fits only a prefix of that length; a longer one would
    // leave its tail in the name.
    for (std::size_t at; (at = name.find(SpawnInfo::PREFIX_ANIMATION)) != std::string::npos;) name.erase(at, 2);
    // The prefix is added only when it occurs nowhere in the name, so rows may write clips either
    // way.
    if (name.find(SpawnInfo::PREFIX_NPC) == std::string::npos) name = SpawnInfo::PREFIX_NPC + name;
    return name;
}

void AbsManController::Announce(ManState state) {
    // Counted before the event goes out, because a rule that hears it may change the state again
    // at once. OnAgentNavEvent compares this number to notice such changes.
    ++stateChanges;
    // The event is the prefix plus the state's name, so entering Dead can set off a rule written
    // for "E_Dead".
    const Args messages{engine::Value(std::string(SpawnInfo::PREFIX_EVENT) + ManStateName(state))};
    Handle(this, MessageType::OnEventTrigger, &messages);
}

void AbsManController::ChangeState(ManState fsmEnum, Args messageParams) {
    if (IsDead()) return;
    // The base makes the change first; if it throws, nothing is announced. The first change to
    // Dead passes the test above, later ones do not.
    AbsSpawnController::ChangeState(fsmEnum, std::move(messageParams));
    Announce(fsmEnum);
}

void AbsManController::InterruptState(ManState fsmEnum, Args messageParams) {
    if (IsDead()) return;
    AbsSpawnController::InterruptState(fsmEnum, std::move(messageParams));
    Announce(fsmEnum);
}

void AbsManController::OnAITrigger(AbsAITrigger& aiTrigger) {
    try {
        const std::string name = aiTrigger.ActionName();
        const std::size_t colon = aiTrigger.aiAction.find(SpawnInfo::SPLIT_TARGET);
        // "RunTo:door" gives the state RunTo with "door"; an action without a separator, such as
        // "Idle", is passed as its own parameter.
        const std::string parameter = colon == std::string::npos ? name : aiTrigger.aiAction.substr(colon + 1);
        // Animations are tested before state names, since a clip is no state and would otherwise
        // end up as a walk.
        if (name.find(SpawnInfo::PREFIX_ANIMATION) != std::string::npos) {
            ResetState(ManState::PlayAnimation, {engine::Value(name)});
            aiTrigger.Triggered();
            return;
        }
        std::optional<ManState> state = ParseManState(name);
        if (!state) {
            Logger::E("Spawn row " + SpawnId() + ": no person state " + name + ", walking instead");
            state = ManState::WalkTo;
        }
        // The parameter is kept even when the name was unknown, so "Foo:door" becomes a walk to
        // "door".
        ResetState(*state, {engine::Value(parameter)});
        // Spent only after the state change went through; if this came first, a failed attempt
        // would use up a once rule.
        aiTrigger.Triggered();
    } catch (...) {
        // Too early (no machine yet) or failed: the rule stays due and is offered again next frame.
    }
}

// Reaching the goal does not end the movement at once: the person turns idle only if, after a
// short delay, it has hardly moved and has no newer state.
void AbsManController::OnAgentNavEvent(engine::NavAgent&, engine::NavEvent event) {
    if (event != engine::NavEvent::ReachedGoal || !fsmMachine) return;
    const ManState current = fsmMachine->CurrentEnum();
    if (current != ManState::RunTo && current != ManState::WalkTo && current != ManState::SneakTo) return;
    tmpPos = GetTransform()->GetPosition();
    // The copy is compared with the member later: if it was 7 here and another order has made it
    // 8, the delayed action does nothing.
    const int changes = stateChanges;
    Handler::Instance().HandleDelay(Handler::Action::Owned(this,
                                                           [this, changes] {
                                                               // A person sent somewhere else meanwhile walks on.
                                                               if (changes != stateChanges) return;
                                                               const engine::Vec3 now = GetTransform()->GetPosition();
                                                               // Having moved 0.1 units or more means that the
                                                               // person is still under way, so the state is left
                                                               // alone.
                                                               if (glm::distance(now, tmpPos) >= 0.1f) return;
                                                               // The agent is switched off before the change, so it
                                                               // cannot go on steering an idle person.
                                                               DisableAgent();
                                                               ChangeState(ManState::Idle);
                                                           }),
                                    0.2f, true);
}

// Switches every body part that has a wrapper and a rigid body. Active parts fall under gravity;
// inactive ones are kinematic and follow the animation. The two vectors are not used here.
void AbsManController::ActiveRagdoll(bool active, engine::Vec3, engine::Vec3) {
    for (WrapperManController* wrapper : GetGameObject()->GetComponentsInChildren<WrapperManController>(true)) {
        if (auto* body = wrapper->GetGameObject()->GetComponent<engine::Rigidbody>()) {
            body->SetUseGravity(active);
            body->SetKinematic(!active);
        }
    }
}

void AbsManController::Highlight(const std::string& shader) {
    // The shader has to come first, as SetRim skips pieces that do not wear the scan shader.
    SetShader(shader);
    SetRim({1, 0, 0, 1});
}

void AbsManController::SetShader(const std::string& shader) {
    // Until a combiner merges them, each dressed piece is a skinned mesh of its own: every one takes the look.
    for (engine::SkinnedMeshRenderer* skin : GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        if (auto material = skin->GetMaterial()) material->SetShader(shader);
    }
}

void AbsManController::SetRim(engine::Vec4 colour) {
    for (engine::SkinnedMeshRenderer* skin : GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        auto material = skin->GetMaterial();
        // Aim messages call this for people without a highlight too; the test on the shader leaves
        // their look unchanged.
        if (!material || !material->GetShader() || material->GetShader()->Name() != kScanShader) continue;
        // The piece's own tint would stand in for the body's heat: the highlight brings its own.
        material->SetColor("_Color", kHotBody);
        material->SetColor(kRimColor, engine::Color{colour.r, colour.g, colour.b, colour.a});
    }
}

void AbsManController::DisableAgent() {
    if (NormalAgent* agent = normalAgent.TryGet()) agent->SetEnabled(false);
}

void AbsManController::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    // A disabled person skips its own cases, so it takes no damage here and gives no answer about
    // a last shot; the base class still gets the message below.
    if (IsEnabled()) {
        message
            .Case(MessageType::IsLastShot,
                  // Answered in the box the guns ask for: a plain bool reads to them as no answer.
                  [this](int attack) { return std::make_shared<SWValue<bool>>(attack >= propertyInfo->currentHp); })
            .Case(MessageType::OnDamage,
                  [this](int attack) {
                      propertyInfo->currentHp -= attack;
                      // With 30 points left, an attack of 30 leaves 0 and kills. IsLastShot says
                      // true for the same 30, so the two comparisons must change together.
                      if (propertyInfo->currentHp < 1) {
                          ResetState(ManState::Dead);
                          // Taking the scan shader off ends the highlight, and later aim messages
                          // no longer colour the body.
                          SetShader("Mobile/Diffuse");
                      }
                  })
            .Case(MessageType::OnExplode,
                  [] { GameContext::Instance().st_explode_killed(GameContext::Instance().st_explode_killed() + 1); })
            .Case(MessageType::OnHit,
                  [this](engine::Vec3 point, engine::Vec3) {
                      // Blood, sound and clip are only decoration: a failure in one skips the rest
                      // but must not keep the message from the base class.
                      try {
                          const auto& services = NpcServices::Get();
                          if (GameContext::Instance().setting_blood() && services.playEffect) {
                              services.playEffect("FX_Bloodshot_01", point, engine::Vec3(0), nullptr, 1);
                          }
                          if (services.playSound) services.playSound("hit_man");
                          Play(hitAnims[std::size_t(engine::Random::Range(0, int(hitAnims.size())))], false);
                      } catch (...) {
                      }
                  })
            .Case(MessageType::OnNotify,
                  [this] {
                      if (spawnInfo) AITriggers::Notify(*spawnInfo);
                  })
            .Case(MessageType::OnAim, [this] { SetRim({0, 1, 0, 1}); })
            .Case(MessageType::OnUnaim, [this] { SetRim({1, 0, 0, 1}); });
    }
    AbsSpawnController::OnMessage(source, message, messages);
}

// Tag and id are written before the counts, so whoever reacts to a changed count already finds out
// who died. A person without a tag leaves the earlier "TMP_TAG" in place.
void AbsManController::DeathBookkeeping() {
    GameContext& context = GameContext::Instance();
    const std::string tag = spawnInfo ? spawnInfo->tag : std::string();
    if (!tag.empty()) context.SetKv<std::string>("TMP_TAG", tag);
    context.killed_id(SpawnId());
    context.og_kill_count(context.og_kill_count() + 1);
    if (tag == SpawnInfo::TAG_TARGET) context.og_kill_target_count(context.og_kill_target_count() + 1);
    // Only the part before the first point names the group: members of "3.1" and "3.2" both count
    // under "group_3_killed". Without a point the whole id is used.
    const std::string group = spawnInfo ? spawnInfo->group_id.substr(0, spawnInfo->group_id.find('.')) : "";
    const std::string key = "group_" + group + "_killed";
    context.SetKv<int>(key, context.GetKv<int>(key, 0) + 1);
    context.st_enemy_killed_total(context.st_enemy_killed_total() + 1);
}

void AbsManController::Reflect(engine::TypeBuilder<AbsManController>& type) {
    // The hp, attack and rage registered here are the template's values; OnCreate copies them, so
    // changing them afterwards does not affect a person already created.
    type.Base<AbsSpawnItem>()
        .Field("headTrans", &AbsManController::headTrans)
        .Field("leftHandTrans", &AbsManController::leftHandTrans)
        .Field("rightHandTrans", &AbsManController::rightHandTrans)
        .Field("spin1Trans", &AbsManController::spin1Trans)
        .Field("normalAgent", &AbsManController::normalAgent)
        .Field("shadowMeshRenderer", &AbsManController::shadowMeshRenderer)
        .Field("combineSkinnedMesh", &AbsManController::combineSkinnedMesh)
        .Field("hp", &AbsManController::hp)
        .Field("attack", &AbsManController::attack)
        .Field("rage", &AbsManController::rage);
}

void NormalManController::Reflect(engine::TypeBuilder<NormalManController>& type) {
    type.Base<AbsManController>();
}

engine::Value WrapperManController::HandleValue(IMessageHandler* source, MessageType messageType,
                                                const Args* messages) {
    // The wrapper hands the whole message to the person and returns the person's answer, so a hit
    // on a body part costs the person's hit points and not the wrapper's. Without a target the
    // answer is an empty value.
    if (AbsManController* target = targetItem.TryGet()) return target->HandleValue(source, messageType, messages);
    return {};
}

void WrapperManController::OnActivated() {
    // Every activation turns the collider on again, whatever state it was left in; an object
    // without one is skipped.
    if (auto* collider = GetGameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void WrapperManController::Reflect(engine::TypeBuilder<WrapperManController>& type) {
    type.Base<AbsManController>().Field("targetItem", &WrapperManController::targetItem);
}
