#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/CarController.h"
#include "gameplay/npc/DistrictFixture.h"
#include "gameplay/npc/NavRegions.h"

namespace {

/// The first mission's block with people and a car moving through it, drawn from the player's rooftop.
using DistrictPicture = DistrictTest;

TEST_F(DistrictPicture, PeopleWalkAndRunAndACarDrivesOnTheBlocksOwnMesh) {
    SceneMapDistrict& district = District("b03");
    const engine::Vec3 roof = district.GetPosition("b03.roof_lookout");
    const engine::Vec3 market = district.GetPosition("b03.market_1");
    ASSERT_NE(NavDispatcher::Instance().GetNavManagerProvider(market), nullptr);

    AbsManController& walker = Spawned<AbsManController>("walker", "items/man/man", market, 0, "0-WalkTo:b03.market_2");
    AbsManController& runner =
        Spawned<AbsManController>("runner", "items/man/man", market + engine::Vec3(2, 0, 0), 0, "0-RunTo:b03.market_3");
    // On the road beside the pavement point.
    const engine::Vec3 lane = district.GetPosition("b03.1_4") + engine::Vec3(3.9f, -0.15f, 0);
    CarController& car =
        Spawned<CarController>("car", "items/vehicles/Vehicles_Compact_3C", lane, 0, "0-WalkTo:b03.1_8");
    for (AbsManController* person : {&walker, &runner}) {
        for (const char* part : {"npc_M_head_01", "hair_M_03", "clothing_M_upper_outside_05",
                                 "clothing_M_lower_outside_02", "clothing_M_shoes_01", "npc_M_hand_01"}) {
            person->LoadDecor(part);
        }
    }
    RunSeconds(1.5f);
    EXPECT_EQ(walker.fsmMachine->CurrentEnum(), ManState::WalkTo);
    EXPECT_EQ(runner.fsmMachine->CurrentEnum(), ManState::RunTo);
    Snap(roof, walker.GetTransform()->GetPosition() + engine::Vec3(0, 1, 0), 12, "district_people_walking");
    // The street below the rooftop, seen from above it.
    const engine::Vec3 across(30, 16, 12);
    Snap(across, car.GetTransform()->GetPosition(), 30, "district_car_driving");
    RunSeconds(6);

    // Each has gone a good way along its walk: the walker at about a walking pace, the runner faster.
    const float walked = glm::distance(walker.GetTransform()->GetPosition(), market);
    const float ran = glm::distance(runner.GetTransform()->GetPosition(), market + engine::Vec3(2, 0, 0));
    EXPECT_GT(walked, 5) << "the walker stands still";
    EXPECT_GT(ran, walked * 1.5f);
    EXPECT_GT(glm::distance(car.GetTransform()->GetPosition(), lane), 15) << "the car stands still";
    Snap(roof, runner.GetTransform()->GetPosition() + engine::Vec3(0, 1, 0), 12, "district_people_later");
    Snap(across, car.GetTransform()->GetPosition(), 30, "district_car_later");
}

}  // namespace
