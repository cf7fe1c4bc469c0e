/*
 * Answers the messages that reach a mission's props: shots, damage, contacts and deaths. An item's
 * OnMessage adds its own cases to the switch and then hands the same switch to a base class; the
 * cases react through the MissionProps helpers with sounds, effects and counters. WrapperItem
 * differs, as it forwards the message without building cases of its own. The drum has the longest
 * path: damage leads to Explode, and a moment later Blast sends messages to the items around it,
 * which may be drums themselves.
 */
#include "missions/props/MissionProps.h"

#include "core/handler/Handler.h"
#include "core/messages/SWValue.h"
#include "data/context/GameContext.h"
#include "data/records/SpawnInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Tweener.h"
#include "framework/PellamVantor.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"

#include <vector>

namespace {

constexpr const char* kHole = "hole";
constexpr const char* kHitGround = "hit_ground";
constexpr const char* kExplosion = "FX_Explosion_01";
// Also the length of the hit effect that an Item plays, not of holes alone.
constexpr float kHoleSeconds = 2;
constexpr float kExplosionSeconds = 1;
/// The range targets lie flat, then stand.
const engine::Vec3 kLying(90, 0, 0);
const engine::Vec3 kStanding(0, 0, 0);

}  // namespace

engine::Vec3 MissionProps::HitRotation(engine::Vec3 normal) {
    // PlayEffect takes Euler angles, so the turn is converted here. A normal equal to the forward
    // axis gives no turn.
    return engine::ToEuler(engine::FromToRotation(engine::kForward, normal));
}

void MissionProps::CountGroupKill(const SpawnInfo* row) {
    // A group_id of "3.12" gives group "3" and so the key "group_3_killed". Without a dot, find
    // returns npos and substr keeps the whole id. A null row gives an empty group, and the kill is
    // counted under "group__killed".
    const std::string group = row ? row->group_id.substr(0, row->group_id.find('.')) : "";
    GameContext& context = GameContext::Instance();
    const std::string key = "group_" + group + "_killed";
    context.SetKv<int>(key, context.GetKv<int>(key) + 1);
}

void MissionProps::PlaySound(const std::string& name) {
    PlayerServices::Get().PlaySound(name, false);
}

void MissionProps::PlayEffect(const std::string& name, engine::Vec3 position, engine::Vec3 euler,
                              engine::Transform* parent, float seconds) {
    // The effect player is a hook that may be unset; the effect is then dropped and the caller is
    // not told.
    if (const auto& play = PlayerServices::Get().playEffect) play(name, position, euler, parent, seconds);
}

void TargetItem::Swing(engine::Vec3 from, engine::Vec3 to, float seconds) {
    engine::TweenRotation* tween = tweenRotation.TryGet();
    // A target without a tween does not move, but its hits are still counted by the callers.
    if (!tween) return;
    tween->from = from;
    tween->to = to;
    tween->duration = seconds;
    // Rewinding after both ends are set makes the swing start at the new `from`, even if an
    // earlier swing was cut short or had already finished.
    tween->ResetToBeginning();
    tween->SetEnabled(true);
}

void TargetItem::Scatter() {
    engine::Transform* transform = GetTransform();
    // The offset is added to wherever the item stands now, along the world's x axis only, so each
    // further call shifts it again.
    transform->SetPosition(transform->GetPosition() + engine::Vec3(engine::Random::Range(-1.0f, 1.0f), 0, 0));
}

void TargetItem::WakeUp() {
    AbsSpawnItem::WakeUp();
    Scatter();
    Swing(kLying, kStanding, 2);
}

void TargetItem::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message
        .Case(MessageType::OnHit,
              [this](engine::Vec3 point, engine::Vec3 normal) {
                  // A board that has fallen swallows later hits: no second swing, no hole and no
                  // count.
                  if (done) return;
                  done = true;
                  Swing(kStanding, kLying, 0.5f);
                  // The tween's own transform is the part that moves, so it becomes the hole's
                  // parent. Without a tween the hole gets no parent.
                  engine::TweenRotation* tween = tweenRotation.TryGet();
                  // The hole falls with the board.
                  MissionProps::PlayEffect(kHole, point, MissionProps::HitRotation(normal),
                                           tween ? tween->GetTransform() : nullptr, kHoleSeconds);
                  // A kill goes into two counters: the one of the row's group, and the mission's
                  // total just below.
                  MissionProps::CountGroupKill(spawnInfo.get());
                  GameContext& context = GameContext::Instance();
                  context.og_kill_count(context.og_kill_count() + 1);
              })
        // Every shot that reaches a board fells it.
        .Case(MessageType::IsLastShot, [](int) { return std::make_shared<SWValue<bool>>(true); });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void TargetItem::Reflect(engine::TypeBuilder<TargetItem>& type) {
    type.Base<AbsSpawnItem>().Field("tweenRotation", &TargetItem::tweenRotation);
}

