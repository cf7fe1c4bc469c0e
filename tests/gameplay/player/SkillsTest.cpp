#include <gtest/gtest.h>

#include "gameplay/player/FollowerCamera.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/RoduzaRifle.h"
#include "gameplay/player/Skills.h"

namespace {

class Skills : public PlayerTest {
protected:
    Skills() {
        engine::GameObject* near = engine::GameObject::Create("near").Get();
        player->zoomInNearCamera = engine::Ref<engine::Camera>(near->AddComponent<engine::Camera>());
    }
};

}  // namespace

TEST_F(Skills, HoldBreathSlowsTimeForThreeRealSecondsThenCoolsDown) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    player->zoomInNearCamera->fieldOfView = 5;
    player->UseSkill<HoldBreathSkill>();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), HoldBreathSkill::kTimeScale);
    EXPECT_TRUE(gun.isUseBullet);
    EXPECT_FLOAT_EQ(player->zoomInNearCamera->fieldOfView, 4);
    RunSeconds(2.8f);
    EXPECT_TRUE(gun.isUseBullet);
    RunSeconds(0.3f);
    EXPECT_FALSE(gun.isUseBullet);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(player->zoomInNearCamera->fieldOfView, 5);
    player->UseSkill<HoldBreathSkill>();  // Cooling down.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    RunSeconds(HoldBreathSkill::kCoolDownSeconds + 0.1f);
    player->UseSkill<HoldBreathSkill>();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), HoldBreathSkill::kTimeScale);
    EXPECT_EQ(player->skills.size(), 1u);
}

TEST_F(Skills, AnItemSkillWithoutItsItemChangesNothingButExistsFromItsFirstPress) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    player->UseSkill<ExplodeBulletSkill>();
    player->UseSkill<UnlimtCartSkill>();
    player->UseSkill<EagleEyeSkill>();
    EXPECT_FALSE(gun.isExplode);
    EXPECT_FALSE(gun.isUnlimit);
    ASSERT_TRUE(player->GetSkill<EagleEyeSkill>());
    EXPECT_FALSE(player->GetSkill<EagleEyeSkill>()->IsUsed());
    EXPECT_EQ(player->skills.size(), 3u);
}

TEST_F(Skills, TheUnlimitedMagazineNeverEmpties) {
    Person("person", {0, 0, 10});
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30, 2));
    gun.isUnlimit = true;
    for (int i = 0; i < 3; ++i) {
        engine::Routine shot = gun.AbsGun::UseC(player);
        while (shot.Step()) {
        }
    }
    EXPECT_EQ(gun.current_cart, 2);
}

TEST_F(Skills, AFollowerSitsBehindAndAboveItsTargetInTheTargetsFrame) {
    engine::GameObject* target = engine::GameObject::Create("target").Get();
    target->GetTransform()->SetPosition({10, 0, 0});
    target->GetTransform()->SetEulerAngles({0, 90, 0});
    auto* follower = engine::GameObject::Create("follower")->AddComponent<FollowerCamera>();
    follower->target = engine::Ref<engine::GameObject>(target);
    follower->targetPositionOffset = {0, 2, -5};
    runtime.RunFrames(1);
    const engine::Vec3 at = follower->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 5, 1e-4f);
    EXPECT_NEAR(at.y, 2, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    EXPECT_NE(target->GetComponent<FollowerCameraTarget>(), nullptr);
    EXPECT_EQ(target->GetComponent<FollowerCameraTarget>()->followerCamera.TryGet(), follower);
}
