/*
 * Checks the game's data layer against a real database file: what a new player holds, what
 * outlives a restart, and the rules of shop, upgrades, missions, events and timers. The fixture
 * gives a test its own data directory, and the database is first touched when a test asks for the
 * GameData singleton. Most tests change a row in place through the shared pointer they are handed
 * and then read the effect through another call, so they rely on the getters giving out the same
 * row. GameData::Clear() plays the part of a restart: what is read after it has to come from
 * storage. The host's side, such as purchases, downloads and adverts, is played by callbacks set
 * on Services().
 */
#include "data/GameData.h"

#include "data/DataFixture.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/StartupError.h"
#include "engine/base/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace {

// The base class constructor runs first, so the record classes are registered and the data path
// points into the temporary directory before the context is prepared or a table is opened.
class GameDataTest : public DataTest {
protected:
    GameDataTest() { context.Prepare(); }

    // The row is used without a null check, so the id has to be in the item table. Weapon and
    // paint ids are counted here as well as currencies.
    int Count(const std::string& id) { return data().GetItemInfo(id)->count; }
    // Asks for the instance on each call instead of keeping a reference, so that a test which
    // calls GameData::Clear() goes on with the instance built after it.
    GameData& data() { return GameData::Instance(); }

    GameContext& context = GameContext::Instance();
};

TEST_F(GameDataTest, ANewPlayerHoldsTheStartingItems) {
    EXPECT_EQ(Count(GameData::ID_BUCKS), 3000);
    EXPECT_EQ(Count(GameData::ID_GOLDS), 0);
    EXPECT_EQ(Count(GameData::ID_ENERGY), 17);
    int weapons = 0;
    for (const auto& weapon : data().GetWeaponInfos()) weapons += data().IsOwned(*weapon) ? 1 : 0;
    // Two weapons are owned, yet the three slots below name three different ones: a weapon can
    // stand in a slot without being owned.
    EXPECT_EQ(weapons, 2);
    EXPECT_EQ(data().GetEquipedWeaponInfo(1)->ID, "WeaponInfo_01");
    EXPECT_EQ(data().GetEquipedWeaponInfo(2)->ID, "WeaponInfo_07");
    EXPECT_EQ(data().GetEquipedWeaponInfo(3)->ID, "WeaponInfo_10");
    EXPECT_EQ(context.GetKvPref<std::string>("PLAYER_EQUIPED_RODUZA"), "WeaponInfo_01");
    EXPECT_TRUE(data().Generated());
}

TEST_F(GameDataTest, ChangesAreWrittenAndSeenByTheNextStart) {
    data().UpdateItemInfo(GameData::ID_BUCKS, -500, true);
    data().GetMissionInfo("MissionInfo_01")->is_done = true;
    // Setting is_done changes the row in memory only as far as this test relies on it; Update()
    // comes before the Clear() below so that the change can be read back.
    data().Update(data().GetMissionInfo("MissionInfo_01"));
    // The counter ignores spending and counts gains, not amounts: -500 leaves it at 0, and +100
    // then makes it 1.
    EXPECT_EQ(context.st_bucks_earned(), 0);
    data().UpdateItemInfo(GameData::ID_BUCKS, 100, true);
    EXPECT_EQ(context.st_bucks_earned(), 1);

    GameData::Clear();
    // 3000 - 500 + 100 = 2600, read by an instance that was built after both changes.
    EXPECT_EQ(Count(GameData::ID_BUCKS), 2600);
    EXPECT_TRUE(data().GetMissionInfo("MissionInfo_01")->is_done);
}

// The float nearest to 1.05 lies a little below it. 5000 times that float is 5249.99976, which a
// conversion to int would cut to 5249; rounded to single precision the product is 5250 again.
// Moving the sum to double can therefore cost the player a unit.
TEST_F(GameDataTest, PacksAreGrantedInSinglePrecision) {
    context.st_vippoint(55);  // VIP 2, whose factor is 1.05.
    ASSERT_EQ(data().GetCurrentVipInfo()->ID, "VipInfo_02");
    ASSERT_TRUE(data().GrantCurrencyPack(0));  // Bucks_01: 5000 cash.
    EXPECT_EQ(Count(GameData::ID_BUCKS), 3000 + 5250);
    EXPECT_EQ(context.st_vippoint(), 75);
    EXPECT_FALSE(data().GrantCurrencyPack(12));
}

TEST_F(GameDataTest, EnergyIsBoughtOnlyWhenSomeIsMissing) {
    // Exactly the price of the later refill, so that the purchase has to end at zero gold.
    data().UpdateItemInfo(GameData::ID_GOLDS, 18, true);
    EXPECT_TRUE(data().IsEnergyFull());  // 17 of 12.
    EXPECT_FALSE(data().FillEnergy());
    EXPECT_EQ(Count(GameData::ID_GOLDS), 18);

    // Energy may stand above its maximum of 12. Paying 14 takes it from 17 to 3, below the
    // maximum, and from then on the refill timer has to run.
    EXPECT_TRUE(data().CostEnergy(14));
    EXPECT_TRUE(data().Services().HasBgTimer(GameData::TIMER_ENERGY));
    EXPECT_EQ(context.energy_count(), 3);
    EXPECT_FALSE(data().CostEnergy(4));
    // 12 - 3 = 9 points are missing and cost 18 gold, 2 for each. The refill brings the count up
    // to 12; it does not add 12 to it.
    EXPECT_EQ(data().GetEnergyCostCount(), 18);
    EXPECT_TRUE(data().FillEnergy());
    EXPECT_EQ(Count(GameData::ID_ENERGY), 12);
    EXPECT_EQ(Count(GameData::ID_GOLDS), 0);
    // Counts the purchase, not the 18 gold.
    EXPECT_EQ(context.st_gold_spent(), 1);
}

