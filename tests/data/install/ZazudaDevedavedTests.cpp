#include "tables/install/ZazudaDevedaved.h"

#include "data/DataFixture.h"
#include "data/records/Records.h"
#include "tables/TableSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <chrono>
#include <ctime>
#include <map>
#include <set>

namespace {

using testing::HasSubstr;

class InstallerTest : public DataTest {
protected:
    // One start of the game: a new connection, the generator over it.
    bool Start() {
        FenraSqliteOrmHelper orm("game.db");
        return ZazudaDevedaved().Generate(orm);
    }

    // Runs SQL on the database file directly.
    std::optional<FenraQueryResult> Sql(const std::string& sql) {
        FenraSqliteHelper helper("game.db");
        return helper.ExecuteQuery(sql);
    }

    std::string Text(const std::string& sql) {
        const auto result = Sql(sql);
        return result && !result->Rows.empty() ? CellToText(result->Rows[0][0]) : "<none>";
    }

    static std::size_t DistinctKeys(std::string_view table) {
        std::set<std::string> keys;
        for (const auto& row : TableSource::Read(table).rows) keys.insert(row[0]);
        return keys.size();
    }
};

// The budget of a first start holds for the game as it ships; code built with a sanitizer runs a few times
// slower, and gets that much more.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr double kSlowdown = 4;
#else
constexpr double kSlowdown = 1;
#endif
#else
constexpr double kSlowdown = 1;
#endif

TEST_F(InstallerTest, FirstStartWritesEveryTableAndTheVersionQuickly) {
    // Processor time, so that a busy machine does not count against the installer.
    const std::clock_t start = std::clock();
    ASSERT_TRUE(Start()) << errors.Text();
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 0.3 * kSlowdown);

    ASSERT_EQ(ZazudaDevedaved::Tables().size(), 22u);
    for (const TableDescription& table : ZazudaDevedaved::Tables()) {
        EXPECT_EQ(Text("SELECT count(*) FROM " + std::string(table.table)), std::to_string(DistinctKeys(table.table)))
            << table.table;
    }
    EXPECT_EQ(Text("SELECT count(*) FROM DbInfo"), "1");
    EXPECT_EQ(Text("SELECT value FROM DbInfo WHERE key='version'"), "21");
    EXPECT_TRUE(errors.Lines().empty()) << errors.Text();
}

TEST_F(InstallerTest, StoresTextsAsWrittenAndMakesThePlayersColumns) {
    ASSERT_TRUE(Start()) << errors.Text();
    // Quotes are stored once, line breaks as line breaks, and bools as the words.
    EXPECT_THAT(Text("SELECT describe FROM GuideInfo WHERE describe LIKE '%learned how%'"), HasSubstr("you've"));
    EXPECT_THAT(Text("SELECT description FROM VipInfo WHERE ID='VipInfo_01'"), HasSubstr("\n"));
    EXPECT_EQ(Text("SELECT adfree FROM Golds WHERE id='Golds_01'"), "False");
    // Columns that no row names come from the record classes; the spawn table's fourteenth is the last.
    const auto spawnColumns = Sql("PRAGMA table_info('SpawnInfo')");
    ASSERT_TRUE(spawnColumns);
    ASSERT_EQ(spawnColumns->Rows.size(), 14u);
    EXPECT_EQ(CellToText(spawnColumns->Rows[13][1]), "eventTriggered");
    EXPECT_EQ(CellToText(spawnColumns->Rows[13][2]), "TEXT");
    EXPECT_EQ(Text("SELECT count(*) FROM WeaponInfo WHERE partMuzzleLevel IS NULL"), "28");
    EXPECT_EQ(Text("SELECT typeof(rage) FROM PropertyInfo WHERE ID='Normal'"), "real");
}

TEST_F(InstallerTest, SecondStartChangesNothing) {
    ASSERT_TRUE(Start()) << errors.Text();
    FenraSqliteOrmHelper orm("game.db");
    ASSERT_TRUE(ZazudaDevedaved().Generate(orm));
    // Only the version row is written again, with the same value.
    EXPECT_EQ(CellToText(orm.SqliteHelper().ExecuteScalar("SELECT total_changes()")), "1");
}