void TargetItemWithHead::WakeUp() {
    // Its own quicker swing stands in for the plain board's.
    AbsSpawnItem::WakeUp();  // NOLINT(bugprone-parent-virtual-call)
    // TargetItem::WakeUp is bypassed, so its scatter has to be repeated here. Calling that method
    // instead would start the 2 s swing first and, with this line kept, scatter the item twice.
    Scatter();
    Swing(kLying, kStanding, 0.5f);
}

void TargetItemWithHead::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    // Unlike the plain board, this one does not look at `done`. Each hit restarts the fall from
    // the standing angle and adds one to both counters, so three hits count as three kills.
    message.Case(MessageType::OnHit, [this](engine::Vec3, engine::Vec3) {
        Swing(kStanding, kLying, 0.5f);
        MissionProps::CountGroupKill(spawnInfo.get());
        GameContext& context = GameContext::Instance();
        context.og_kill_count(context.og_kill_count() + 1);
    });
    // Not the board's own answer to the gun: it passes straight to the spawned item's.
    AbsSpawnItem::OnMessage(source, message, messages);  // NOLINT(bugprone-parent-virtual-call)
}

void TargetItemWithHead::Reflect(engine::TypeBuilder<TargetItemWithHead>& type) {
    type.Base<TargetItem>();
}

void RoadBlockItem::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message.Case(MessageType::OnHit, [](engine::Vec3 point, engine::Vec3 normal) {
        MissionProps::PlaySound(kHitGround);
        // A block does not swing, so the hole needs no parent to follow.
        MissionProps::PlayEffect(kHole, point, MissionProps::HitRotation(normal), nullptr, kHoleSeconds);
    });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void RoadBlockItem::Reflect(engine::TypeBuilder<RoadBlockItem>& type) {
    type.Base<AbsSpawnItem>();
}

void Item::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message
        .Case(MessageType::OnHit,
              [this](engine::Vec3 point, engine::Vec3 normal) {
                  // Sound and effect names come from the item's own fields, so two items can
                  // answer a shot differently without new code.
                  MissionProps::PlaySound(hitSound);
                  // The normal's components stand for the angles here, as the effects were made for.
                  MissionProps::PlayEffect(hitEffect, point, normal, nullptr, kHoleSeconds);
              })
        .Case(MessageType::OnChildDead, [this] {
            engine::Transform* transform = GetTransform();
            MissionProps::PlayEffect(kExplosion, transform->GetPosition(), transform->GetEulerAngles(), nullptr,
                                     kExplosionSeconds);
            // The explosion was given no parent, so hiding the item with its children does not
            // hide the effect as well.
            GetGameObject()->SetActiveRecursively(false);
        });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void Item::Reflect(engine::TypeBuilder<Item>& type) {
    type.Base<AbsSpawnItem>().Field("hitSound", &Item::hitSound).Field("hitEffect", &Item::hitEffect);
}

void ExplodeItem::WakeUp() {
    AbsSpawnItem::WakeUp();
    // Clears the mark of an earlier explosion, so that a drum woken again can go off again.
    exploded = false;
}

void ExplodeItem::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    // The amount of damage is ignored: 1 point sets the drum off just as a full blast does.
    message.Case(MessageType::OnDamage, [this](int) { Explode(); });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void ExplodeItem::Explode() {
    // Ends chains between drums. When two stand within 5 m, the first one's blast sets off the
    // second, whose blast may reach back; without this mark they could keep setting each other
    // off.
    if (exploded) return;
    exploded = true;
    // Taken now and copied into the delayed action, so the blast happens where the drum stood when
    // it was set off.
    const engine::Vec3 centre = GetTransform()->GetPosition();
    MissionProps::PlaySound("explode");
    MissionProps::PlayEffect(kExplosion, centre, engine::Vec3(0), nullptr, kExplosionSeconds);
    // Posted before the blast is even scheduled, so the neighbours have not yet been hurt by it
    // when this goes out.
    PellamVantor::Instance().EventPost(ExplodeItemEvent{});
    // The blast follows in game time and holds the drum weakly: leaving the mission leaves nothing to run.
    Handler::Instance().HandleDelay(Handler::Action::Owned(this, [this, centre] { Blast(centre); }), kBlastDelay,
                                    false);
    // The drum is hidden rather than destroyed: the delayed blast holds it weakly and still needs
    // it as the source of its messages.
    GetGameObject()->SetActiveRecursively(false);
}