TEST_F(GameDataTest, LevelsStopAtTheTopWithAFullBar) {
    struct Case {
        int exp;
        int level;
        float progress;
    };
    // A level begins exactly at its threshold: 44 is still level 1 with 44/45 of the bar, and 45
    // is level 2 with an empty one. Level 60 is the last; beyond its threshold the bar fills up
    // and stays at 1 however large the number gets.
    const Case cases[] = {{0, 1, 0.0f},       {44, 1, 44.0f / 45.0f}, {45, 2, 0.0f},
                          {216610, 60, 0.0f}, {999999, 60, 1.0f},     {5000000, 60, 1.0f}};
    for (const Case& c : cases) {
        auto exp = data().GetItemInfo(GameData::ID_EXP);
        // Written straight into the shared row, with no Update(), so the level has to be worked
        // out from the live count and not from a value kept earlier.
        exp->count = c.exp;
        EXPECT_EQ(data().GetCurrentLevelup()->level, c.level) << c.exp;
        EXPECT_FLOAT_EQ(data().GetLevelupProgress(), c.progress) << c.exp;
    }
}

TEST_F(GameDataTest, RandomLooksStayUntilTheMissionEnds) {
    const auto& characters = data().SelectAll<CharacterInfo>();
    // The look is remembered under the spawn id, so the second request below has to give the very
    // same row, not merely an equal one. An explicit character id, as for "x", is looked up
    // without a draw.
    const auto first = data().GetCharacterInfo("MissionInfo_01_SpawnInfo_002", GameData::RANDOM_CHARACTER);
    ASSERT_TRUE(first);
    EXPECT_THAT(first->ID, testing::HasSubstr("_R"));
    EXPECT_NE(first, characters.back());
    EXPECT_EQ(data().GetCharacterInfo("MissionInfo_01_SpawnInfo_002", GameData::RANDOM_CHARACTER), first);
    EXPECT_EQ(data().GetCharacterInfo("x", "CharacterInfo_201")->ID, "CharacterInfo_201");

    // With no random look left to draw, the draw gives none instead of going on for ever.
    data().ClearRandomCharacterInfos();
    // Has to be a reference: the rows are erased from the list the draw itself uses. A copy would
    // leave the random looks in place and the null below would not come.
    auto& rows = data().SelectAll<CharacterInfo>();
    std::erase_if(rows, [](const auto& row) { return row->ID.find("_R") != std::string::npos; });
    EXPECT_EQ(data().GetCharacterInfo("MissionInfo_01_SpawnInfo_002", GameData::RANDOM_CHARACTER), nullptr);
}

TEST_F(GameDataTest, SpawnRowsAreHandedOutAsCopies) {
    auto rows = data().GetSpawnInfos("MissionInfo_01");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ID, "MissionInfo_01_SpawnInfo_001");
    // Spawn rows differ from mission and item rows here: a caller may change what it was given,
    // and the next request still shows the table's own values.
    rows[1]->tag = "changed";
    EXPECT_NE(data().GetSpawnInfos("MissionInfo_01")[1]->tag, "changed");
    EXPECT_TRUE(data().GetSpawnInfos("MissionInfo_999").empty());
}

TEST_F(GameDataTest, MissionsAreListedInOrderAndOpenByTheirConditions) {
    const auto& missions = data().GetMissionInfos();
    for (std::size_t i = 1; i < missions.size(); ++i) {
        EXPECT_LE(missions[i - 1]->mission_order, missions[i]->mission_order);
    }
    EXPECT_EQ(data().GetNextMissionInfo()->ID, "MissionInfo_01");
    EXPECT_TRUE(data().IsMissionUnlock("MissionGroup_01"));
    EXPECT_FALSE(data().IsMissionUnlock("MissionGroup_02"));
    // Setting the flag on the shared row is enough to open the group, so the unlock condition is
    // evaluated when asked and not stored.
    data().GetMissionInfo("MissionInfo_34")->is_done = true;
    EXPECT_TRUE(data().IsMissionUnlock("MissionGroup_02"));
    // The number 5 is answered with the first group, not with null.
    EXPECT_EQ(data().GetMissionGroup(5)->ID, "MissionGroup_01");
    // The two negations cancel out: this expects the group at index 0 to be unlocked.
    EXPECT_FALSE(data().IsGroupUnlock(*data().GetMissionGroup(0)) == false);
    EXPECT_TRUE(data().IsGroupUnlock(*data().GetMissionGroup(1)));  // Its unlocking mission is done now.
    const int count = data().GetMissionCount(1, MissionInfo::TYPE_RODUZA);
    EXPECT_EQ(data().GetMissionInfoProgressStr(1, MissionInfo::TYPE_RODUZA), fmt::format("1/{}", count));
    // Nothing but MissionInfo_34 and this group's state was touched, and the daily mission still
    // reads 1/1, so the first number is no count of finished missions.
    EXPECT_EQ(data().GetMissionInfoProgressStr(1, MissionInfo::TYPE_DAILY), "1/1");
    EXPECT_EQ(data().GetMissionGroups(false).size(), 1u);
    EXPECT_FALSE(data().GetMissionInfo("MissionInfo_01")->missionGroup == nullptr);
}

