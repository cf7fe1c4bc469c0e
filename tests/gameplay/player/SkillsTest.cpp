/*
 * Presses the player's skills and checks what they change on the gun, the camera, the time scale
 * and the stored items. The plain fixture has no game data behind it and serves the skills' basic
 * behaviour, while the derived one adds item counts, a device tier and callbacks that record what
 * the skills ask of the rest of the game. UseSkill creates a skill on its first press and keeps it
 * on the player, so cool-downs and used flags carry over between presses. Much of the state is
 * global, so tests compare differences or put old values back.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "core/device/SysInfoManager.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "gameplay/player/FollowerCamera.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/RoduzaRifle.h"
#include "gameplay/player/Skills.h"
#include "support/TempDir.h"

using ::testing::ElementsAre;

namespace {

class Skills : public PlayerTest {
protected:
    // Holding the breath narrows this camera's field of view, so the rig needs one before that
    // skill is pressed.
    Skills() {
        engine::GameObject* near = engine::GameObject::Create("near").Get();
        player->zoomInNearCamera = engine::Ref<engine::Camera>(near->AddComponent<engine::Camera>());
    }
};

/// The skills with the game's data behind them: item counts, the VIP level and the device tier.
class ItemSkills : public Skills {
protected:
    ItemSkills() {
        // The path goes in before GameData is first asked for, so that the data finds the
        // temporary directory.
        FenraSqliteHelper::SetDataPath(data.Path());
        GameData::Instance();
        services.markSkillUsed = [this](int button) { marked.push_back(button); };
        services.offerPowerUp = [this](const std::string& item) { offered.push_back(item); };
        services.highlightTargets = [this](const std::string& shader) { highlighted.push_back(shader); };
        Tier(SysInfoManager::SysLevel::High);
    }
    // The game data, the device facts and the time scale outlive the fixture, so they are reset
    // here for the next test.
    ~ItemSkills() override {
        GameData::Clear();
        SysInfoManager::SetDeviceFacts(nullptr);
        SysInfoManager::Reset();
        engine::Time::SetTimeScale(1);
    }

    // Picks device facts that SysInfoManager rates at the wanted level; a level other than High or
    // Mid gets the Low facts. Reset follows the change so that the level is worked out anew from
    // them.
    static void Tier(SysInfoManager::SysLevel level) {
        const DeviceFacts facts = level == SysInfoManager::SysLevel::High  ? DeviceFacts{20, 0, 0}
                                  : level == SysInfoManager::SysLevel::Mid ? DeviceFacts{21, 1281, 720}
                                                                           : DeviceFacts{11, 854, 1280};
        // The facts are captured by value because the callback is kept after this function
        // returns.
        SysInfoManager::SetDeviceFacts([facts] { return facts; });
        SysInfoManager::Reset();
    }
    // Uses the item without a check, so the name must be one the game data knows.
    static int Count(const std::string& item) { return GameData::Instance().GetItemInfo(item)->count; }
    // The update takes a difference and not a total: to get from 5 to 3 it passes -2.
    static void SetCount(const std::string& item, int count) {
        GameData::Instance().UpdateItemInfo(item, count - Count(item), true);
    }
    // A running total shared beyond one test; compare it with a value taken earlier.
    static int PowerUpsUsed() { return GameContext::Instance().st_powerup_used(); }

    // Destroyed only after the destructor's body, so the directory still exists while GameData is
    // cleared.
    TempDir data;
    std::vector<int> marked;
    std::vector<std::string> offered, highlighted;
};

}  // namespace

TEST_F(Skills, HoldBreathSlowsTimeForThreeRealSecondsThenCoolsDown) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    player->zoomInNearCamera->fieldOfView = 5;
    player->UseSkill<HoldBreathSkill>();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), HoldBreathSkill::kTimeScale);
    EXPECT_TRUE(gun.isUseBullet);
    EXPECT_FLOAT_EQ(player->zoomInNearCamera->fieldOfView, 4);
    // The three seconds are real ones although time is slowed: the effect still holds at 2.8 and
    // is over at 3.1.
    RunSeconds(2.8f);
    EXPECT_TRUE(gun.isUseBullet);
    RunSeconds(0.3f);
    EXPECT_FALSE(gun.isUseBullet);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(player->zoomInNearCamera->fieldOfView, 5);
    // A press during the cool-down is ignored, so time stays at its normal speed.
    player->UseSkill<HoldBreathSkill>();  // Cooling down.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    RunSeconds(HoldBreathSkill::kCoolDownSeconds + 0.1f);
    player->UseSkill<HoldBreathSkill>();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), HoldBreathSkill::kTimeScale);
    // Three presses still leave one skill: the later ones find the first object, which is how the
    // cool-down is remembered.
    EXPECT_EQ(player->skills.size(), 1u);
}

TEST_F(Skills, AnItemSkillWithoutItsItemChangesNothingButExistsFromItsFirstPress) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    player->UseSkill<ExplodeBulletSkill>();
    player->UseSkill<UnlimtCartSkill>();
    player->UseSkill<EagleEyeSkill>();
    EXPECT_FALSE(gun.isExplode);
    EXPECT_FALSE(gun.isUnlimit);
    // A press that fails still creates the skill. Asserted first because the next line uses the
    // result.
    ASSERT_TRUE(player->GetSkill<EagleEyeSkill>());
    EXPECT_FALSE(player->GetSkill<EagleEyeSkill>()->IsUsed());
    EXPECT_EQ(player->skills.size(), 3u);
}

TEST_F(Skills, TheUnlimitedMagazineNeverEmpties) {
    Person("person", {0, 0, 10});
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30, 2));
    gun.isUnlimit = true;
    // Three shots from a magazine of two: without the flag it would run out before the last one.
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
    // The offset turns with the target. Facing 90 degrees round, its forward is +x, so 5 back from
    // x = 10 gives x = 5, and the 2 upwards stays in y.
    follower->targetPositionOffset = {0, 2, -5};
    runtime.RunFrames(1);
    const engine::Vec3 at = follower->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 5, 1e-4f);
    EXPECT_NEAR(at.y, 2, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // The test never adds this component; the follower puts it on its target, with a reference
    // back to itself.
    EXPECT_NE(target->GetComponent<FollowerCameraTarget>(), nullptr);
    EXPECT_EQ(target->GetComponent<FollowerCameraTarget>()->followerCamera.TryGet(), follower);
}

TEST_F(ItemSkills, EachUseSpendsOneItemSetsItsFlagAndMarksItsButtonOnlyWhileTheFlagIsOff) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    for (const char* item : {"item04", "item05", "item06"}) SetCount(item, 3);
    const int used = PowerUpsUsed();

    player->UseSkill<ExplodeBulletSkill>();
    player->UseSkill<ExplodeBulletSkill>();  // Still armed: nothing more is spent.
    EXPECT_TRUE(gun.isExplode);
    EXPECT_EQ(Count("item04"), 2);
    gun.isExplode = false;  // As the next hit leaves it.
    // With the flag off again, a second item is spent and the count goes from 2 to 1.
    player->UseSkill<ExplodeBulletSkill>();
    EXPECT_EQ(Count("item04"), 1);

    player->UseSkill<UnlimtCartSkill>();
    player->UseSkill<UnlimtCartSkill>();
    EXPECT_TRUE(gun.isUnlimit);
    EXPECT_EQ(Count("item05"), 2);

    player->UseSkill<EagleEyeSkill>();
    player->UseSkill<EagleEyeSkill>();
    // This skill keeps its flag itself, whereas the two before it set theirs on the gun.
    EXPECT_TRUE(player->GetSkill<EagleEyeSkill>()->IsUsed());
    EXPECT_EQ(Count("item06"), 2);
    EXPECT_THAT(highlighted, ElementsAre(EagleEyeSkill::EAGLEEYE_SHADER));

    // Seven presses, of which four took effect: two explosive bullets, one unlimited magazine and
    // one eagle eye. Each marked its button in that order, and the ignored ones marked nothing.
    EXPECT_EQ(PowerUpsUsed(), used + 4);
    EXPECT_THAT(marked, ElementsAre(2, 2, 1, 3));
    EXPECT_TRUE(offered.empty());
}

TEST_F(ItemSkills, WithoutItsItemASkillOffersThePurchaseOnHighTierOnlyAndTheEagleEyeNeedsAMidTier) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    SetCount("item06", 0);
    SetCount("item04", 0);
    struct Case {
        SysInfoManager::SysLevel tier;
        std::vector<std::string> offered;
    };
    using Level = SysInfoManager::SysLevel;
    // The player keeps the same two skill objects throughout, so the tier has to be read at each
    // press. On High the offers come in the order of the presses.
    for (const Case& c : {Case{Level::Low, {}}, Case{Level::Mid, {}}, Case{Level::High, {"item06", "item04"}}}) {
        Tier(c.tier);
        offered.clear();
        player->UseSkill<EagleEyeSkill>();
        player->UseSkill<ExplodeBulletSkill>();
        EXPECT_EQ(offered, c.offered) << int(c.tier);
    }
    EXPECT_FALSE(player->GetSkill<EagleEyeSkill>()->IsUsed());
    EXPECT_FALSE(gun.isExplode);

    // With its item, the eagle eye still does nothing on a Low device, and spends nothing.
    SetCount("item06", 1);
    Tier(Level::Low);
    player->UseSkill<EagleEyeSkill>();
    EXPECT_FALSE(player->GetSkill<EagleEyeSkill>()->IsUsed());
    EXPECT_EQ(Count("item06"), 1);
    EXPECT_TRUE(marked.empty());
}

TEST_F(ItemSkills, AtVipFiveTheBreathIsHeldForFourRealSecondsAndTheRingDrainsOverThem) {
    // Kept to be restored at the end, as the context outlives this test.
    const int points = GameContext::Instance().st_vippoint();
    GameContext::Instance().st_vippoint(700);
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    std::vector<engine::Vec3> rings;
    services.holdBreathRing = [&rings](float from, float to, float seconds) { rings.emplace_back(from, to, seconds); };
    player->UseSkill<HoldBreathSkill>();
    // The first test's breath ends after 3 seconds; here it still holds at 3.8 and is over at 4.1.
    RunSeconds(3.8f);
    EXPECT_TRUE(gun.isUseBullet);
    RunSeconds(0.3f);
    EXPECT_FALSE(gun.isUseBullet);
    // Each entry packs from, to and seconds: the ring drains from 1 to 0 over the 4 seconds of
    // breath, then fills from 0 to 1 over the cool-down.
    EXPECT_THAT(rings, ElementsAre(engine::Vec3(1, 0, 4), engine::Vec3(0, 1, HoldBreathSkill::kCoolDownSeconds)));
    GameContext::Instance().st_vippoint(points);
}
