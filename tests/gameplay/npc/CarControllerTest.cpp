/*
 * Exercises car controllers through damage, through rules given as text, and on a drive across a
 * navigation mesh. Cars are put together in code rather than from a template, woken by hand and
 * entered in the shared item table, so that messages and rules can find them by id. The tests send
 * a message or set a rule, run frames so that it takes effect, then read hit points, activity or
 * the current state of the car's machine.
 */
#include "data/records/Records.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Collider.h"
#include "gameplay/npc/CarController.h"
#include "gameplay/npc/NpcFixture.h"

namespace {

class Cars : public NpcTest {
protected:
    /// A car on a 40 m square of road, with its own property row and agent.
    CarController& Car(const std::string& id, const std::string& aiTriggers, int hp = 30, bool isPlayer = false) {
        // Stays inactive while its components and data go on. Nothing here switches it on again:
        // the tests find the car active after WakeUp, which must therefore come last.
        engine::GameObject* object = engine::GameObject::Create(id).Get();
        object->SetActive(false);
        object->AddComponent<engine::NavAgent>();
        auto* agent = object->AddComponent<NormalAgent>();
        auto* car = object->AddComponent<CarController>();
        car->normalAgent = engine::Ref<NormalAgent>(agent);
        car->isPlayer = isPlayer;
        car->propertyInfo = std::make_shared<PropertyInfo>();
        // Sets full and current hit points alike, so a car starts undamaged.
        car->propertyInfo->hp = car->propertyInfo->currentHp = hp;
        car->spawnInfo = std::make_shared<SpawnInfo>();
        car->spawnInfo->ID = id;
        car->spawnInfo->ai_triggers = aiTriggers;
        items[id] = engine::Ref<AbsSpawnItem>(car);
        car->awake = true;
        car->WakeUp();
        return *car;
    }

    void Road() {
        std::vector<engine::Vec3> vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
        // The two triangles share the diagonal from (-20, -20) to (20, 20), which is the line the
        // van below drives along.
        std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
        engine::GameObject* object = engine::GameObject::Create("road").Get();
        // The region must not come alive before its mesh is set, because a provider that starts
        // without one gives up its initialization.
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider>()->SetSize({40, 4, 40});
        auto* region = object->AddComponent<NavManagerProvider>();
        region->mNavmeshData = std::make_shared<engine::NavMesh>(engine::BuildNavMeshBlob({vertices, indices, {}}));
        object->SetActive(true);
    }

    static void Damage(AbsItem& item, int attack) {
        const Args damage{engine::Value(attack)};
        item.Handle(nullptr, MessageType::OnDamage, &damage);
    }
};

TEST_F(Cars, DamageDestroysACarButNotThePlayersOwn) {
    CarController& police = Car("police", "");
    CarController& own = Car("own", "", 30, true);
    engine::GameObject* door = engine::GameObject::Create("door").Get();
    door->GetTransform()->SetParent(police.GetTransform(), false);
    auto* part = door->AddComponent<WrapperCarController>();
    part->targetItem = engine::Ref<AbsCarController>(&police);
    runtime.RunFrames(1);
    // A hit on the door is passed on to the car it belongs to: 30 - 20 leaves 10.
    Damage(*part, 20);
    runtime.RunFrames(1);
    EXPECT_EQ(police.propertyInfo->currentHp, 10);
    EXPECT_TRUE(police.GetGameObject()->IsActiveInHierarchy());
    // The second 20 exceeds the 10 left, which takes the car out of the scene.
    Damage(police, 20);
    runtime.RunFrames(2);
    EXPECT_FALSE(police.GetGameObject()->IsActiveInHierarchy()) << "exploded";
    // Far more than its 30 hit points, yet the player's car stays. Its end comes from the
    // OnChildDead message below.
    Damage(own, 999);
    runtime.RunFrames(2);
    EXPECT_TRUE(own.GetGameObject()->IsActiveInHierarchy());
    own.Handle(nullptr, MessageType::OnChildDead, Args{});
    runtime.RunFrames(2);
    EXPECT_FALSE(own.GetGameObject()->IsActiveInHierarchy()) << "its pilot died";
}

TEST_F(Cars, ActionsNameCarStatesOrDrive) {
    const std::vector<std::pair<std::string, CarState>> cases = {
        {"Idle", CarState::Idle}, {"Flyto:b01.3_24", CarState::WalkTo}, {"RunTo:b01.1_1", CarState::RunTo}};
    for (const auto& [action, state] : cases) {
        SCOPED_TRACE(action);
        // The action is part of the id, so each case has its own entry in the item table.
        CarController& car = Car("car_" + action, "0-" + action);
        runtime.RunFrames(3);
        EXPECT_EQ(car.fsmMachine->CurrentEnum(), state);
    }
}

TEST_F(Cars, ACarDrivesToItsPointAndTellsItsRulesOnArrival) {
    Road();
    NpcServices::Get().getPosition = [](const std::string& name) {
        return name == "b01.3_24" ? engine::Vec3(12, 0, 12) : engine::Vec3(0);
    };
    Recorder& watcher = Spawn("watcher", "E_arrived-Idle-False");
    // The first rule starts the drive at second 0. The second waits for the event named E_ plus
    // the point's name, which arrival raises, and forwards it to the watcher.
    CarController& van = Car("van", "0-WalkTo:b01.3_24,E_b01.3_24-SendEvent:watcher*E_arrived");
    van.GetTransform()->SetPosition({-12, 0, -12});
    RunSeconds(2);
    EXPECT_EQ(van.fsmMachine->CurrentEnum(), CarState::WalkTo);
    // The way is about 34 m, so within the 14 seconds the van must average roughly 2.4 m/s to
    // pass.
    RunSeconds(12);
    EXPECT_LT(glm::distance(van.GetTransform()->GetPosition(), engine::Vec3(12, 0, 12)), 1.0f);
    EXPECT_EQ(van.fsmMachine->CurrentEnum(), CarState::Idle);
    EXPECT_EQ(watcher.fired.size(), 1u);
}

}  // namespace