TEST_F(GameDataTest, AGrantIsMadeOnceForEachTokenOfItsCauseAcrossAStart) {
    // Runs inside GrantOnce(), and only for a token that is new for its key. The returned 7 is
    // kept as the record's value. The energy has to outlive GameData::Clear() together with the
    // record, or the energy + 1 below would not hold.
    const auto giveEnergy = [&] {
        data().UpdateItemInfo(GameData::ID_ENERGY, 1, false);
        return 7;
    };
    EXPECT_EQ(data().GetGrant("timer"), nullptr);
    EXPECT_FALSE(data().IsTableExist<GrantRecord>());  // Asking makes nothing.
    const int energy = Count(GameData::ID_ENERGY);
    EXPECT_TRUE(data().GrantOnce("timer", "1000", giveEnergy));
    GameData::Clear();  // The cause comes back after a crash: the grant is not made again.
    EXPECT_FALSE(data().GrantOnce("timer", "1000", giveEnergy));
    EXPECT_EQ(Count(GameData::ID_ENERGY), energy + 1);
    EXPECT_EQ(data().GetGrant("timer")->value, 7);
    // One key holds one record at a time: the token "2000" takes the place of "1000", and the
    // callback runs again.
    EXPECT_TRUE(data().GrantOnce("timer", "2000", giveEnergy));  // The next cause of its kind.
    EXPECT_EQ(Count(GameData::ID_ENERGY), energy + 2);
    data().CloseGrant("timer");
    // Cleared once more to show that the closed record is gone from storage too, not just from
    // memory.
    GameData::Clear();
    EXPECT_EQ(data().GetGrant("timer"), nullptr);
}

TEST_F(GameDataTest, ADamagedDatabaseStopsTheStartAndIsLeftAlone) {
    const std::string garbage = "this is no database, and it must stay as it is";
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before GameData opens it.
        std::ofstream(DbPath(), std::ios::binary) << garbage;
    }
    EXPECT_THROW(GameData::Instance(), engine::StartupError);
    EXPECT_FALSE(GameData::StartupFailure().empty());
    // After a failed start TryInstance() gives null where Instance() throws, which lets a caller
    // ask without handling the exception.
    EXPECT_EQ(GameData::TryInstance(), nullptr);
    std::ifstream file(DbPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), garbage);
}

TEST_F(GameDataTest, AFirstInstallCutShortStopsTheStartAndIsTriedAgainAtTheNext) {
    // A table that refuses every row stands in for a disk that fills up during the first install.
    sqlite3* db = nullptr;
    // The test opens the database itself, before the first Instance(), so that the install meets a
    // table that is already there.
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE MissionUnlock (mission_type TEXT PRIMARY KEY, unlock_condition TEXT "
                           "CHECK(0), lock_describe TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_THROW(GameData::Instance(), engine::StartupError);
    EXPECT_THAT(GameData::StartupFailure(), testing::HasSubstr("could not be installed"));
    EXPECT_EQ(GameData::TryInstance(), nullptr);

    // Takes the obstacle away and closes this connection before the next try. No Clear() is needed
    // in between: a failed start leaves no instance behind, and Instance() builds again.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE MissionUnlock", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_NO_THROW(GameData::Instance());
    EXPECT_EQ(Count(GameData::ID_BUCKS), 3000);
}

TEST_F(GameDataTest, IsBuiltOnAWorkerWhileTheMainThreadWritesPreferences) {
    GameData::WorkaroundNewGenerator();
    std::atomic<bool> done = false;
    std::thread worker([&] {
        GameData::Instance();
        done.store(true, std::memory_order_release);
    });
    int seconds = 0;
    // The main thread goes on writing counters and preferences until the worker is through, so the
    // building overlaps with writes. The acquire load pairs with the worker's release store: once
    // it reads true, all that the worker wrote before is visible here.
    while (!done.load(std::memory_order_acquire)) {
        context.st_time_played(++seconds);
        engine::PlayerPrefs::SetInt("TMP_OPEN", seconds);
        std::this_thread::yield();
    }
    worker.join();
    // TryInstance() is used because it does not hide a missing instance: it has to find the one
    // the worker left.
    ASSERT_NE(GameData::TryInstance(), nullptr);
    EXPECT_EQ(data().SelectAll<AchievementInfo>().size(), 41u);
    for (const auto& achievement : data().SelectAll<AchievementInfo>()) {
        EXPECT_NE(achievement->expression, nullptr) << achievement->condition;
    }
}

}  // namespace

namespace {

TEST_F(GameDataTest, WeaponStatsAddTheReachedPartLevelsAndAnAvailablePaint) {
    auto weapon = data().GetWeaponInfo("WeaponInfo_01");
    weapon->partMuzzleLevel = 2;
    data().WeaponInfoCalc(*weapon);
    // `gains` sums the rows already reached and `all` sums every row, which is what the weapon's
    // maximum has to show.
    int gains = 0, all = 0;
    for (const auto& row : data().GetWeaponUpgrades("WeaponInfo_01", "muzzle")) {
        all += row->damage;
        // Part levels count from zero and add up: level 2 brings in rows 0, 1 and 2, shown to the
        // player as 3/6. The untouched parts stand at level 0 and still give their row 0.
        if (row->part <= 2) gains += row->damage;
    }
    for (const char* part : {"body", "scope", "magazine"}) {
        for (const auto& row : data().GetWeaponUpgrades("WeaponInfo_01", part)) {
            all += row->damage;
            if (row->part == 0) gains += row->damage;
        }
    }
    EXPECT_EQ(weapon->GetDamageCurrent(), weapon->damage + gains);
    EXPECT_EQ(weapon->maxima[WeaponInfo::Damage], weapon->damage + all);
    EXPECT_EQ(weapon->PartStr("muzzle"), "3/6");
    EXPECT_EQ(weapon->GetWeaponUpgradeNext("muzzle")->part, 3);
    EXPECT_FLOAT_EQ(weapon->GetProgress(WeaponInfo::Damage), weapon->GetDamageCurrent() / 100.0f);

    // Ten upgrades from level 2 stop at 5, the last of the six levels. A part name the weapon does
    // not have gives 0.
    for (int i = 0; i < 10; ++i) weapon->PartLevelUpgrade("muzzle");
    EXPECT_EQ(weapon->partMuzzleLevel, 5);
    EXPECT_TRUE(weapon->IsUpperLimit("muzzle"));
    EXPECT_EQ(weapon->PartLevelUpgrade("barrel"), 0);

    const auto paints = data().GetPaintInfos("WeaponInfo_01");
    ASSERT_FALSE(paints.empty());
    data().InstallPaintInfo("WeaponInfo_01", paints[0]->ID);
    paints[0]->recharge = true;
    data().WeaponInfoCalc(*weapon);
    EXPECT_EQ(weapon->paintInfo, paints[0]);
    paints[0]->recharge = false;
    data().GetItemInfo(paints[0]->ID)->count = 0;
    // No WeaponInfoCalc() in between: the weapon keeps its paint, but whether the paint counts is
    // decided on each reading. With no uses left and no recharge its damage drops out, and it
    // returns as soon as recharge is set.
    EXPECT_EQ(weapon->GetDamageCurrent(), weapon->damage + weapon->upgraded[WeaponInfo::Damage]);
    paints[0]->recharge = true;
    EXPECT_EQ(weapon->GetDamageCurrent(), weapon->damage + weapon->upgraded[WeaponInfo::Damage] + paints[0]->damage);
}

}  // namespace

