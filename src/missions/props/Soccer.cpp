/*
 * Runs the football props. A shot or a blast reaches the ball as a message and ends in Kick, which
 * sets its velocity; a contact with a Goal or a SoccerBounds is turned into a call of Score or
 * OutOfBounds on the ball that sent it. The `scored` flag ties these together: once set, kicks and
 * the bounds are ignored until Reset clears it.
 */
#include "missions/props/Soccer.h"

#include "core/handler/Handler.h"
#include "core/messages/SWValue.h"
#include "data/context/GameContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/PellamVantor.h"
#include "framework/events/GameEvents.h"
#include "missions/SpawnManager.h"

namespace {

engine::Vec3 Normalised(engine::Vec3 v) {
    const float length = glm::length(v);
    // A zero vector stays zero, where a division by its length would give NaN.
    return length > 0 ? v / length : engine::Vec3(0);
}

/// The ball that touched a goal or the bounds: the source of the contact message.
Soccer* BallOf(IMessageHandler* source) {
    return dynamic_cast<Soccer*>(source);
}

}  // namespace

void AbsBall::Reflect(engine::TypeBuilder<AbsBall>& type) {
    type.Base<AbsSpawnItem>();
}

void Soccer::Kick(engine::Vec3 from) {
    if (scored) return;
    const engine::Vec3 position = GetTransform()->GetPosition();
    // Points from the place of the hit or the blast through the ball, so the ball flies away from
    // it.
    const engine::Vec3 away = position - from;
    engine::Vec3 direction = away;
    const SpawnManager* spawner = SpawnManager::TryInstance();
    if (SoccerTarget* aim = spawner ? spawner->GetSpawnItem<SoccerTarget>() : nullptr) {
        // Both parts are made unit length first, so the weights alone set the mix and distance
        // plays no role. With weights of 1, away (1, 0, 0) and aim (0, 0, 1) give about (0.71, 0,
        // 0.71) after the scaling below.
        direction =
            Normalised(away) * hitWeight + Normalised(aim->GetTransform()->GetPosition() - position) * targetWeight;
    }
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>())
        body->SetVelocity(Normalised(direction) * kKickSpeed);
}

void Soccer::Score() {
    // The ball may touch the goal several times, but counts once until it is reset.
    if (!scored) {
        scored = true;
        GameContext& context = GameContext::Instance();
        // Raised before the callback and the event, so that whoever hears of the goal can read the
        // new count.
        context.og_goal_count(context.og_goal_count() + 1);
        if (onScore) onScore();
        PellamVantor::Instance().EventPost(SoccerGoalEvent{});
    }
    // Each contact with the goal puts the ball away on its own clock.
    Handler::Instance().HandleDelay(
        Handler::Action::Owned(this, [this] { GetGameObject()->SetActiveRecursively(false); }), kHideDelay, true);
}

void Soccer::OutOfBounds() {
    if (scored) return;
    if (onOutOfBounds) onOutOfBounds();
    PellamVantor::Instance().EventPost(SoccerOutEvent{});
    // The ball stays where it went out until this delay has passed, and only then returns.
    Handler::Instance().HandleDelay(Handler::Action::Owned(this, [this] { Reset(); }), kResetDelay, true);
}

void Soccer::Reset() {
    scored = false;
    // The start is the parent's origin, so moving the parent moves the place the ball returns to.
    GetTransform()->SetLocalPosition(engine::Vec3(0));
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vec3(0));
}

void Soccer::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    // Both messages carry a world point, and Kick treats a blast's centre just like the point of a
    // shot.
    message.Case(MessageType::OnExplodeForce, [this](engine::Vec3 at) { Kick(at); })
        .Case(MessageType::OnHit, [this](engine::Vec3 point, engine::Vec3) { Kick(point); })
        // A ball is never finished by a shot.
        .Case(MessageType::IsLastShot, [](int) { return std::make_shared<SWValue<bool>>(false); });
    AbsBall::OnMessage(source, message, messages);
}

void Soccer::Reflect(engine::TypeBuilder<Soccer>& type) {
    type.Base<AbsBall>().Field("hitWeight", &Soccer::hitWeight).Field("targetWeight", &Soccer::targetWeight);
}

void SoccerMachine::WakeUp() {
    AbsSpawnItem::WakeUp();
    // The ball is looked for among this object's children; waking the machine puts it back at the
    // start and lets it score again.
    if (auto* ball = GetGameObject()->GetComponentInChildren<Soccer>()) ball->Reset();
}

void SoccerMachine::Reflect(engine::TypeBuilder<SoccerMachine>& type) {
    type.Base<AbsSpawnItem>();
}

void SoccerTarget::Reflect(engine::TypeBuilder<SoccerTarget>& type) {
    // Has no behaviour of its own: Kick looks the item up by its type and reads its position.
    type.Base<AbsSpawnItem>();
}

void Goal::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    const auto score = [source] {
        // The ball is the source of the message, not its payload; anything else that touches the
        // goal is ignored.
        if (Soccer* ball = BallOf(source)) ball->Score();
    };
    message.Case(MessageType::OnTriggerEnter, [score](const engine::Ref<engine::Collider>&) { score(); })
        .Case(MessageType::OnCollisionEnter, [score](const engine::Contact&) { score(); });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void Goal::Reflect(engine::TypeBuilder<Goal>& type) {
    type.Base<AbsSpawnItem>();
}

void SoccerBounds::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    const auto out = [source] {
        if (Soccer* ball = BallOf(source)) ball->OutOfBounds();
    };
    // Trigger and solid contacts lead to the same call, so the bounds can be built from either
    // kind of collider.
    message.Case(MessageType::OnTriggerEnter, [out](const engine::Ref<engine::Collider>&) { out(); })
        .Case(MessageType::OnCollisionEnter, [out](const engine::Contact&) { out(); });
    AbsSpawnItem::OnMessage(source, message, messages);
}

void SoccerBounds::Reflect(engine::TypeBuilder<SoccerBounds>& type) {
    type.Base<AbsSpawnItem>();
}
