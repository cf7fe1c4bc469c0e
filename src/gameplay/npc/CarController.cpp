/*
 * Runs the state machine of a spawned vehicle, turning AI triggers, navigation events and messages
 * into state changes. WakeUp loads the property row, hooks up the agent and starts the main loop;
 * StateEnter then carries out each state, and nothing is entered after Dead. A walk or run gives
 * the agent a target and remembers the point's name, from which the arrival event is built later.
 * The derived controllers add damage handling, or forward a part's messages to its car.
 */
#include "gameplay/npc/CarController.h"

#include <array>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/base/Text.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/NpcServices.h"

namespace {
// The order must match the values of CarState, because both lookups below convert directly between
// index and enum: "RunTo" stands at index 2 and CarState::RunTo is 2.
constexpr std::array<const char*, 5> kCarStateNames = {"Idle", "WalkTo", "RunTo", "Dead", "SendEvent"};
}  // namespace

const char* CarStateName(CarState state) {
    return kCarStateNames.at(std::size_t(state));
}

std::optional<CarState> ParseCarState(const std::string& text) {
    const auto index = engine::IndexOfName(text, kCarStateNames);
    return index ? std::optional(CarState(*index)) : std::nullopt;
}

void AbsCarController::WakeUp() {
    AbsSpawnController::WakeUp();
    // The agent's listener is added before the machine exists, so OnAgentNavEvent has to test
    // fsmMachine.
    Init(false);
    fsmMachine = std::make_unique<ControllerFSMMachine>(this);
    StartRoutine(MainLoopC(), "MainLoopC");
}

void AbsCarController::Init(bool runInMissionBuilder) {
    if (!inited) {
        // Set before the lookup, so a row that failed to load is not looked up again. Such a car
        // has no propertyInfo, and CarController then ignores damage to it.
        inited = true;
        if (spawnInfo && !spawnInfo->property_id.empty()) {
            std::shared_ptr<PropertyInfo> row;
            try {
                row = GameData::Instance().GetPropertyInfo(spawnInfo->property_id);
            } catch (const std::exception& error) {
                Logger::E(error);
            }
            if (row) {
                // A copy, because damage lowers currentHp and cars with the same property_id must
                // not share hit points.
                propertyInfo = std::make_shared<PropertyInfo>(*row);
                propertyInfo->currentHp = propertyInfo->hp;
            }
        }
    }
    if (runInMissionBuilder || !normalAgent) return;
    normalAgent->agentGroup = GROUP_CAR;
    // WakeUp may run more than once; a second listener would send the arrival event twice.
    if (!listening) {
        normalAgent->OnNavEvent.Add(
            engine::Delegate<void(engine::NavAgent&, engine::NavEvent)>(this, &AbsCarController::OnAgentNavEvent));
        listening = true;
    }
}

void AbsCarController::OnAITrigger(AbsAITrigger& aiTrigger) {
    try {
        const std::string name = aiTrigger.ActionName();
        // An action name that is no car state counts as WalkTo, with the action's parameter as the
        // point to drive to.
        ChangeState(ParseCarState(name).value_or(CarState::WalkTo), {engine::Value(aiTrigger.ActionParameter())});
        aiTrigger.Triggered();
    } catch (...) {
        // Offered again next frame.
    }
}

engine::Routine AbsCarController::StateEnter(ControllerFSMState& state) {
    if (fsmMachine->Last() && fsmMachine->LastEnum() == CarState::Dead) co_return;
    const std::string P = !state.messageParams.empty() && state.messageParams[0].Is<std::string>()
                              ? state.messageParams[0].As<std::string>()
                              : std::string();
    NpcServices& services = NpcServices::Get();
    switch (state.enumValue) {
        case CarState::WalkTo:
        case CarState::RunTo:
            if (NormalAgent* agent = normalAgent.TryGet()) {
                agent->ChangeGroup(GROUP_CAR);
                agent->SetEnabled(true);
                // Kept for OnAgentNavEvent, which runs long after this routine has finished and
                // needs the name for its event.
                lastPositionName = P;
                const engine::Vec3 position = services.getPosition ? services.getPosition(P) : engine::Vec3(0);
                const engine::NavPoint nearest = agent->GetNearestPoint(position);
                agent->targetPosition = nearest.IsValid() ? nearest.point : position;
            }
            break;
        case CarState::SendEvent: SendEventTo(P); break;
        case CarState::Dead:
            if (services.playEffect) {
                services.playEffect("FX_Explosion_01", GetTransform()->GetPosition(), GetTransform()->GetEulerAngles(),
                                    nullptr, 1);
            }
            if (NormalAgent* agent = normalAgent.TryGet()) agent->SetEnabled(false);
            if (spawnInfo && !spawnInfo->tag.empty())
                GameContext::Instance().SetKv<std::string>("TMP_TAG", spawnInfo->tag);
            GetGameObject()->SetActiveRecursively(false);
            co_return;
        case CarState::Idle: break;
    }
    co_yield nullptr;
}

void AbsCarController::OnAgentNavEvent(engine::NavAgent&, engine::NavEvent event) {
    if (event != engine::NavEvent::ReachedGoal || !fsmMachine) return;
    const CarState current = fsmMachine->CurrentEnum();
    // Only a moving car goes idle, so an arrival reported in another state, such as Dead, does not
    // change that state. The event below is sent in either case.
    if (current == CarState::WalkTo || current == CarState::RunTo) ChangeState(CarState::Idle);
    const Args messages{engine::Value(std::string(SpawnInfo::PREFIX_EVENT) + lastPositionName)};
    HandleValue(this, MessageType::OnEventTrigger, &messages);
}

void AbsCarController::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message.Case(MessageType::OnChildDead, [this] {
        // A person's Dead state sends this message to its parentItem, which is how a rider's death
        // destroys the car.
        if (fsmMachine) ResetState(CarState::Dead);
    });
    AbsSpawnController::OnMessage(source, message, messages);
}

void AbsCarController::Reflect(engine::TypeBuilder<AbsCarController>& type) {
    type.Base<AbsSpawnItem>().Field("normalAgent", &AbsCarController::normalAgent);
}

void CarController::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message
        .Case(MessageType::OnDamage,
              [this](int attack) {
                  if (isPlayer || !propertyInfo || !fsmMachine) return;
                  propertyInfo->currentHp -= attack;
                  // With 30 points left, a hit of 30 gives 0 and destroys the car, while a hit of
                  // 29 leaves 1 and it drives on.
                  if (propertyInfo->currentHp < 1) ChangeState(CarState::Dead);
              })
        .Case(MessageType::OnNotify, [this] {
            if (spawnInfo) AITriggers::Notify(*spawnInfo);
        });
    AbsCarController::OnMessage(source, message, messages);
}

void CarController::Reflect(engine::TypeBuilder<CarController>& type) {
    type.Base<AbsCarController>().Field("isPlayer", &CarController::isPlayer);
}

engine::Value WrapperCarController::HandleValue(IMessageHandler* source, MessageType messageType,
                                                const Args* messages) {
    // The part's own state machine is bypassed and the car's answer is returned; without a living
    // car the answer is an empty value.
    if (AbsCarController* target = targetItem.TryGet()) return target->HandleValue(source, messageType, messages);
    return {};
}

void WrapperCarController::OnActivated() {
    if (auto* collider = GetGameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void WrapperCarController::Reflect(engine::TypeBuilder<WrapperCarController>& type) {
    type.Base<AbsCarController>().Field("targetItem", &WrapperCarController::targetItem);
}