namespace {

TEST_F(GameDataTest, ARealMoneyOfferIsGrantedAfterARestart) {
    std::vector<int> requested;
    data().Services().purchase = [&](int product) { requested.push_back(product); };
    ASSERT_TRUE(data().BuyLtoInfo(data().GetLtoInfoByKey("Newbee_01")));
    EXPECT_THAT(requested, testing::ElementsAre(12));
    EXPECT_EQ(Count("item02"), 0);  // Nothing until the host confirms.

    GameData::Clear();  // The game was closed before the host answered.
    // The host reports only a product number, so the offer waiting for it has to be found in what
    // was stored before the Clear(). The grant uses that mark up, which is why the second call
    // below is refused.
    ASSERT_TRUE(data().GrantLtoPurchase(12));
    EXPECT_EQ(Count("item02"), 150);
    EXPECT_EQ(Count("WeaponInfo_02"), 1);
    // The granted weapon goes straight into its slot, in place of WeaponInfo_01.
    EXPECT_EQ(data().GetEquipedWeaponInfo(1)->ID, "WeaponInfo_02");
    EXPECT_EQ(context.st_vippoint(), 50);
    EXPECT_FALSE(data().GrantLtoPurchase(12));  // Granted once.
}

TEST_F(GameDataTest, AnOfferThatCannotBePaidIsNotBought) {
    std::vector<int> requested;
    data().Services().purchase = [&](int product) { requested.push_back(product); };
    auto offer = data().GetLtoInfoByKey("Elite_01");
    offer->price_count = 60;  // No product stands for such a price.
    EXPECT_FALSE(data().BuyLtoInfo(offer));
    EXPECT_TRUE(requested.empty());
    // A refused purchase must leave no pending mark, or a later host answer could be taken for
    // this offer.
    EXPECT_FALSE(context.ContainsKvPref(GameData::PREF_PURCHASE_LTO_KEY));
    EXPECT_FALSE(data().BuyLtoInfo(data().GetLtoInfoByKey("Energy_01")));  // 20 gold; the player has none.
    // Exactly the price. An offer priced in gold is paid and granted at once, without the host.
    data().UpdateItemInfo("item02", 20, true);
    EXPECT_TRUE(data().BuyLtoInfo(data().GetLtoInfoByKey("Energy_01")));
    EXPECT_EQ(Count("item02"), 0);
}

TEST_F(GameDataTest, APartUpgradeIsPaidOnceAndFinishedForGold) {
    auto weapon = data().GetWeaponInfo("WeaponInfo_01");
    data().WeaponInfoCalc(*weapon);
    const auto next = weapon->GetWeaponUpgradeNext("body");
    const int cash = Count("item01");
    // The first call charges the row's price and starts a timer under that row's id; a call while
    // the timer runs finishes the upgrade for gold instead.
    ASSERT_TRUE(weapon->Upgrade("body"));
    EXPECT_EQ(Count("item01"), cash - next->price);
    EXPECT_EQ(context.st_weapon_upgrade(), 1);
    EXPECT_TRUE(weapon->IsUpgrading("body"));

    // Due, but not yet taken in by the timer check: a second tap charges nothing.
    data().Services().plainTimers[next->ID] = 0;
    EXPECT_FALSE(weapon->Upgrade("body"));
    EXPECT_EQ(Count("item01"), cash - next->price);

    data().Services().plainTimers[next->ID] = 30 * 60;  // Half an hour left: 10 gold.
    data().UpdateItemInfo("item02", 10, true);
    ASSERT_TRUE(weapon->Upgrade("body"));
    EXPECT_EQ(weapon->partBodyLevel, 1);
    EXPECT_EQ(Count("item02"), 0);
    EXPECT_FALSE(data().Services().HasBgTimer(next->ID));

    // Pairs of minutes and gold. Two minutes or less cost nothing in this table; up to half an
    // hour the price is about a third of the minutes, and then it rises more slowly: 30 minutes
    // cost 10, 45 cost 13 and 60 cost 16.
    const int prices[][2] = {{2, 0}, {3, 1}, {5, 2}, {10, 4}, {20, 7}, {45, 13}, {60, 16}};
    for (const auto& [minutes, price] : prices) EXPECT_EQ(WeaponUpgrade::CdPriceOfMinutes(minutes), price) << minutes;
}

}  // namespace

