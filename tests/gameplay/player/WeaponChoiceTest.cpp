/*
 * Checks which gun the player takes into a mission and how the scope camera follows the zoom stat.
 * The fixture points the database helper at a temporary folder before it asks for GameData, so
 * that the data is a fresh player's. The tests pass made-up missions to ChooseWeapon and compare
 * the result with the equipped gun by pointer.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/RoduzaRifle.h"
#include "support/TempDir.h"

namespace {

/// The player choosing its gun from a fresh player's data.
class WeaponChoice : public PlayerTest {
protected:
    WeaponChoice() {
        FenraSqliteHelper::SetDataPath(data.Path());
        GameData::Instance();
    }
    ~WeaponChoice() override {
        // The preference and GameData are reached through singletons that outlive the fixture, so
        // what one test leaves there could reach the next.
        GameContext::Instance().SetKvPref<std::string>("DAILY_WEAPON", "");
        GameData::Clear();
    }

    static std::shared_ptr<MissionInfo> Mission(const std::string& id, int weaponType, int type = 1) {
        auto mission = std::make_shared<MissionInfo>();
        mission->ID = id;
        mission->weapon_type = weaponType;
        mission->type = type;
        return mission;
    }

    TempDir data;
};

}  // namespace

TEST_F(WeaponChoice, TheFirstMissionsPlayAFixedGunAndLeaveTheOwnedOneAsItIs) {
    const auto owned = GameData::Instance().GetEquipedWeaponInfo(WeaponInfo::TYPE_RODUZA);
    ASSERT_TRUE(owned);
    // Kept as plain numbers, because `owned` is a shared pointer and would show the same change on
    // both sides of a later comparison.
    const int damage = owned->GetDamageCurrent(), cart = owned->GetCartCurrent();
    for (const char* id : {"MissionInfo_01", "MissionInfo_02", "MissionInfo_add01"}) {
        const auto weapon = player->ChooseWeapon(Mission(id, WeaponInfo::TYPE_RODUZA));
        ASSERT_TRUE(weapon) << id;
        // A different pointer with the same ID means a separate record, so its fixed stats cannot
        // overwrite the player's own.
        EXPECT_NE(weapon, owned) << id;
        EXPECT_EQ(weapon->ID, owned->ID) << id;
        EXPECT_EQ(weapon->GetDamageCurrent(), 20) << id;
        EXPECT_EQ(weapon->GetReloadCurrent(), 35) << id;
        EXPECT_EQ(weapon->GetZoomCurrent(), 55) << id;
        EXPECT_EQ(weapon->GetStabilityCurrent(), 30) << id;
        EXPECT_EQ(weapon->GetCartCurrent(), 3) << id;
    }
    EXPECT_EQ(owned->GetDamageCurrent(), damage);
    EXPECT_EQ(owned->GetCartCurrent(), cart);
    // Any other mission plays the equipped gun of its class itself.
    EXPECT_EQ(player->ChooseWeapon(Mission("MissionInfo_03", WeaponInfo::TYPE_RODUZA)), owned);
    const auto assault = player->ChooseWeapon(Mission("MissionInfo_04", 2));
    ASSERT_TRUE(assault);
    EXPECT_EQ(assault->type, 2);
}

TEST_F(WeaponChoice, ADailyMissionPlaysItsStoredWeaponOrElseTheEquippedOne) {
    GameContext& context = GameContext::Instance();
    context.SetKvPref<std::string>("DAILY_WEAPON", "WeaponInfo_07");
    const auto daily = player->ChooseWeapon(Mission("MissionInfo_Daily_04", 2, MissionInfo::TYPE_DAILY));
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->ID, "WeaponInfo_07");
    EXPECT_EQ(context.daily_weapon_id(), "WeaponInfo_07");

    // An ID that matches no weapon falls back to the equipped gun of the mission's class, and
    // daily_weapon_id() then gives that gun's ID.
    context.SetKvPref<std::string>("DAILY_WEAPON", "no such weapon");
    const auto fallback = player->ChooseWeapon(Mission("MissionInfo_Daily_04", 2, MissionInfo::TYPE_DAILY));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback, GameData::Instance().GetEquipedWeaponInfo(2));
    EXPECT_EQ(context.daily_weapon_id(), fallback->ID);
}

TEST_F(WeaponChoice, TheScopeAtFullZoomNarrowsWithTheZoomStatFromTenDegreesToTwo) {
    player->zoomInNearCamera =
        engine::Ref<engine::Camera>(engine::GameObject::Create("near")->AddComponent<engine::Camera>());
    struct Case {
        int zoom;
        float fov;
    };
    // Between zoom 40 and 100 the angle falls in a straight line from 10 to 2: zoom 70 is halfway,
    // so 10 - 30 * 8 / 60 = 6. Values outside are held at the ends, so 120 gives 2 and 20 gives
    // 10.
    for (const Case& c : {Case{100, 2}, Case{120, 2}, Case{70, 6}, Case{40, 10}, Case{20, 10}}) {
        auto weapon = Weapon(30);
        // Set before Give hands the gun over, because the camera is checked straight afterwards.
        weapon->zoom = c.zoom;
        Give<RoduzaRifle>(weapon);
        EXPECT_FLOAT_EQ(player->zoomInNearCamera->fieldOfView, c.fov) << c.zoom;
    }
}