TEST_F(InstallerTest, OlderVersionRefreshesContentAndKeepsTheProgress) {
    ASSERT_TRUE(Start()) << errors.Text();
    // What a player of version 20 has: progress, a pack bought, a row of an old version, and a table from
    // before the substitute rewards existed.
    for (const char* sql : {
             "UPDATE ItemInfo SET count=5000, name='Old' WHERE ID='item01'",
             "UPDATE Golds SET adfree='True', price_dollars='$0.99', count=1 WHERE id='Golds_02'",
             "UPDATE WeaponInfo SET partMuzzleLevel=3, isNewUnlock='False', damage=1 WHERE ID='WeaponInfo_01'",
             "UPDATE MissionInfo SET is_done='True', is_locked='True', reward_num=1 WHERE ID='MissionInfo_01'",
             "UPDATE PaintInfo SET install='True', recharge='False' WHERE ID='Paint_01'",
             // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement, split to fit the line
             "INSERT INTO Golds(id, price_dollars, count, icon, adfree, vip_point) VALUES ('Golds_99', '$9', 9, '', "
             "'False', 0)",
             "DELETE FROM ItemInfo WHERE ID='item06'",
             "ALTER TABLE DailyRewardInfo DROP COLUMN reward_id2",
             "UPDATE DbInfo SET value='20' WHERE key='version'",
         }) {
        ASSERT_TRUE(Sql(sql)) << sql;
    }
    ASSERT_TRUE(Start()) << errors.Text();

    EXPECT_EQ(Text("SELECT count FROM ItemInfo WHERE ID='item01'"), "5000");
    EXPECT_EQ(Text("SELECT name FROM ItemInfo WHERE ID='item01'"), Text("SELECT 'Bucks'"));
    EXPECT_EQ(Text("SELECT count(*) FROM ItemInfo WHERE ID='item06'"), "1");
    EXPECT_EQ(
        Text("SELECT adfree || price_dollars || count FROM Golds WHERE id='Golds_02'"),
        "True" + TableSource::Read("Golds").Cell(1, "price_dollars") + TableSource::Read("Golds").Cell(1, "count"));
    EXPECT_EQ(Text("SELECT partMuzzleLevel || isNewUnlock FROM WeaponInfo WHERE ID='WeaponInfo_01'"), "3False");
    EXPECT_EQ(Text("SELECT damage FROM WeaponInfo WHERE ID='WeaponInfo_01'"),
              TableSource::Read("WeaponInfo").Cell(0, "damage"));
    EXPECT_EQ(Text("SELECT is_done || is_locked FROM MissionInfo WHERE ID='MissionInfo_01'"), "TrueTrue");
    EXPECT_EQ(Text("SELECT reward_num FROM MissionInfo WHERE ID='MissionInfo_01'"),
              TableSource::Read("MissionInfo").Cell(0, "reward_num"));
    EXPECT_EQ(Text("SELECT install || recharge FROM PaintInfo WHERE ID='Paint_01'"), "TrueFalse");
    EXPECT_EQ(Text("SELECT count(*) FROM Golds WHERE id='Golds_99'"), "1");
    EXPECT_EQ(Text("SELECT count(*) FROM DailyRewardInfo WHERE reward_id2 IS NOT NULL"), "7");
    EXPECT_EQ(Text("SELECT value FROM DbInfo"), "21");
}

// Mission 20's rows are written twice, in two designs; the later one is what the game plays, on a new
// database and on a refresh alike, and the rows are not doubled.
TEST_F(InstallerTest, ARowWrittenTwiceKeepsItsLaterValues) {
    const CsvTable spawns = TableSource::Read("SpawnInfo");
    std::map<std::string, std::vector<std::size_t>> positions;
    for (std::size_t r = 0; r < spawns.rows.size(); ++r) positions[spawns.rows[r][0]].push_back(r);
    std::vector<std::string> twice;
    bool designsDiffer = false;
    for (const auto& [id, at] : positions) {
        if (at.size() < 2) continue;
        twice.push_back(id);
        designsDiffer = designsDiffer || spawns.rows[at.front()] != spawns.rows[at.back()];
    }
    ASSERT_FALSE(twice.empty());
    ASSERT_TRUE(designsDiffer) << "the two designs are the same, so this shows nothing";

    const auto expectLater = [&] {
        for (const std::string& id : twice) {
            const auto& later = spawns.rows[positions[id].back()];
            EXPECT_EQ(Text("SELECT count(*) FROM SpawnInfo WHERE ID='" + id + "'"), "1") << id;
            for (std::size_t c = 1; c < spawns.columns.size(); ++c) {
                EXPECT_EQ(Text("SELECT " + spawns.columns[c] + " FROM SpawnInfo WHERE ID='" + id + "'"), later[c])
                    << id << " " << spawns.columns[c];
            }
        }
    };
    ASSERT_TRUE(Start()) << errors.Text();
    expectLater();
    ASSERT_TRUE(Sql("UPDATE DbInfo SET value='20'"));
    ASSERT_TRUE(Sql("DELETE FROM SpawnInfo WHERE ID='" + twice.front() + "'"));
    ASSERT_TRUE(Start()) << errors.Text();
    expectLater();
}

