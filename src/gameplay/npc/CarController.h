#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gameplay/npc/AbsSpawnController.h"
#include "gameplay/npc/NavRegions.h"

class PropertyInfo;

/// The states of a spawned vehicle.
enum class CarState { Idle = 0, WalkTo = 1, RunTo = 2, Dead = 3, SendEvent = 4 };

template <>
struct EnumValues<CarState> {
    static constexpr CarState values[] = {CarState::Idle, CarState::WalkTo, CarState::RunTo, CarState::Dead,
                                          CarState::SendEvent};
};

const char* CarStateName(CarState state);
std::optional<CarState> ParseCarState(const std::string& text);

/// A vehicle a mission spawns: police cars, vans, the player's own car, helicopters. It drives to named map
/// points on the navigation mesh (group 2), tells its own rules "E_" + the point's name on arrival, passes
/// events on, and explodes when destroyed, by damage or when a person riding it dies.
class AbsCarController : public AbsSpawnController<CarState> {
public:
    engine::Ref<NormalAgent> normalAgent;
    bool inited = false;
    std::string lastPositionName;
    /// The car's own copy of its property row; none for a car that ignores damage.
    std::shared_ptr<PropertyInfo> propertyInfo;

    void WakeUp() override;
    void OnAITrigger(AbsAITrigger& aiTrigger) override;
    engine::Routine StateEnter(ControllerFSMState& state) override;
    void Init(bool runInMissionBuilder);
    void OnAgentNavEvent(engine::NavAgent& agent, engine::NavEvent event);

    static void Reflect(engine::TypeBuilder<AbsCarController>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;

private:
    bool listening = false;
};

class CarController : public AbsCarController {
public:
    /// The player's own vehicle, which takes no damage.
    bool isPlayer = false;

    static void Reflect(engine::TypeBuilder<CarController>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// A part of a vehicle with a collider of its own: every message it receives reaches its car.
class WrapperCarController : public AbsCarController {
public:
    engine::Ref<AbsCarController> targetItem;

    engine::Value HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) override;
    void OnActivated() override;
    void OnFrame() override {}

    static void Reflect(engine::TypeBuilder<WrapperCarController>& type);
};
