/*
 * Loads vehicle templates by path from the asset folder and checks the parts that gameplay code
 * looks up in them. The fixture registers the types and loaders, then one test walks a table of
 * vehicles and another opens the traffic source and its pools. Nothing is simulated: no frame
 * runs, so the checks see each template just as it was instantiated.
 */
#include <string>
#include <vector>

#include "app/RegisterAllTypes.h"
#include "core/pools/GameObjectRecycle.h"
#include "core/res/ResManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "gameplay/npc/CarController.h"
#include "gameplay/npc/CarSpawner.h"
#include "gameplay/npc/NpcFixture.h"
#include "gameplay/player/AimPosition.h"

namespace {

/// The shipped vehicle templates, each copied into the scene as the spawner copies it.
class VehicleTemplates : public NpcTest {
protected:
    // Both tests instantiate by path, so the types, the asset root and the loaders have to be in
    // place before either body runs.
    VehicleTemplates() {
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
    }
};

// The colon belongs to the node's name, while the slash makes the seat a child of that node in the
// path given to Find.
const std::string kBody = "V02:Body/";

TEST_F(VehicleTemplates, EveryVehicleHasItsControllerSeatsAndBody) {
    struct Case {
        std::string name;
        std::vector<std::string> seats;
        bool navigates;
        bool player;
    };
    const std::vector<std::string> car = {kBody + "Dummy_v02_1", kBody + "Dummy_v02_2", kBody + "Dummy_v02_3",
                                          kBody + "Dummy_v02_4"};
    const std::vector<std::string> helicopter = {"body/Dummy_helicopter_driveA"};
    std::vector<Case> cases;
    // Traffic cars share the four car seats, drive with an agent and are not the player's.
    for (const char* name :
         {"Vehicles_01", "Vehicles_police_B", "Vehicles_police_B1", "Vehicles_police_Low_Light", "Vehicles_Low01_gold",
          "Vehicles_Low01_gold 1", "Vehicles_Low01_red", "Vehicles_Low01_white", "Vehicles_Low01_white 1",
          "Vehicles_Low01_black", "Vehicles_Compact_3C", "Vehicles_Compact_4A", "Vehicles_Hybrid_1B",
          "Vehicles_PickUp_3C", "Vehicles_Van_2A", "Vehicles_Truck_01", "Vehicles_Truck_02"}) {
        cases.push_back({name, car, true, false});
    }
    cases.push_back({"Vehicles_01Player", car, true, true});
    // Helicopters have one seat and must have no agent; only helicopter_self is the player's.
    cases.push_back({"helicopter_01", helicopter, false, false});
    cases.push_back({"helicopter_self", helicopter, false, true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* vehicle = ResManager::Instantiate("items/vehicles/" + c.name);
        ASSERT_NE(vehicle, nullptr);
        // Spawned asleep, woken by its row.
        EXPECT_FALSE(vehicle->IsActiveSelf());
        auto* controller = vehicle->GetComponent<CarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->isPlayer, c.player);
        // Compares presence both ways, so an agent on a helicopter fails just as a car without one
        // does.
        EXPECT_EQ(controller->normalAgent.TryGet() != nullptr, c.navigates);
        if (c.navigates) EXPECT_EQ(controller->normalAgent->GetGameObject(), vehicle);
        for (const std::string& seat : c.seats) EXPECT_NE(vehicle->GetTransform()->Find(seat), nullptr) << seat;
        // A shot has something to hit, and it is big enough to be a vehicle.
        auto* body = vehicle->GetComponent<engine::BoxCollider>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->GetSize().z, 3.5f);
        EXPECT_GT(body->GetSize().y, 1.2f);
        // The player's vehicles carry the start position, on a seat.
        auto* aim = vehicle->GetComponentInChildren<ForceAimPosition>(true);
        // Passing true includes inactive objects, which matters because the vehicle is still
        // asleep here.
        EXPECT_EQ(aim != nullptr, c.player);
        if (aim) {
            EXPECT_NE(aim->GetGameObject(), vehicle);
            EXPECT_GT(aim->GetTransform()->GetPosition().y, 1.2f);
        }
    }
}

TEST_F(VehicleTemplates, TheTrafficSourceHoldsPoolsOfCars) {
    engine::GameObject* spawner = ResManager::Instantiate("items/vehicles/CarSpawner01");
    ASSERT_NE(spawner, nullptr);
    EXPECT_NE(spawner->GetComponent<CarSpawner>(), nullptr);
    const auto pools = spawner->GetComponentsInChildren<GameObjectRecycle>(true);
    ASSERT_GE(pools.size(), 3u);
    for (GameObjectRecycle* pool : pools) {
        // An assertion, since the next line dereferences the pool's original to look for the first
        // car seat.
        ASSERT_NE(pool->originObj.TryGet(), nullptr);
        EXPECT_NE(pool->originObj->GetTransform()->Find(kBody + "Dummy_v02_1"), nullptr);
    }
}

}  // namespace
