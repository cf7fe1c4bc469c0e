/*
 * Follows a shot from the gun to the person it hits: damage and head shots, slow motion, the
 * visible bullet and its pool, explosions and the bullet camera. Some tests call Hit with a shot
 * built by hand to check the damage alone, while others go through NormalMotion or SlowMotion,
 * which decide when the hit lands and how time runs. Results are read from what the dummies heard,
 * the sounds played and the global time scale. Where timing matters, the checks stand just before
 * and just after the expected moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/context/GameContext.h"
#include "engine/render/scene/ParticleSystem.h"
#include "gameplay/player/AssaultRifle.h"
#include "gameplay/player/Bullet.h"
#include "gameplay/player/BulletCamera.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/RoduzaRifle.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

class ShotRoad : public PlayerTest {};

}  // namespace

TEST_F(ShotRoad, AHeadShotScalesTheDamageByTheGunClassAndDropsTheFraction) {
    struct Case {
        const char* gun;
        int damage;
        int scaled;
    };
    // The factors are 1.2 for the roduza, 3 for the pistol and 2 for the assault rifle. The second
    // case shows the cut: 9 * 1.2 = 10.8 becomes 10, not 11.
    for (const Case& c :
         {Case{"roduza", 45, 54}, Case{"roduza", 9, 10}, Case{"pistol", 7, 21}, Case{"assault", 13, 26}}) {
        // Gun and damage together keep the names distinct, as the roduza appears twice. The last
        // argument names the child that serves as the head.
        Dummy& person = Person(std::string("p_") + c.gun + std::to_string(c.damage), {0, 0, 10}, "", "Bip001 Head");
        AbsGun* gun = nullptr;
        if (std::string(c.gun) == "roduza") gun = &Give<RoduzaRifle>(Weapon(c.damage));
        if (std::string(c.gun) == "pistol") gun = &Give<Pistol>(Weapon(c.damage));
        if (std::string(c.gun) == "assault") gun = &Give<AssaultRifle>(Weapon(c.damage));
        auto shot = std::make_shared<ShotInfo>();
        // The shot points at the item on the head child, not at the person, yet the damage is
        // asked of the person.
        shot->target =
            engine::Ref<AbsItem>(person.GetTransform()->GetChild(0)->GetGameObject()->GetComponent<AbsItem>());
        gun->Hit(shot);
        EXPECT_THAT(person.asked, Contains(c.scaled)) << c.gun << " " << c.damage;
        // Every case puts its person on the same spot, so the old one has to go at once.
        engine::SceneRuntime::Get().DestroyImmediate(person.GetGameObject());
    }
}

TEST_F(ShotRoad, OnlyAKillingHeadShotTakesTheFactorAndCounts) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(45));
    GameContext& context = GameContext::Instance();
    // The raised damage is 45 * 1.2 = 54. It kills at 50 hit points, so 54 is dealt and the head
    // shot counts; at 60 it would not kill, so the plain 45 is dealt.
    for (int hp : {50, 60}) {
        Dummy& person = Person("p" + std::to_string(hp), {0, 0, 10}, "", "Head");
        person.hp = hp;
        auto shot = std::make_shared<ShotInfo>();
        shot->target =
            engine::Ref<AbsItem>(person.GetTransform()->GetChild(0)->GetGameObject()->GetComponent<AbsItem>());
        // The counter lives in a context shared beyond this test, so only its change can be
        // checked.
        const int before = context.og_headshot_count();
        gun.Hit(shot);
        const bool kills = hp <= 54;
        EXPECT_EQ(person.heard.front(), kills ? "damage 54" : "damage 45");
        EXPECT_EQ(context.og_headshot_count(), before + (kills ? 1 : 0));
        // The sounds pile up over both rounds. The first round adds the single head shot and the
        // second must add none, so the count is 1 each time.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "headshot"), 1);
        engine::SceneRuntime::Get().DestroyImmediate(person.GetGameObject());
    }
}

TEST_F(ShotRoad, AShotIntoTheSkySpendsItsCartridgeSilently) {
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30, 3));
    gun.NormalMotion(player, nullptr);  // Nothing to resolve: must not throw.
    // The qualified name runs the base class's routine even if the rifle overrides it. Stepping it
    // by hand to the end needs no frames.
    engine::Routine fire = gun.AbsGun::UseC(player);
    while (fire.Step()) {
    }
    EXPECT_EQ(gun.current_cart, 2);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ShotRoad, AKillingHeadShotOnATargetThroughItsHeadItemSlowsTimeAndLands) {
    Dummy& target = Person("target", {0, 0, 10}, "Target", "Bip001 Head");
    target.hp = 10;
    // A second person with the same tag stays alive, so killing the first does not finish off the
    // targets.
    Person("other", {3, 0, 30}, "Target");
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(40));
    auto shot = std::make_shared<ShotInfo>();
    shot->target = engine::Ref<AbsItem>(target.GetTransform()->GetChild(0)->GetGameObject()->GetComponent<AbsItem>());
    gun.NormalMotion(player, shot);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
    // No frame has run yet, so the hit must land inside NormalMotion itself, while time is already
    // slowed.
    EXPECT_THAT(target.heard, Contains("hit"));
    RunSeconds(1.2f);  // 0.2 s of game time.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(ShotRoad, AnAssaultRifleLandsTheShotOnTheLastTargetAtOnce) {
    Dummy& target = Person("target", {0, 0, 10}, "Target");
    target.hp = 10;
    services.isLastTarget = [&](AbsItem* item) { return item == &target; };
    AssaultRifle& gun = Give<AssaultRifle>(Weapon(40));
    auto shot = std::make_shared<ShotInfo>();
    shot->target = engine::Ref<AbsItem>(&target);
    // The rifle takes no bullet camera even for the last target: the damage is heard without
    // running a frame. The shot names the person and not a head, so the 40 stays unscaled.
    gun.NormalMotion(player, shot);
    EXPECT_THAT(target.heard, Contains("damage 40"));
}

TEST_F(ShotRoad, TheVisibleBulletDelaysTheHitAndNormalTimeInRealSeconds) {
    Dummy& person = Person("person", {0, 0, 10});
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    // The pool's model: a bare bullet.
    BulletRecycle& pool = BulletRecycle::Instance();
    engine::GameObject* model = engine::GameObject::Create("bullet").Get();
    model->AddComponent<Bullet>();
    // The model is only a pattern for the pool and must not act in the scene itself.
    model->SetActive(false);
    pool.originObj = engine::Ref<engine::GameObject>(model);
    gun.isUseBullet = true;
    // At a time scale of 0.1, waits in game time would last ten times as long. The hit is due
    // after 1 real second, between the checks at 0.9 and 1.1, and normal time returns after 3,
    // between 2.9 and 3.1.
    gun.SlowMotion(player, Aimed(), true);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    EXPECT_THAT(sounds, Contains("bullet_time"));
    RunSeconds(0.9f);
    EXPECT_THAT(person.heard, Not(Contains("hit")));
    RunSeconds(0.2f);
    EXPECT_THAT(person.heard, Contains("hit"));
    RunSeconds(1.8f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(ShotRoad, ABulletThatNoHitReleasesGoesBackToItsPoolAfterThreeSecondsWithItsTrailStopped) {
    BulletRecycle& pool = BulletRecycle::Instance();
    engine::GameObject* model = engine::GameObject::Create("bullet").Get();
    model->AddComponent<Bullet>();
    engine::GameObject* trail = engine::GameObject::Create("trail").Get();
    trail->GetTransform()->SetParent(model->GetTransform(), false);
    // With this off, a trail found playing later can only have been started by Shoot.
    trail->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    model->SetActive(false);
    pool.originObj = engine::Ref<engine::GameObject>(model);

    const auto item = pool.Retain();
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->comp);
    Bullet& bullet = *item->comp.TryGet();
    auto* particles = bullet.GetGameObject()->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_TRUE(particles);
    // Switched off first, so that the check after Shoot proves the bullet turns emission on
    // itself.
    particles->emission = false;
    // The bullet needs its pool item to hand itself back when its time is up, and it has to be set
    // before the shot.
    bullet.recycleItem = item;
    bullet.Shoot(30, false);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(particles->emission);
    RunSeconds(2.9f);
    EXPECT_TRUE(bullet.GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(bullet.isMoving);
    RunSeconds(0.2f);
    EXPECT_FALSE(bullet.GetGameObject()->IsActiveSelf()) << "back in its pool";
    EXPECT_FALSE(bullet.isMoving);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_FALSE(particles->emission);
    // Stopping alone would let the particles already emitted live on; none may be left when the
    // bullet is used again.
    EXPECT_EQ(particles->ParticleCount(), 0);
}

TEST_F(ShotRoad, AnEmptyBulletPoolLandsTheHitAtOnce) {
    Dummy& person = Person("person", {0, 0, 10});
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    BulletRecycle& pool = BulletRecycle::Instance();
    // Relies on Retain giving a false result once no bullet is left.
    while (pool.Retain()) {
    }  // Every bullet is in flight.
    gun.SlowMotion(player, Aimed(), true);
    EXPECT_THAT(person.heard, Contains("hit"));
}

TEST_F(ShotRoad, AnExplosionCatchesEachPersonOnceAndTheTargetTwice) {
    Dummy& target = Person("target", {0, 0, 10}, "", "Bip001 Head");
    Dummy& near = Person("near", {2, 0, 10}, "", "Bip001 Head");
    // Stands 19 units behind the target: too far for damage, but it is still notified of the
    // blast.
    Dummy& far = Person("far", {0, 0, 29});
    AssaultRifle& gun = Give<AssaultRifle>(Weapon(20));
    gun.isExplode = true;
    auto shot = Aimed();
    ASSERT_TRUE(shot);
    gun.Hit(shot);
    EXPECT_EQ(target.Count("damage 20"), 2);
    // Has a body and a head, yet takes the damage and the push once, so the blast goes by person
    // and not by part.
    EXPECT_EQ(near.Count("damage 20"), 1);
    EXPECT_EQ(near.Count("force"), 1);
    EXPECT_EQ(far.Count("damage 20"), 0);
    EXPECT_EQ(far.Count("notify"), 1);
    // The explosive bullet is good for one hit, which clears the flag.
    EXPECT_FALSE(gun.isExplode);
    EXPECT_THAT(sounds, ElementsAre("explode"));
}

TEST_F(ShotRoad, AKillingHeadShotWithTheExplosiveBulletSoundsTheExplosionOnly) {
    Dummy& target = Person("target", {0, 0, 10}, "", "Bip001 Head");
    target.hp = 30;
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30));
    gun.isExplode = true;
    auto shot = std::make_shared<ShotInfo>();
    shot->target = engine::Ref<AbsItem>(target.GetTransform()->GetChild(0)->GetGameObject()->GetComponent<AbsItem>());
    // No ray was cast for this shot, so the point of impact is filled in by hand.
    shot->raycastHit.point = {0, 1, 10};
    gun.Hit(shot);
    // The match is exact: the head shot's own sound must not be played as well.
    EXPECT_THAT(sounds, ElementsAre("explode"));
    EXPECT_THAT(target.heard, Contains("explode"));
}

TEST_F(ShotRoad, TheBulletCameraRidesToTheLastTargetAndLandsTheShotOnArrival) {
    Dummy& target = Person("target", {0, 0, 10}, "Target");
    target.hp = 10;
    services.isLastTarget = [&](AbsItem* item) { return item == &target; };
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(40));
    engine::Transform* eye = player->realCamera->GetTransform();
    gun.NormalMotion(player, Aimed());
    EXPECT_FLOAT_EQ(player->zoom, 10);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), BulletCamera::kTimeScale);
    // Halfway through the flight the camera is under way but the hit has not landed. The next step
    // runs 0.1 past arrival to leave room for frame steps.
    RunSeconds(BulletCamera::kFlightSeconds * 0.5f);
    EXPECT_THAT(target.heard, Not(Contains("hit")));
    EXPECT_GT(eye->GetPosition().z, 1);  // Riding behind the bullet.
    RunSeconds(BulletCamera::kFlightSeconds * 0.5f + 0.1f);
    EXPECT_THAT(target.heard, Contains("damage 40"));
    // The extra 0.1 from the step before still counts, so this ends just after the hold.
    RunSeconds(BulletCamera::kHoldSeconds);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    // A local position of zero means the camera is back in its place on the player's rig.
    EXPECT_EQ(eye->GetLocalPosition(), engine::Vec3(0));
}

TEST_F(ShotRoad, LeavingTheMissionInMidShotLeavesNothingBehind) {
    Dummy& target = Person("target", {0, 0, 10}, "Target");
    target.hp = 10;
    // Compares addresses and reads nothing from the person, who is destroyed before the test ends.
    services.isLastTarget = [&](AbsItem* item) { return item == &target; };
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(40));
    BulletRecycle& pool = BulletRecycle::Instance();
    engine::GameObject* model = engine::GameObject::Create("bullet").Get();
    model->AddComponent<Bullet>();
    model->SetActive(false);
    pool.originObj = engine::Ref<engine::GameObject>(model);
    gun.NormalMotion(player, Aimed());      // The bullet camera.
    // Started in the same frame as the bullet camera, so two slow-downs are pending at once, and
    // the reload below adds a third delayed step.
    gun.SlowMotion(player, Aimed(), true);  // A visible bullet.
    player->ChangeState(PlayerState::Reload);
    runtime.RunFrames(2);
    // The mission's scene goes, with the player, its gun and the people; the delayed steps outlive them.
    for (engine::GameObject* gone : {target.GetGameObject(), gun.GetGameObject(), player->GetGameObject()}) {
        engine::SceneRuntime::Get().Destroy(gone);
    }
    // Long enough to outlast the three seconds of a visible bullet. The delayed steps must cope
    // with their objects being gone and still bring time back to normal.
    RunSeconds(6);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}
