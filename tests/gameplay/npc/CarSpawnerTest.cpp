/*
 * Checks a traffic spawner's direction, car lifetime and limit of cars in use. A spawner is
 * configured before it wakes, time is run forward, and the pool's items are then counted by
 * whether they are in use.
 */
#include "gameplay/npc/CarSpawner.h"
#include "gameplay/npc/NpcFixture.h"

namespace {

class Traffic : public NpcTest {
protected:
    /// A spawner turned `yaw` degrees with one pool of plain cars.
    CarSpawner& Spawner(float duration, float range, float releaseTime, engine::Vec3 velocity, float yaw = 0) {
        CarSpawner& spawner = Spawn<CarSpawner>("traffic", "", false);
        spawner.duration = duration;
        spawner.range = range;
        spawner.releaseTime = releaseTime;
        spawner.velocity = velocity;
        spawner.GetTransform()->SetEulerAngles({0, yaw, 0});
        engine::GameObject* pool = engine::GameObject::Create("car").Get();
        pool->GetTransform()->SetParent(spawner.GetTransform(), false);
        pool->AddComponent<GameObjectRecycle>();
        // Spawned without waking, so that the timing, velocity and child pool are in place when
        // WakeUp reads them.
        spawner.awake = true;
        spawner.WakeUp();
        return spawner;
    }

    static int CarsOnTheRoad(const CarSpawner& spawner) {
        int count = 0;
        // IsUsing adds 0 or 1. An item that has gone back stays in the list, so the list's size
        // would not do as a count.
        for (const auto& item : spawner.gameObjectRecycles.front()->recycleItems) count += item->IsUsing();
        return count;
    }
};

TEST_F(Traffic, CarsDriveStraightDownTheLaneAndGoBackAfterTheirLife) {
    // A yaw of 90 degrees turns the lane's +z into world +x: after one second at speed 6 the car
    // is near x = 6, and by 2.1 seconds its life of 2 is over.
    CarSpawner& spawner = Spawner(100, 0, 2, {0, 0, 6}, 90);
    runtime.RunFrames(1);
    ASSERT_EQ(spawner.gameObjectRecycles.size(), 1u);
    ASSERT_EQ(CarsOnTheRoad(spawner), 1);
    engine::GameObject* car = spawner.gameObjectRecycles.front()->recycleItems.front()->go.Get();
    RunSeconds(1);
    EXPECT_NEAR(car->GetTransform()->GetPosition().x, 6, 0.4f);
    EXPECT_NEAR(car->GetTransform()->GetPosition().z, 0, 0.01f);
    EXPECT_TRUE(car->IsActiveInHierarchy());
    RunSeconds(1.1f);
    EXPECT_FALSE(car->IsActiveInHierarchy());
    EXPECT_EQ(CarsOnTheRoad(spawner), 0);
}

TEST_F(Traffic, APoolPutsAtMostFourCarsOnTheRoad) {
    CarSpawner& spawner = Spawner(3, 0, 20, {0, 0, 10});
    // The waits add up to checks at 1, 4, 7, 10, 13 and 16 seconds. A car every 3 seconds gives 1,
    // 2, 3, 4, and then the count holds, since a life of 20 seconds outlasts the test and frees no
    // place.
    const std::vector<std::pair<float, int>> expected = {{1, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 4}, {3, 4}};
    for (const auto& [seconds, cars] : expected) {
        RunSeconds(seconds);
        EXPECT_EQ(CarsOnTheRoad(spawner), cars) << engine::Time::Now();
    }
}

}  // namespace
