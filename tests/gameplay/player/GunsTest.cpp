/*
 * Drives the guns through the player's state machine on the simulated clock and checks shots,
 * cartridges, zoom and states. Two tests call the stat formulas directly; the others give the
 * player a gun, start the main loop, request a state or post a key, and run frames until the
 * result is due. Damage is read from what the Dummy in the line of fire has heard, so a shot
 * counts only when it arrives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "gameplay/player/AssaultRifle.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/RoduzaRifle.h"

using ::testing::Contains;

namespace {

class Guns : public PlayerTest {
protected:
    /// Runs the player's machine, as the mission's start does.
    void Start() { player->StartRoutine(player->MainLoopC(), "MainLoopC"); }
};

}  // namespace

// The sway stops at both ends: 10 gives the same as 20, and 120 the same as 110. A stability of 60
// lands midway, at 0.75 between 0.5 and 1 and at 26.5 between 8 and 45.
TEST_F(Guns, SwayAndReloadFollowTheStats) {
    struct Case {
        int stability;
        float roduza;
        float repeating;
    };
    for (const Case& c :
         {Case{60, 0.75f, 26.5f}, Case{20, 0.5f, 8}, Case{110, 1, 45}, Case{120, 1, 45}, Case{10, 0.5f, 8}}) {
        auto weapon = Weapon(10);
        weapon->stability = c.stability;
        EXPECT_FLOAT_EQ(Give<RoduzaRifle>(weapon).GetSta(), c.roduza) << c.stability;
        EXPECT_FLOAT_EQ(Give<AssaultRifle>(weapon).GetSta(), c.repeating) << c.stability;
    }
    EXPECT_NEAR(RoduzaRifle::ReloadSeconds(35), 2.153f, 0.001f);
    EXPECT_FLOAT_EQ(RoduzaRifle::ReloadSeconds(20), 3.5f);
    EXPECT_FLOAT_EQ(AbsRepeatingGun::ReloadSeconds(40), 2.0f);
    EXPECT_FLOAT_EQ(RoduzaRifle::ReloadSeconds(100), 1.58f);
}

TEST_F(Guns, APistolNeverSwaysAndDragsScaleByClass) {
    auto weapon = Weapon(10);
    Pistol& pistol = Give<Pistol>(weapon);
    AimCurve* curve = pistol.GetGameObject()->AddComponent<AimCurve>();
    pistol.aimCurve = engine::Ref<AimCurve>(curve);
    // The curve is attached before Init, after which both of its scales must read 0.
    pistol.Init("");
    EXPECT_EQ(curve->xScale, 0);
    EXPECT_EQ(curve->yScale, 0);
    EXPECT_EQ(pistol.GetDelta({10, 4}, 0), engine::Vec2(10, 4));
    // A second argument of 4 divides the pistol's drag by 5, while for the rifle below 1 already
    // divides it by 6.
    EXPECT_EQ(pistol.GetDelta({10, 4}, 4), engine::Vec2(2, 0.8f));
    EXPECT_EQ(Give<RoduzaRifle>(weapon).GetDelta({12, 6}, 1), engine::Vec2(2, 1));
}

TEST_F(Guns, ARoduzaPressWhileIdleOpensTheScopeAndTheNextFires) {
    Dummy& person = Person("person", {0, 0, 10});
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30, 3));
    Start();
    runtime.RunFrames(3);
    ASSERT_EQ(player->CurrentState(), PlayerState::Idle);
    player->ChangeState(PlayerState::Fire);
    runtime.RunFrames(3);
    // The first press spends nothing: all 3 cartridges remain and only the zoom has changed.
    EXPECT_EQ(gun.current_cart, 3);
    EXPECT_FLOAT_EQ(player->zoom, RoduzaRifle::kOpenZoom);
    RunSeconds(0.5f);
    EXPECT_EQ(player->CurrentState(), PlayerState::Aim);
    player->ChangeState(PlayerState::Fire);
    RunSeconds(0.2f);
    EXPECT_EQ(gun.current_cart, 2);
    EXPECT_THAT(person.heard, Contains("damage 30"));
    EXPECT_THAT(sounds, Contains("scream"));
}

TEST_F(Guns, TheLastRoduzaCartridgeGoesBackToAimThenReloadsAndReturnsToItsZoom) {
    Person("person", {0, 0, 10});
    RoduzaRifle& gun = Give<RoduzaRifle>(Weapon(30, 1));
    Start();
    player->Zoom(0.5f);
    RunSeconds(0.5f);
    ASSERT_EQ(player->CurrentState(), PlayerState::Aim);
    player->ChangeState(PlayerState::Fire);
    runtime.RunFrames(2);
    EXPECT_EQ(gun.current_cart, 0);
    RunSeconds(0.6f);  // The reload waits for the scope to finish opening again.
    EXPECT_EQ(player->CurrentState(), PlayerState::Reload);
    // The 40 matches the reload stat that Weapon sets, and the extra 0.3 seconds leave room for
    // the return to Aim.
    RunSeconds(RoduzaRifle::ReloadSeconds(40) + 0.3f);
    EXPECT_EQ(gun.current_cart, 1);
    EXPECT_FLOAT_EQ(player->zoom, 0.5f);
    EXPECT_EQ(player->CurrentState(), PlayerState::Aim);
}

TEST_F(Guns, HoldingFireEmptiesTheMagazineAtTheFireRateThenReloads) {
    Dummy& person = Person("person", {0, 0, 10});
    auto weapon = Weapon(1, 3);
    weapon->fire_rate = 0.1f;
    AssaultRifle& gun = Give<AssaultRifle>(weapon);
    Start();
    runtime.RunFrames(2);
    player->ChangeState(PlayerState::Fire);
    RunSeconds(0.15f);
    // At 0.1 seconds a shot, the first two fall within 0.15 seconds; the third empties the
    // magazine of 3 and leads to the reload.
    EXPECT_EQ(person.Count("damage 1"), 2);
    RunSeconds(0.3f);
    EXPECT_EQ(person.Count("damage 1"), 3);
    EXPECT_EQ(player->CurrentState(), PlayerState::Reload);
    RunSeconds(AbsRepeatingGun::ReloadSeconds(40) + 0.2f);
    EXPECT_EQ(gun.current_cart, 3);
    EXPECT_EQ(player->CurrentState(), PlayerState::Idle);
}

TEST_F(Guns, ReleasingFireEndsTheLoopWithoutAnotherShot) {
    Dummy& person = Person("person", {0, 0, 10});
    auto weapon = Weapon(1, 30);
    weapon->fire_rate = 0.5f;
    Give<AssaultRifle>(weapon);
    Start();
    runtime.RunFrames(2);
    player->ChangeState(PlayerState::Fire);
    RunSeconds(0.2f);
    // Released at 0.2 seconds, before the second shot is due at 0.5. The further second would show
    // any shot that slipped through.
    player->LastState();
    RunSeconds(1);
    EXPECT_EQ(person.Count("damage 1"), 1);
    EXPECT_EQ(player->CurrentState(), PlayerState::Idle);
}

TEST_F(Guns, ATapThatEndsBeforeTheFireStartsStillShootsOnce) {
    Dummy& person = Person("person", {0, 0, 10});
    auto weapon = Weapon(1, 30);
    weapon->fire_rate = 0.5f;
    Give<AssaultRifle>(weapon);
    Start();
    runtime.RunFrames(2);
    // Let go before the next frame: the way back waits behind the Fire before its first shot.
    player->ChangeState(PlayerState::Fire);
    player->fsmMachine->ChangeState(PlayerState::Idle);
    // A second is two fire intervals, so a Fire state that failed to end would show up as extra
    // shots.
    RunSeconds(1);
    EXPECT_EQ(person.Count("damage 1"), 1);
    EXPECT_EQ(player->CurrentState(), PlayerState::Idle);
}

TEST_F(Guns, TheFireKeyWorksOnlyWhereTheFireButtonCould) {
    engine::InputSystem::EnsureInstalled();
    Dummy& person = Person("person", {0, 0, 10});
    auto weapon = Weapon(1, 30);
    weapon->fire_rate = 0.2f;
    Give<AssaultRifle>(weapon);
    Start();
    runtime.RunFrames(2);
    bool busy = true;
    // Reads the local by reference, so changing busy later changes the answer without installing
    // the function again.
    services.uiBusy = [&] { return busy; };
    const auto press = [&](bool down) {
        engine::Input::Post(engine::KeyEvent{engine::Key::F, down});
        runtime.RunFrames(2);
    };
    press(true);
    RunSeconds(0.3f);
    EXPECT_EQ(person.Count("damage 1"), 0);
    // The key is let go while the UI is still busy, so the next press is a fresh one and not a
    // held key carried over.
    press(false);
    busy = false;
    press(true);
    RunSeconds(0.3f);
    press(false);
    RunSeconds(0.5f);
    EXPECT_EQ(player->CurrentState(), PlayerState::Idle);
    // The key is held for longer than one 0.2 second interval, so the count has only a lower
    // bound.
    EXPECT_GE(person.Count("damage 1"), 1);
}