namespace {

TEST_F(GameDataTest, TheFirstDailyMissionAndWeaponAreFixedAndLaterOnesDrawn) {
    EXPECT_EQ(data().GetDailyMission()->ID, "MissionInfo_Daily_04");
    EXPECT_EQ(context.GetKvPref<std::string>("DAILY_WEAPON"), "WeaponInfo_28");
    EXPECT_EQ(context.daily_weapon_id(), "WeaponInfo_28");
    // The list holds only the mission of the day, although the table has several daily ones.
    EXPECT_EQ(data().GetMissionInfos(1, MissionInfo::TYPE_DAILY).size(), 1u);
    // The draw is random, so it is repeated; a single one would seldom show a row that must not
    // come up.
    for (int day = 0; day < 30; ++day) {
        data().ResetDailyMission();
        const auto mission = data().GetDailyMission();
        EXPECT_EQ(mission->mission_group, MissionInfo::GROUP_DAILY);
        EXPECT_NE(mission->ID, "MissionInfo_Daily_03");  // The last of the daily missions is never drawn.
        EXPECT_FALSE(data().IsDailyMissionDone());
    }
}

TEST_F(GameDataTest, DailyChallengesAreDrawnOncePerGroupAndCountFromTheDraw) {
    // Set before the draw, because a challenge notes the counter's value when it is drawn.
    // Progress then starts from 100 and not from zero.
    context.st_mission_complete(100);
    EXPECT_TRUE(data().IsAvailableDailyChallenge());  // The day-count challenge asks for no growth.
    auto challenges = data().GetDailyChallenges();
    ASSERT_EQ(challenges.size(), 8u);
    for (int day = 0; day < 20; ++day) {
        data().ResetDailyChallenge();
        challenges = data().GetDailyChallenges();
        for (int group = 1; group <= 8; ++group) {
            // Group numbers start at 1 and the list at 0, so group 3 sits at index 2.
            EXPECT_EQ(challenges[static_cast<std::size_t>(group - 1)]->group_id, group);
            RecordList<DailyChallengeInfo> rows;
            for (const auto& row : data().SelectAll<DailyChallengeInfo>()) {
                if (row->group_id == group) rows.push_back(row);
            }
            // The last row of a group is left out of the draw. A group with a single row is
            // exempt, since that row is all there is to draw.
            if (rows.size() > 1) EXPECT_NE(challenges[static_cast<std::size_t>(group - 1)], rows.back());
        }
    }
    for (const auto& challenge : challenges) {
        if (challenge->target_key == "st_mission_complete") EXPECT_EQ(challenge->init_value, 100);
    }
}

TEST_F(GameDataTest, AchievementsShowOneStepOfEachGroup) {
    const auto shown = data().GetAchievementInfos();
    std::set<std::string> groups;
    for (const auto& row : data().SelectAll<AchievementInfo>()) groups.insert(row->group_id);
    ASSERT_EQ(shown.size(), groups.size());
    EXPECT_FALSE(data().IsAvailableAchievement());
    context.st_time_played(3600);
    EXPECT_TRUE(data().IsAvailableAchievement());
}

}  // namespace

namespace {

TEST_F(GameDataTest, EventsRunFromTheirStartForTheirHours) {
    const auto event = data().GetEventInfo("EventInfo_01");
    const auto start = EventInfo::ParseTime(event->time_start);
    ASSERT_TRUE(start);
    EXPECT_EQ(std::chrono::sys_days(std::chrono::year(2018) / 3 / 27), *start);
    // 12 PM is noon: 12:30 PM is 750 minutes after midnight. Month comes first, and text of
    // another form gives an empty result.
    EXPECT_EQ(EventInfo::ParseTime("3/27/2018 12:30:00 PM").value() - *start, std::chrono::minutes(12 * 60 + 30));
    EXPECT_FALSE(EventInfo::ParseTime("27.3.2018"));
    // The start itself is not yet inside the event, while the end, 192 hours later, is not yet
    // past it. 192 hours are 8 days, hence March 27 to April 4.
    EXPECT_FALSE(event->IsAvailable(*start));
    EXPECT_TRUE(event->IsAvailable(*start + std::chrono::hours(1)));
    EXPECT_FALSE(event->IsExpired(*start + std::chrono::hours(192)));
    EXPECT_TRUE(event->IsExpired(*start + std::chrono::hours(193)));
    EXPECT_EQ(event->GetStartStr(), "[1F2C61]Start Time[-]: Mar.27");
    EXPECT_EQ(event->GetDeadlineStr(), "[1F2C61]Deadline[-]: Apr.04");

    context.st_easter_event1_complete(3);
    EXPECT_EQ(event->GetConditionKey(), "st_easter_event1_complete");
    EXPECT_EQ(event->GetProgressStr(), "[decf9d](3/25)[-]");
    EXPECT_FALSE(event->IsDone());
    EXPECT_FALSE(event->IsRewarded());
    // Reward() marks the event as rewarded at 3 of 25, so it does not look at IsDone(); that is
    // for the caller to ask first.
    EXPECT_EQ(event->Reward()->count, 1);
    EXPECT_TRUE(event->IsRewarded());

    const auto easter = data().Find(&FestivalInfo::ID, "FestivalInfo_01");
    const auto end = *EventInfo::ParseTime("4/4/2018 12:00:00 AM") + std::chrono::hours(192);
    // From a day upwards only whole days are shown, so 50 hours give 2. Below a day it is a clock,
    // and past the end the clock runs on with a minus: 3723 seconds are 1:02:03.
    EXPECT_EQ(easter->GetTimeStr(end - std::chrono::hours(50)), "2 DAYS LEFT");
    EXPECT_EQ(easter->GetTimeStr(end - std::chrono::seconds(5 * 3600 + 7 * 60 + 9)), "05:07:09");
    EXPECT_EQ(easter->GetTimeStr(end + std::chrono::seconds(3723)), "-01:02:03");
    const auto festival = data().Find(&FestivalInfo::ID, "FestivalInfo_02");
    EXPECT_THAT(data().GetEventGroups(*festival), testing::ElementsAre("GROUP MATCH", "FINAL"));
    // A festival without named groups gives one empty name, not an empty list.
    EXPECT_THAT(data().GetEventGroups(*data().Find(&FestivalInfo::ID, "FestivalInfo_01")), testing::ElementsAre(""));
}

TEST_F(GameDataTest, GuideTipsComeWhenTheirMissionsAreDoneAndOncePerDay) {
    EXPECT_EQ(data().GetAvailableGuideInfo("MissionState"), nullptr);
    data().GetMissionInfo("MissionInfo_itemtutorial_01")->is_done = true;
    const auto tip = data().GetAvailableGuideInfo("MissionState");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->id, "1.0");
    data().TriggerGuideInfo(tip);
    EXPECT_NE(data().GetAvailableGuideInfo("MissionState"), tip);

