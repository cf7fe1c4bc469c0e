/*
 * Checks how the player's view turns, zooms, aims, shakes and moves between positions, together
 * with the curves and scenery it works with. Each test starts from the rig that PlayerTest builds
 * at the origin, changes one input, runs frames where the effect needs time, and reads the
 * player's public state. Positions go through the shared PlayerAimPositionManager: they are
 * registered, made current by row ID, and then taken up by the player. Expected values are mostly
 * worked out from the clock or from simple geometry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/PinchRecognizer.h"
#include "framework/providers/EventProvider.h"
#include "gameplay/player/AimPosition.h"
#include "gameplay/player/Bullet.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/PlayerFixture.h"

using ::testing::ElementsAre;

namespace {

class PlayerView : public PlayerTest {};

}  // namespace

// Angles are first brought into the half turn either side of zero. So 350 becomes -10 and passes,
// 190 becomes -170 and stops at -30, and -200 becomes 160.
TEST_F(PlayerView, ViewAnglesWrapBeforeTheyClamp) {
    EXPECT_FLOAT_EQ(InputPlayerController::Clamp(350, -30, 30), -10);
    EXPECT_FLOAT_EQ(InputPlayerController::Clamp(190, -30, 30), -30);
    EXPECT_FLOAT_EQ(InputPlayerController::Clamp(-200, -180, 180), 160);
}

// One unit of drag turns the view by 60 / 24 - 0.033 = 2.467 degrees. A vertical drag counts
// negatively, so 2 units give a pitch of -4.934.
TEST_F(PlayerView, ADragTurnsByTheFieldOfView) {
    player->RotateView({1, 0});
    EXPECT_NEAR(player->viewLocalEuler.y, 60.0f / 24 - 0.033f, 1e-5f);
    player->RotateView({0, 2});
    EXPECT_NEAR(player->viewLocalEuler.x, -2 * (60.0f / 24 - 0.033f), 1e-5f);
}

TEST_F(PlayerView, TheZoomSoundNeedsMoreThanAHundredthOfMovement) {
    player->Zoom(0.5f);
    // Drops whatever the first zoom played, so the list holds only the sounds of the small steps.
    sounds.clear();
    player->Zoom(0.505f);
    EXPECT_TRUE(sounds.empty());
    // This step is 0.015 from the last zoom and 0.02 from the last audible one, so it is over the
    // threshold by either measure.
    player->Zoom(0.52f);
    EXPECT_THAT(sounds, ElementsAre("zoom"));
    player->Zoom(7);
    EXPECT_FLOAT_EQ(player->zoom, 1);
}

TEST_F(PlayerView, AHeldAimTellsThePersonAgainEachFrameAndTheSkyTellsNobody) {
    Dummy& person = Person("person", {0, 0, 10});
    runtime.RunFrames(3);
    // The first frame sends one aim and each of the next two sends an unaim and an aim, which
    // makes five messages.
    EXPECT_THAT(person.heard, ElementsAre("aim", "unaim", "aim", "unaim", "aim"));
    person.GetTransform()->SetPosition({0, 50, 10});
    person.heard.clear();
    runtime.RunFrames(3);
    // The person is not sent a closing unaim when the ray leaves, and the shot info below still
    // has a target.
    EXPECT_TRUE(person.heard.empty());
    EXPECT_TRUE(player->shotInfo->target);
}

TEST_F(PlayerView, TheAimDistanceIsThePlayersToTheTarget) {
    // With nobody in front, the distance falls back to 1000.
    EXPECT_FLOAT_EQ(player->GetAimDistance(), 1000);
    Person("person", {0, 0, 123.9f});
    runtime.RunFrames(1);
    // The centre is at 123.9 and the front of the 0.4 deep box at 123.7. Cutting to a whole number
    // gives 123 for both, where rounding would give 124.
    EXPECT_EQ(int(player->GetAimDistance()), 123);
}

TEST_F(PlayerView, TheLaterPositionOfARowBecomesCurrentAndTheEarlierIsFound) {
    PlayerAimPositionManager& manager = PlayerAimPositionManager::Instance();
    std::vector<PlayerAimPosition*> made;
    for (int i = 0; i < 2; ++i) {
        auto* position = engine::GameObject::Create("pos")->AddComponent<PlayerAimPosition>();
        position->spawnInfo = std::make_shared<SpawnInfo>();
        position->spawnInfo->ID = "row";
        made.push_back(position);
    }
    // Created before their row was attached: register by hand, as a waking row does.
    for (PlayerAimPosition* position : made) manager.Register(position);
    manager.ChangeAimPosition("row");
    EXPECT_EQ(manager.GetCurrentAimPosition(), made[1]);
    EXPECT_EQ(manager.GetAimPosition("row"), made[0]);
    // An unknown ID leaves the current position as it was.
    manager.ChangeAimPosition("none");
    EXPECT_EQ(manager.GetCurrentAimPosition(), made[1]);
}

TEST_F(PlayerView, AStartPositionPutsThePlayerOnItWithItsDefaultView) {
    engine::GameObject* object = engine::GameObject::Create("start").Get();
    // Kept inactive so that the row and its settings are in place before WakeUp is called by hand.
    object->SetActive(false);
    object->GetTransform()->SetPosition({5, 10, 0});
    auto* start = object->AddComponent<ForceAimPosition>();
    start->spawnInfo = std::make_shared<SpawnInfo>();
    start->spawnInfo->ID = "start";
    // Numbers are packed into strings with underscores: the limit is lowest then highest pitch,
    // and the angles are x, y, z.
    start->spawnInfo->more = R"({"xRotationLimit": "-30.00_15.00", "defaultLocalEulers": "5.00_20.00_0.00"})";
    start->LoadFromSpawnInfo();
    start->WakeUp();
    runtime.RunFrames(1);
    EXPECT_EQ(player->GetTransform()->GetParent(), object->GetTransform());
    EXPECT_EQ(player->viewLocalEuler, engine::Vec2(5, 20));
    EXPECT_EQ(start->xRotationLimit, engine::Vec2(-30, 15));
    player->RotateView({0, -5});
    // From a pitch of 5, the drag would add 5 * 2.467 = 12.3 and reach 17.3, so the row's upper
    // limit of 15 holds it.
    EXPECT_FLOAT_EQ(player->viewLocalEuler.x, 15);
}

TEST_F(PlayerView, AGlideTurnsTheShortWayAndEndsOnTheNextPosition) {
    PlayerAimPositionManager& manager = PlayerAimPositionManager::Instance();
    auto place = [&](const std::string& id, engine::Vec3 at, float yaw) {
        engine::GameObject* object = engine::GameObject::Create(id).Get();
        object->GetTransform()->SetPosition(at);
        auto* position = object->AddComponent<PlayerAimPosition>();
        position->spawnInfo = std::make_shared<SpawnInfo>();
        position->spawnInfo->ID = id;
        position->defaultLocalEulers = {0, yaw, 0};
        manager.Register(position);
        return position;
    };
    // From 350 to 10 is 20 degrees through zero. Halfway along, the yaw is close to 0, while the
    // long way round would pass near 180.
    place("a", {0, 0, 0}, 350);
    PlayerAimPosition* b = place("b", {10, 0, 0}, 10);
    manager.ChangeAimPosition("a");
    player->UpdateAimPosition();
    auto* glide = engine::GameObject::Create("op")->AddComponent<AimPositionOperator>();
    glide->spawnInfo = std::make_shared<SpawnInfo>();
    glide->nextPositionId = "b";
    glide->duration = 1;
    glide->WakeUp();
    RunSeconds(0.5f);
    // The player is switched off while the glide moves it, and must be on again once the one
    // second is over.
    EXPECT_FALSE(player->IsEnabled());
    const float yaw = player->GetTransform()->GetEulerAngles().y;
    EXPECT_TRUE(yaw > 350 || yaw < 1) << yaw;
    RunSeconds(0.7f);
    EXPECT_TRUE(player->IsEnabled());
    EXPECT_EQ(manager.GetCurrentAimPosition(), b);
    EXPECT_NEAR(player->GetTransform()->GetPosition().x, 10, 1e-4f);
}

TEST_F(PlayerView, RecoilWrapsOrStopsAndRelaxesInRealTime) {
    RecoilCurve& capped = *engine::GameObject::Create("r")->AddComponent<RecoilCurve>();
    RecoilCurve& looped = *engine::GameObject::Create("l")->AddComponent<RecoilCurve>();
    looped.loop = true;
    // Each shot adds 0.1, so eleven reach 1.1: the capped curve stops at 1 and the looped one
    // wraps to 0.1.
    for (int i = 0; i < 11; ++i) {
        capped.Fire();
        looped.Fire();
    }
    EXPECT_FLOAT_EQ(capped.xTime, 1);
    EXPECT_NEAR(looped.xTime, 0.1f, 1e-4f);
    RecoilCurve& slow = *engine::GameObject::Create("s")->AddComponent<RecoilCurve>();
    slow.yTimeScale = 2;
    slow.Fire();
    // Slows the game to a tenth, so a relaxation measured in game time would fall far short of the
    // values below.
    engine::Time::SetTimeScale(0.1f);
    runtime.RunFrames(2);  // A fifteenth of a second of real time.
    EXPECT_NEAR(slow.xTime, 0.1f - 2 * kFrame, 1e-4f);
    // The y time runs twice as fast: two frames take 0.133 from 0.1, so it stops at 0 while x
    // still has 0.033 left.
    EXPECT_FLOAT_EQ(slow.yTime, 0);
    runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(slow.xTime, 0);
}

TEST_F(PlayerView, TheSwayLoopsEveryTenSecondsOfGameTimeScaledByTheGun) {
    AimCurve& sway = *engine::GameObject::Create("sway")->AddComponent<AimCurve>();
    sway.xCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    sway.yCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    sway.xScale = 2;
    RunSeconds(2.5f);
    const engine::Vec2 early = sway.GetXY();
    RunSeconds(10);
    const engine::Vec2 later = sway.GetXY();
    EXPECT_NEAR(later.x, early.x, 1e-3f);
    EXPECT_NEAR(later.y, early.y, 1e-3f);
    const float phase = std::fmod(engine::Time::Now() * 0.1f, 1.0f);
    EXPECT_NEAR(later.x, 2 * phase, 1e-3f);
    EXPECT_NEAR(later.y, 1 - phase, 1e-3f);
    // The xy field keeps the result of the latest GetXY call.
    EXPECT_EQ(sway.xy, later);
}

TEST_F(PlayerView, SceneryAnswersAHitWithItsSoundAndAHoleFacingOutOfTheSurface) {
    struct Played {
        std::string name;
        engine::Vec3 position, euler;
        float seconds;
    };
    std::vector<Played> effects;
    services.playEffect = [&effects](const std::string& name, engine::Vec3 position, engine::Vec3 euler,
                                     engine::Transform*,
                                     float seconds) { effects.push_back({name, position, euler, seconds}); };
    engine::GameObject* wall = engine::GameObject::Create("wall").Get();
    wall->SetActive(false);
    auto* scenery = wall->AddComponent<BackgroundItem>();
    scenery->hitSound.clear();
    scenery->hitEffect.clear();
    wall->SetActive(true);  // Created now: empty names take the defaults.
    EXPECT_EQ(scenery->hitSound, "hit_ground");
    EXPECT_EQ(scenery->hitEffect, "hole");
    // The first value is the point hit and the second the surface normal, here pointing along +x.
    const Args hit{engine::Vec3(3, 1, 0), engine::Vec3(1, 0, 0)};
    scenery->HandleValue(player, MessageType::OnHit, &hit);
    EXPECT_THAT(sounds, ElementsAre("hit_ground"));
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].name, "hole");
    EXPECT_EQ(effects[0].position, engine::Vec3(3, 1, 0));
    EXPECT_FLOAT_EQ(effects[0].seconds, 10);
    // Turning the forward axis by the effect's angles must give back the normal, so the hole faces
    // away from the wall.
    const engine::Vec3 facing = engine::Euler(effects[0].euler) * engine::kForward;
    EXPECT_NEAR(facing.x, 1, 1e-4f);
    EXPECT_NEAR(facing.z, 0, 1e-4f);
}

TEST_F(PlayerView, LookingAtAPointTurnsTheViewAnglesTowardsItUnlimited) {
    player->LookAt({10, 0, 10});
    EXPECT_NEAR(player->viewLocalEuler.x, 0, 1e-3f);
    EXPECT_NEAR(player->viewLocalEuler.y, 45, 1e-3f);
    player->LookAt({0, -10, 10});  // Positive pitch looks down.
    EXPECT_NEAR(player->viewLocalEuler.x, 45, 1e-3f);
    EXPECT_NEAR(player->viewLocalEuler.y, 0, 1e-3f);
    player->LookAt({-10, 0, -10});  // Behind: no limit is applied until the next drag.
    // Either sign is accepted for the point behind; only the size of the turn is checked.
    EXPECT_NEAR(std::abs(player->viewLocalEuler.y), 135, 1e-3f);
}

TEST_F(PlayerView, AnExplosionShakesTheViewForAFifthOfASecondGrowingToItsAmount) {
    EventProvider::Instance().Post(ExplodeItemEvent{});
    std::vector<float> sizes;
    // Eight frames of a thirtieth last 0.267 seconds, past the fifth of a second that the shake
    // takes. The fifth frame, at 0.167, is still inside it and must be larger than the second.
    for (int frame = 0; frame < 8; ++frame) {
        runtime.RunFrames(1);
        sizes.push_back(glm::length(player->shakeOffset));
    }
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end()), 0);
    for (const float size : sizes) EXPECT_LE(size, player->shakeAmount + 1e-6f);
    EXPECT_LT(sizes[1], sizes[4]);
    EXPECT_FLOAT_EQ(sizes.back(), 0);
    EXPECT_FALSE(player->shake);
}

TEST_F(PlayerView, APinchZoomsOnlyInItsFirstFifthOfASecond) {
    auto pinch = std::make_shared<engine::PinchGesture>();
    pinch->fingers.resize(2);
    pinch->delta = 0.1f;
    pinch->startTime = engine::Time::Now();
    player->OnPinch(pinch);
    // A pinch delta of 0.1 takes the zoom to 0.3.
    EXPECT_NEAR(player->zoom, 0.3f, 1e-5f);
    RunSeconds(0.25f);
    player->OnPinch(pinch);
    EXPECT_NEAR(player->zoom, 0.3f, 1e-5f);
    // The start time is renewed so that the finger count alone can be the reason this pinch is
    // ignored.
    pinch->startTime = engine::Time::Now();
    pinch->fingers.resize(1);  // The wheel's pinch: the zoom slider's binding takes the wheel.
    player->OnPinch(pinch);
    EXPECT_NEAR(player->zoom, 0.3f, 1e-5f);
}

TEST_F(PlayerView, TheWorldCameraBlendsToItsPoseButStaysWhereTheBulletCameraPutsIt) {
    engine::GameObject* spot = engine::GameObject::Create("spot").Get();
    auto* position = spot->AddComponent<PlayerAimPosition>();
    PlayerAimPositionManager::Instance().Register(position);
    PlayerAimPositionManager::Instance().ChangeAimPosition("");
    player->UpdateAimPosition();
    for (auto* pose : {&player->zoomOutCamera, &player->zoomInFarCamera, &player->zoomInNearCamera}) {
        engine::GameObject* object = engine::GameObject::Create("pose").Get();
        object->GetTransform()->SetParent(player->GetTransform(), false);
        *pose = engine::Ref<engine::Camera>(object->AddComponent<engine::Camera>());
    }
    engine::Transform* eye = player->realCamera->GetTransform();
    struct Case {
        float zoom;
        bool blends;
    };
    for (const Case& c : {Case{0, true}, Case{0.8f, true}, Case{10, false}}) {
        // Written straight to the field, because Zoom() would hold the 10 down to 1.
        player->zoom = c.zoom;
        eye->SetPosition({0, 2, 40});  // Out along the line of fire.
        RunSeconds(0.5f);
        // The poses sit at the rig, far from z = 40, so a blending camera moves by more than one
        // unit within half a second.
        EXPECT_EQ(glm::length(eye->GetPosition() - engine::Vec3(0, 2, 40)) > 1, c.blends) << c.zoom;
    }
}