TEST_F(InstallerTest, AVersionRowThatIsNoNumberCountsAsTheOldest) {
    for (const char* stored : {"", "twenty-one", "21.0"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(Start()) << errors.Text();
        ASSERT_TRUE(Sql("UPDATE Levelup SET rank='Tampered'"));
        ASSERT_TRUE(Sql(std::string("UPDATE DbInfo SET value='") + stored + "'"));
        ASSERT_TRUE(Start()) << errors.Text();
        EXPECT_EQ(Text("SELECT count(*) FROM Levelup WHERE rank='Tampered'"), "0");
        EXPECT_EQ(Text("SELECT value FROM DbInfo"), "21");
    }
    // A version table without its row, as a start stopped between the two leaves it.
    ASSERT_TRUE(Sql("UPDATE Levelup SET rank='Tampered'"));
    ASSERT_TRUE(Sql("DELETE FROM DbInfo"));
    ASSERT_TRUE(Start()) << errors.Text();
    EXPECT_EQ(Text("SELECT count(*) FROM Levelup WHERE rank='Tampered'"), "0");
}

TEST_F(InstallerTest, ATableWhoseWritesFailIsRolledBackAndRepairedNextStart) {
    {
        FenraSqliteOrmHelper orm("game.db");
        orm.CreateTable<Golds>();
    }
    ASSERT_TRUE(
        Sql("CREATE TRIGGER refuse BEFORE INSERT ON Golds WHEN NEW.id='Golds_04' BEGIN SELECT "
            "RAISE(ABORT, 'refused'); END"));
    // The table existed without a version, so it is refreshed; one refused row undoes the whole table.
    EXPECT_FALSE(Start());
    EXPECT_EQ(Text("SELECT count(*) FROM Golds"), "0");
    EXPECT_EQ(Text("SELECT count(*) FROM Bucks"), "6");
    EXPECT_EQ(Text("SELECT count(*) FROM DbInfo"), "<none>");
    {
        // No transaction was left open: a new one begins.
        FenraSqliteHelper helper("game.db");
        const int failures = helper.FailureCount();
        helper.ExecuteNonQuery("begin");
        helper.ExecuteNonQuery("end");
        EXPECT_EQ(helper.FailureCount(), failures);
    }
    ASSERT_TRUE(Sql("DROP TRIGGER refuse"));
    EXPECT_TRUE(Start());
    EXPECT_EQ(Text("SELECT count(*) FROM Golds"), "6");
    EXPECT_EQ(Text("SELECT value FROM DbInfo"), "21");
}

}  // namespace

namespace {

const TableDescription& Described(std::string_view name) {
    for (const TableDescription& table : ZazudaDevedaved::Tables()) {
        if (table.table == name) return table;
    }
    throw std::out_of_range(std::string(name));
}

TEST_F(InstallerTest, WritesTheStatementsOfEachRowExactly) {
    const TableStatements golds = ZazudaDevedaved::BuildStatements(Described("Golds"));
    EXPECT_EQ(golds.existences[0], "SELECT EXISTS(SELECT * FROM Golds WHERE id='Golds_01')");
    EXPECT_EQ(golds.updates[0],
              "UPDATE Golds SET id='Golds_01', price_dollars='$1.99', count=50, "
              "icon='UI/2_all_01.ic_gold_1', vip_point=20 WHERE id='Golds_01'");
    EXPECT_EQ(golds.replaces[0],
              "REPLACE INTO Golds(id, price_dollars, count, icon, adfree, vip_point) VALUES "
              "('Golds_01', '$1.99', 50, 'UI/2_all_01.ic_gold_1', 'False', 20)");
    const TableStatements property = ZazudaDevedaved::BuildStatements(Described("PropertyInfo"));
    EXPECT_EQ(property.updates[0], "UPDATE PropertyInfo SET ID='Normal', hp=5, attack=0, rage=1.0 WHERE ID='Normal'");
    EXPECT_EQ(property.replaces[0], "REPLACE INTO PropertyInfo(ID, hp, attack, rage) VALUES ('Normal', 5, 0, 1.0)");
    const TableStatements spawns = ZazudaDevedaved::BuildStatements(Described("SpawnInfo"));
    EXPECT_THAT(spawns.replaces[0], testing::StartsWith("REPLACE INTO SpawnInfo(ID, MissionInfo_ID, character_id, "
                                                        "property_id, path, prop, tag, group_id, spawn_position, "
                                                        "spawn_rotaion, gen_condition, ai_triggers, more) VALUES ("));
    EXPECT_THAT(spawns.updates[0], testing::StartsWith("UPDATE SpawnInfo SET ID='MissionInfo_01_SpawnInfo_001', "
                                                       "MissionInfo_ID='MissionInfo_01', "));
    // The player's lock and completion of a mission are never rewritten by a refresh.
    const TableStatements missions = ZazudaDevedaved::BuildStatements(Described("MissionInfo"));
    EXPECT_THAT(missions.updates[0], testing::Not(HasSubstr("is_locked")));
    EXPECT_THAT(missions.replaces[0], testing::Not(HasSubstr("is_done")));
}

}  // namespace