    context.daily_mission_played(2);
    const auto daily = data().GetAvailableGuideInfo("MissionState");
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->condition, "daily_mission_played==2");
    data().TriggerGuideInfo(daily);
    // The key is "daily_" followed by the condition's text, hence the doubled word. Resetting the
    // daily guides clears it, so the tip may come again.
    EXPECT_TRUE(context.GetKvPref<bool>("daily_daily_mission_played==2"));
    data().ResetDailyGuideInfos();
    EXPECT_FALSE(context.GetKvPref<bool>("daily_daily_mission_played==2"));

    EXPECT_EQ(data().GetGuideInfoByCondition("daily_mission_played==2"), daily);  // The first of six.
    // Conditions are matched as text, so the added spaces are enough to miss.
    EXPECT_EQ(data().GetGuideInfoByCondition("daily_mission_played == 2"), nullptr);
    const auto onceADay = data().GetGuideInfosReuseType(GuideInfo::TYPE_REUSE_DAILY_ONCE);
    EXPECT_FALSE(onceADay.empty());
    for (const auto& guide : onceADay) EXPECT_EQ(guide->reuse_type, GuideInfo::TYPE_REUSE_DAILY_ONCE);
}

}  // namespace

namespace {

TEST_F(GameDataTest, PaintsApplyWhileTheyHaveUsesTimeOrRefillThemselves) {
    const auto paints = data().GetPaintInfos("WeaponInfo_01");
    ASSERT_GE(paints.size(), 3u);
    const auto& paint = paints[0];
    auto item = data().GetItemInfo(paint->ID);
    item->count = 0;
    paint->recharge = false;
    EXPECT_FALSE(paint->IsAavailable());
    EXPECT_TRUE(paint->IsNeedRecharge());
    // Recharge makes an empty paint usable but does not fill it: it is available and in need of a
    // recharge at the same time.
    paint->recharge = true;
    EXPECT_TRUE(paint->IsAavailable());
    EXPECT_TRUE(paint->IsNeedRecharge());

    item->count = 3;
    EXPECT_EQ(paint->GetInfo(), "3 MISSIONS LEFT");
    paint->Cost();
    EXPECT_EQ(paint->GetInfoShort(), "2 LEFT");
    paint->TriggerTime();  // Not a timed paint.
    EXPECT_FALSE(data().Services().HasBgTimer(paint->ID));

    int bonuses = 0;
    for (const int value : {paint->damage, paint->reload, paint->zoom, paint->stability, paint->cart}) {
        bonuses += value > 0 ? 1 : 0;
    }
    // The bonuses above zero are handed out by GetPartInfo() counting from 1, so with two of them
    // the third request is empty.
    EXPECT_EQ(bonuses, 2);
    EXPECT_GT(paint->GetPartInfo(1)->value, 0);
    EXPECT_GT(paint->GetPartInfo(2)->value, 0);
    EXPECT_FALSE(paint->GetPartInfo(3));

    paints[0]->Install();
    // One paint per weapon: installing the second has to clear the flag of the first.
    paints[2]->Install();
    EXPECT_EQ(data().GetPaintInfoByWeapon("WeaponInfo_01"), paints[2]);
    EXPECT_FALSE(paints[0]->install);
    paints[2]->Uninstall();
    EXPECT_EQ(data().GetPaintInfoByWeapon("WeaponInfo_01"), nullptr);
    EXPECT_EQ(data().GetPaintInfoByWeapon("WeaponInfo_07"), nullptr);
}

}  // namespace

namespace {

TEST_F(GameDataTest, VipPointsPostTheLevelAndSwitchAdvertsOff) {
    std::vector<std::string> posted;
    std::vector<bool> adFree;
    data().Services().postVipInfo = [&](const std::shared_ptr<VipInfo>& vip) { posted.push_back(vip->ID); };
    data().Services().setAdFree = [&](bool on) { adFree.push_back(on); };
    context.st_vippoint(21);
    context.st_vippoint(22);
    // The level is posted on each change of points, but adverts are switched off only on reaching
    // VipInfo_01, at 22 points; level 0 sends no call at all.
    EXPECT_THAT(posted, testing::ElementsAre("VipInfo_00", "VipInfo_01"));
    EXPECT_THAT(adFree, testing::ElementsAre(true));
    EXPECT_EQ(data().GetNextVipInfo()->ID, "VipInfo_02");
    EXPECT_EQ(data().GetVipName(), "1");
    context.st_vippoint(5000);
    // At the top there is no next level, so the last one is given again; an offset beyond the end
    // is held to it in the same way.
    EXPECT_EQ(data().GetNextVipInfo()->ID, "VipInfo_05");
    EXPECT_EQ(data().GetVipInfoOffset(6)->ID, "VipInfo_05");
}

}  // namespace