void ExplodeItem::Blast(engine::Vec3 centre) {
    // The argument lists are named locals because the loop below passes their addresses; they must
    // outlive it.
    const Args damage{kBlastDamage};
    const Args none;
    const Args force{centre};
    // The search is by collider, not by item. An item with two colliders on its own object inside
    // the sphere gets the whole set twice, so receivers must bear repeats.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, kBlastRadius)) {
        // One set of messages a collider, to the item on the collider's own object.
        engine::Ref<AbsItem> item(collider->GetGameObject()->GetComponent<AbsItem>());
        // Damage comes first and the force last. The force message carries the centre of the
        // blast, from which a receiver such as Soccer works out the way it is thrown.
        for (const auto& [type, args] :
             {std::pair{MessageType::OnDamage, &damage}, std::pair{MessageType::OnNotify, &none},
              std::pair{MessageType::OnExplode, &none}, std::pair{MessageType::OnExplodeForce, &force}}) {
            // The reference is looked up anew before each message, since the answer to one of them
            // may destroy the item. A collider without an item is passed over here too.
            if (AbsItem* live = item.TryGet()) live->Handle(this, type, args);
        }
    }
}

void ExplodeItem::Reflect(engine::TypeBuilder<ExplodeItem>& type) {
    type.Base<AbsSpawnItem>();
}

void EventTriggerItem::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    // The roles turn round: the source of the contact message becomes the receiver, and this
    // trigger the sender. A source that is not an AbsItem is ignored.
    const auto tell = [this, source] {
        if (auto* entering = dynamic_cast<AbsItem*>(source)) {
            entering->Handle(this, MessageType::OnEventTrigger, Args{eventTrigger});
        }
    };
    // Both kinds of contact are answered, so the volume works with a trigger collider as well as
    // with a solid one. What the contact carries is not used.
    message.Case(MessageType::OnTriggerEnter, [tell](const engine::Ref<engine::Collider>&) { tell(); })
        .Case(MessageType::OnCollisionEnter, [tell](const engine::Contact&) { tell(); });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void EventTriggerItem::Reflect(engine::TypeBuilder<EventTriggerItem>& type) {
    type.Base<AbsSpawnItem>().Field("eventTrigger", &EventTriggerItem::eventTrigger, SpawnInfo::MoreAttribute{});
}

void PositionItem::Reflect(engine::TypeBuilder<PositionItem>& type) {
    type.Base<AbsSpawnItem>().Field("positionGroup", &PositionItem::positionGroup, SpawnInfo::MoreAttribute{});
}

void RandomTarget::Reflect(engine::TypeBuilder<RandomTarget>& type) {
    type.Base<AbsSpawnItem>();
}

engine::Value WrapperItem::HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) {
    // With no live target the answer is an empty Value. The target must not lead back to this
    // wrapper, or the forwarding would never end.
    AbsItem* target = targetItem.TryGet();
    return target ? target->HandleValue(source, messageType, messages) : engine::Value();
}

void WrapperItem::Reflect(engine::TypeBuilder<WrapperItem>& type) {
    type.Base<AbsSpawnItem>().Field("targetItem", &WrapperItem::targetItem);
}

void KeepRotationItem::OnPhysicsStep() {
    // The row's clocks run once more here, by the fixed step, so that its rules keep one pace at any frame rate.
    if (spawnInfo && aiTriggers.IsParsed()) {
        AITriggers::Update(*spawnInfo, engine::Time::PhysicsStep());
        // At most one rule is carried out in a step; others that are due wait for a later call.
        if (AbsAITrigger* trigger = aiTriggers.NextAITrigger(*spawnInfo)) OnAITrigger(*trigger);
    }
    engine::Transform* transform = GetTransform();
    // Done after the rule, so that a roll it gave the item at once is dropped in the same step.
    // Angles of (10, 90, 25) become (10, 90, 0): pitch and heading stay.
    const engine::Vec3 euler = transform->GetEulerAngles();
    transform->SetEulerAngles(engine::Vec3(euler.x, euler.y, 0));
}

void KeepRotationItem::Reflect(engine::TypeBuilder<KeepRotationItem>& type) {
    type.Base<AbsSpawnItem>();
}