namespace {

TEST_F(GameDataTest, MissionHintsNameThePartThatRaisesAStatBelowItsRecommendation) {
    auto weapon = data().GetWeaponInfo("WeaponInfo_01");
    data().WeaponInfoCalc(*weapon);
    const int zoom = weapon->GetZoomCurrent();
    const std::string part = weapon->GetNextPart(MissionInfo::KEY_ZOOM);
    ASSERT_FALSE(part.empty());
    struct Case {
        int recommended;
        int checkType;
    };
    // For zoom, 9 or more below the recommendation is type 2, 1 to 8 below is type 1, and a stat
    // that reaches it is type 0 with no hint.
    for (const Case& c : {Case{zoom + 9, 2}, Case{zoom + 8, 1}, Case{zoom + 1, 1}, Case{zoom, 0}}) {
        // Starts at a value no case expects, so a check that leaves it unset fails.
        int checkType = -1;
        const std::string hint = weapon->Check({{MissionInfo::KEY_ZOOM, c.recommended}}, checkType);
        EXPECT_EQ(checkType, c.checkType) << c.recommended;
        EXPECT_EQ(hint, c.checkType ? part : "") << c.recommended;
    }
    // A roduza rifle's damage is red below the recommendation divided by 1.3.
    const int damage = weapon->GetDamageCurrent();
    const std::string damagePart = weapon->GetNextPart(MissionInfo::KEY_DAMAGE);
    ASSERT_FALSE(damagePart.empty());
    // With damage 100 this is 130 + 2 = 132, and 132 / 1.3 is about 101.5, above 100, so it is
    // red. 101 / 1.3 is about 78, so one point short is only yellow. The 2 makes up for the
    // fraction lost in the cast.
    const int far = static_cast<int>(static_cast<float>(damage) * 1.3f) + 2;
    EXPECT_EQ(weapon->CheckRed(MissionInfo::KEY_DAMAGE, far), damagePart);
    EXPECT_EQ(weapon->CheckRed(MissionInfo::KEY_DAMAGE, damage + 1), "");
    EXPECT_EQ(weapon->CheckYellow(MissionInfo::KEY_DAMAGE, damage + 1), damagePart);
    EXPECT_TRUE(weapon->CheckRed("KEY_NONE", 999).empty());
    // Without a margin, one point below the recommendation is enough; none for a key that names no stat.
    EXPECT_EQ(weapon->Check(std::pair<std::string, int>(MissionInfo::KEY_ZOOM, zoom + 1)), part);
    EXPECT_EQ(weapon->Check(std::pair<std::string, int>(MissionInfo::KEY_ZOOM, zoom)), "");
    EXPECT_EQ(weapon->Check(std::pair<std::string, int>("item04", 1)), "");
    // This form takes a function that rates a part by name and returns the part rated above zero;
    // an empty function gives no part.
    EXPECT_EQ(WeaponInfo::Check([](const std::string& p) { return p == WeaponInfo::PART_SCOPE ? 1 : 0; }), "scope");
    EXPECT_EQ(WeaponInfo::Check(nullptr), "");
}

}  // namespace

namespace {

TEST_F(GameDataTest, ARegionsContentIsFetchedOnceAndReportedWhenComplete) {
    std::map<std::string, GameDataServices::Download> downloads;
    std::set<std::string> present;
    auto& services = data().Services();
    // `present` stands for the bundles on the device and `downloads` for the host's running
    // downloads, so the test moves each of them by hand.
    services.bundleDownloaded = [&](const std::string& name) { return present.contains(name); };
    services.getDownloader = [&](const std::string& name) -> std::optional<GameDataServices::Download> {
        const auto found = downloads.find(name);
        return found == downloads.end() ? std::nullopt : std::optional(found->second);
    };
    services.startDownload = [&](const std::string& name) {
        downloads[name] = {GameDataServices::Download::Downloading, 10, 100};
    };

    std::shared_ptr<MissionInfo> regionTwo;
    for (const auto& mission : data().GetMissionInfos(2)) regionTwo = mission;
    ASSERT_TRUE(regionTwo);
    EXPECT_THAT(regionTwo->asNames, testing::ElementsAre("scene02"));
    EXPECT_FALSE(regionTwo->IsDownloaded());
    EXPECT_TRUE(data().GetMissionInfo("MissionInfo_01")->IsDownloaded());  // Region 1 ships with the game.

    regionTwo->Download();
    EXPECT_TRUE(regionTwo->IsDownloading());
    // One is added to both sides, (10 + 1) / (100 + 1), which also keeps the division defined
    // while the total is still 0.
    EXPECT_NEAR(regionTwo->GetDownloadProgress(), 11.0f / 101.0f, 1e-6);
    EXPECT_FALSE(regionTwo->IsAllDownloaderCompleted());
    regionTwo->Download();  // Already asked for: nothing more starts.
    EXPECT_EQ(regionTwo->downloaders.size(), 1u);

    downloads["scene02"] = {GameDataServices::Download::Completed, 100, 100};
    present.insert("scene02");
    // Reports completion once: the first call after the end gives true and the next one false, so
    // a caller has to act on the first.
    EXPECT_TRUE(regionTwo->IsAllDownloaderCompleted());
    EXPECT_FALSE(regionTwo->IsAllDownloaderCompleted());
    EXPECT_TRUE(regionTwo->IsDownloaded());

    // A weapon needs no bundle on a device that plays with packaged models.
    EXPECT_TRUE(data().GetWeaponInfo("WeaponInfo_01")->IsDownloaded());
}

}  // namespace

namespace {

TEST_F(GameDataTest, OffersRunWhileTheirTimerDoes) {
    auto& services = data().Services();
    const auto newbie = data().GetLtoInfoByKey("Newbee_01");
    newbie->Offering(true);
    EXPECT_TRUE(services.HasBgTimer("TIMER_LTO_Newbee_01"));
    // The offer's time is in hours and the timer's in seconds.
    EXPECT_EQ(services.plainTimers["TIMER_LTO_Newbee_01"], newbie->time * 3600.0);
    auto running = data().GetOfferingLtoInfos();
    EXPECT_NE(std::find(running.begin(), running.end(), newbie), running.end());
    // The once-only offer runs without a timer.
    const auto luxury = data().GetLtoInfoByKey("Luxury_01");
    EXPECT_NE(std::find(running.begin(), running.end(), luxury), running.end());
    EXPECT_TRUE(data().IsOffering(LtoInfo::TYPE_ONCE));

    services.RemoveBgTimer("TIMER_LTO_Newbee_01");  // Lapsed.
    // Asking for the running offers also tidies up: an offer whose timer has lapsed loses its
    // is_offering flag here.
    running = data().GetOfferingLtoInfos();
    EXPECT_EQ(std::find(running.begin(), running.end(), newbie), running.end());
    EXPECT_FALSE(newbie->is_offering);

    // A row stored as offering whose timer was lost starts again, once per run.
    newbie->is_offering = true;
    newbie->Init();
    EXPECT_TRUE(services.HasBgTimer("TIMER_LTO_Newbee_01"));
    services.RemoveBgTimer("TIMER_LTO_Newbee_01");
    newbie->Init();
    EXPECT_FALSE(services.HasBgTimer("TIMER_LTO_Newbee_01"));
}

}  // namespace

namespace {

TEST_F(GameDataTest, WeaponModelsComeFromPackagesOrBundles) {
    const auto weapon = data().GetWeaponInfo("WeaponInfo_01");
    EXPECT_EQ(weapon->GetModelSource().path, "weapon_all/roduza_rifle_01_all");
    // Packaged files do not always carry the part's own name, so the expected path differs from
    // the id.
    EXPECT_EQ(weapon->GetPartModelSource("roduza_muzzle_02")->path, "weapon/roduza_muzzle_01");
    EXPECT_EQ(weapon->GetPartModelSource("roduza_clip_01B")->path, "weapon/roduza_clip_011");

    auto& services = data().Services();
    std::set<std::string> present;
    services.isHighTier = [] { return true; };
    // Only names that begin with "roduza" have a bundle here, which is why scope_x below keeps its
    // packaged path on a high-tier device.
    services.bundleExists = [](const std::string& name) { return name.starts_with("roduza"); };
    services.bundleFileName = [](const std::string& name) { return "pack_" + name + ".assetbundle"; };
    services.bundleDownloaded = [&](const std::string& name) { return present.contains(name); };
    // The bundle exists but is not on the device yet: a whole weapon shows a placeholder model,
    // while a single part gives nothing.
    const WeaponInfo::ModelSource waiting = weapon->GetModelSource();
    EXPECT_TRUE(waiting.placeholder);
    EXPECT_EQ(waiting.path, "weapon_all/roduza_rifle_black_all");
    EXPECT_FALSE(weapon->GetPartModelSource("roduza_muzzle_02"));
    present = {"pack_" + weapon->model_id + "_asl.assetbundle", "pack_roduza_muzzle_02_asl.assetbundle"};
    EXPECT_EQ(weapon->GetModelSource().path, "r://pack_" + weapon->model_id + "_asl." + weapon->model_id + "_asl");
    EXPECT_EQ(weapon->GetPartModelSource("roduza_muzzle_02")->path,
              "r://pack_roduza_muzzle_02_asl.roduza_muzzle_02_asl");
    EXPECT_EQ(weapon->GetPartModelSource("scope_x")->path, "weapon/scope_x");
    EXPECT_EQ(weapon->GetFallbackModelPath(), "weapon_all/roduza_rifle_01_all");
}

}  // namespace

namespace {

TEST_F(GameDataTest, EveryConditionOfTheTablesParses) {
    std::vector<std::string> conditions;
    for (const auto& row : data().SelectAll<AchievementInfo>()) conditions.push_back(row->condition);
    for (const auto& row : data().SelectAll<EventInfo>()) conditions.push_back(row->condition);
    for (const auto& row : data().SelectAll<GuideInfo>()) {
        // Only guides of these two pack types hold an expression in their condition, so the others
        // are not parsed.
        if (row->pack_type == GuideInfo::TYPE_PACK_GC || row->pack_type == GuideInfo::TYPE_PACK_WEAPON) {
            conditions.push_back(row->condition);
        }
    }
    for (const auto& row : data().SelectAll<MissionInfo>()) {
        conditions.push_back(row->win_trigger);
        conditions.push_back(row->lose_trigger);
    }
    for (const auto& row : data().SelectAll<SpawnInfo>()) conditions.push_back(row->gen_condition);
    int parsed = 0;
    for (const std::string& condition : conditions) {
        if (condition.empty()) continue;
        // Value() is called too, since a condition can parse and still fail when it is evaluated.
        // The count goes up only after that.
        EXPECT_NO_THROW({
            GameContextBoolExpression::Get(condition).Value();
            ++parsed;
        }) << condition;
    }
    // The achievements alone are 41 rows, so more than 41 means that other tables added conditions
    // as well.
    EXPECT_GT(parsed, 41);
}

}  // namespace
