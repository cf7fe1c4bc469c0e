/*
 * Holds the progression tables (levels, toughness grades, items, guides, offers, missions and
 * spawns) to the exact contents the game data is expected to have. Cells are read mostly by column
 * position, so row[n] follows the header order pinned in the table shape tests, and moving a
 * column shifts what these checks read. Whole columns are summarised with Tally, which counts how
 * often a value occurs, and compared as complete maps, so one extra or missing value fails. The
 * spawn test also parses a layout CSV and walks it in step with the SpawnInfo rows.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>
#include <tuple>

#include "ContentTables.h"
#include "engine/base/Text.h"
#include "tables/TableSource.h"

namespace {

// A cell that is no integer makes value() throw std::bad_optional_access, which ends the running
// test as a failure instead of comparing a made-up number.
int Int(const std::string& text) {
    return engine::ParseInt(text).value();
}

using Counts = std::map<std::string, int>;

}  // namespace

TEST(Levelup, LevelsClimbByTheCubeRuleToATerminalRow) {
    const auto& rows = Table("Levelup").rows;
    // ASSERT rather than EXPECT, because the loop below indexes 60 rows and would read past a
    // shorter table.
    ASSERT_EQ(rows.size(), 61u);
    for (int level = 1; level <= 60; ++level) {
        const auto& row = rows[level - 1];
        EXPECT_EQ(row[0], fmt::format("Levelup_{:02}", level));
        EXPECT_EQ(Int(row[1]), level);
        // Levels 1 to 3 are set by hand and the cube rule starts at 4: 64 + 40 + 10 = 114. The
        // rule itself would give 67 for level 3, not the 75 held here.
        const int exp = level == 1 ? 0 : level == 2 ? 45 : level == 3 ? 75 : level * level * level + 10 * level + 10;
        EXPECT_EQ(Int(row[2]), exp) << level;
        // Row level - 2 is the level before this one; level 1 has no such row, hence the guard.
        if (level > 1) EXPECT_GT(Int(row[2]), Int(rows[level - 2][2]));
        EXPECT_EQ(row[4], level == 1 ? "0.0" : "item02");
        EXPECT_EQ(row[5], level == 1 ? "0" : "2");
    }
    EXPECT_EQ(Tally("Levelup", "rank")["General"], 6);
    EXPECT_EQ(Tally("Levelup", "rank")["Private 1st Class"], 3);
    // The 61st row closes the table with an empty key, so code that walks the levels must not take
    // it for level 61.
    EXPECT_EQ(rows.back()[0], "");
}

// A key has three parts joined by underscores: the second repeats the hp column and the third is
// the grade. The single row named Normal has no grade, so the grades add up to 1211 while the
// rages, counted before the skip, add up to all 1212 rows.
TEST(PropertyInfo, GradesAndRagesAreCountedAsTheCatalogueHolds) {
    Counts grades, rages;
    for (const auto& row : Table("PropertyInfo").rows) {
        ++rages[row[3]];
        EXPECT_EQ(row[2], "0");
        if (row[0] == "Normal") continue;
        const auto pieces = engine::Split(row[0], '_');
        // Stops the test before pieces[1] and pieces[2] are read from a key that splits
        // differently.
        ASSERT_EQ(pieces.size(), 3u) << row[0];
        EXPECT_EQ(pieces[1], row[1]) << row[0];
        ++grades[pieces[2]];
    }
    EXPECT_EQ(grades, (Counts{{"1", 301}, {"2", 303}, {"3", 301}, {"4", 306}}));
    EXPECT_EQ(rages, (Counts{{"0.3", 300}, {"0.5", 310}, {"0.8", 296}, {"1.0", 306}}));
}

// The positions are fixed: rows 0 to 6 are the fixed items, 7 to 34 the weapons, 35 is Daily07 and
// 36 to 90 the paints, 91 rows in all. An item inserted anywhere but at the end shifts the offsets
// used below.
TEST(ItemInfo, FixedItemsThenWeaponsThenDaily07ThenPaintsInNumberOrder) {
    const auto& rows = Table("ItemInfo").rows;
    const std::vector<std::string> fixed = {"item01", "item02", "item03", "item04", "item05", "item06", "itemexp"};
    const std::map<std::string, std::string> tips = {{"1", "Roduza rifle"}, {"2", "Assault rifle"}, {"3", "Pistol"}};
    for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(rows[i][0], fixed[i]);
    for (int n = 1; n <= 28; ++n) {
        const auto& row = rows[6 + n];
        const std::string weapon = fmt::format("WeaponInfo_{:02}", n);
        EXPECT_EQ(row[0], weapon);
        EXPECT_EQ(row[1], Cell("WeaponInfo", weapon, "name"));
        // The tip is derived from the weapon's type; at() throws for a type outside 1 to 3.
        EXPECT_EQ(row[5], tips.at(Cell("WeaponInfo", weapon, "type")));
        // Weapons 7 and 10 start with a count of 1, the others with 0.
        EXPECT_EQ(row[3], n == 7 || n == 10 ? "1" : "0") << weapon;
    }
    EXPECT_EQ(rows[35][0], "Daily07");
    for (int n = 1; n <= 55; ++n) EXPECT_EQ(rows[35 + n][0], fmt::format("Paint_{:02}", n));
    EXPECT_EQ(Cell("ItemInfo", "item01", "count"), "3000");
    EXPECT_EQ(Cell("ItemInfo", "item02", "count"), "0");
}

TEST(GuideInfo, TipsStandInNumberOrderWithTheirKindsAndPages) {
    const auto ids = Column("GuideInfo", "id");
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], fmt::format("{}.0", i + 1));
    Counts kinds;
    // The key joins pack_type and reuse_type, so "3,2" stands for 25 rows with pack type 3 and
    // reuse type 2.
    for (const auto& row : Table("GuideInfo").rows) ++kinds[row[2] + "," + row[3]];
    EXPECT_EQ(kinds, (Counts{{"0,0", 4}, {"1,1", 9}, {"2,2", 1}, {"2,3", 6}, {"3,2", 25}, {"4,1", 1}}));
    EXPECT_EQ(Tally("GuideInfo", "ui_page"), (Counts{{"MainState", 3}, {"MissionState", 41}, {"WeaponTypeState", 2}}));
    // Tips 29 and 32 must agree in all cells but the id. The lambda changes the id in its own
    // copy, so the table stays as it was.
    EXPECT_EQ(Row("GuideInfo", "29.0"), [] {
        auto same = Row("GuideInfo", "32.0");
        same[0] = "29.0";
        return same;
    }());
}

TEST(LtoInfo, PacksAndWeaponSalesByTypeAndPrice) {
    EXPECT_EQ(Tally("LtoInfo", "type"), (Counts{{"0", 4}, {"1", 7}, {"3", 6}, {"4", 25}, {"5", 1}}));
    EXPECT_EQ(Tally("LtoInfo", "price"), (Counts{{"USD", 12}, {"item02", 31}}));
    EXPECT_EQ(Tally("LtoInfo", "is_offering"), (Counts{{"False", 42}, {"True", 1}}));
    EXPECT_EQ(Tally("LtoInfo", "trigger"), (Counts{{"", 43}}));
}

TEST(MissionInfo, KeysStandInPlayOrderWithTheirGroupsAndLocks) {
    const auto& rows = Table("MissionInfo").rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& id = rows[i][0];
        // The order number is normally the row position plus one. Rows 8 and 9 carry each other's
        // numbers, 10 and 9, and rows from 124 on share 999, so mission_order is neither sorted
        // nor unique.
        const int expected = i >= 124                       ? 999
                             : id == "MissionInfo_Daily_04" ? 10
                             : id == "MissionInfo_add03"    ? 9
                                                            : int(i) + 1;
        EXPECT_EQ(Int(rows[i][1]), expected) << id;
    }
    EXPECT_EQ(rows[8][0], "MissionInfo_Daily_04");
    EXPECT_EQ(rows[9][0], "MissionInfo_add03");
    EXPECT_EQ(rows[71][0], "MissionInfo_55");
    EXPECT_EQ(rows[123][0], "MissionInfo_107");
    EXPECT_EQ(Tally("MissionInfo", "mission_group"), (Counts{{"1", 64}, {"1000", 6}, {"2", 53}, {"999", 7}}));
    EXPECT_EQ(Tally("MissionInfo", "is_locked"), (Counts{{"False", 14}, {"True", 116}}));
    EXPECT_EQ(Tally("MissionInfo", "mission_code"), (Counts{{"1.0", 130}}));
    EXPECT_EQ(Tally("MissionInfo", "reward_type"), (Counts{{"item_01", 130}}));
    const auto types = Tally("MissionInfo", "type");
    // Only these four types are pinned; they cover 69 of the 130 missions, and at() throws if one
    // is absent.
    for (const auto& [type, count] : Counts{{"2", 29}, {"3", 27}, {"4", 7}, {"6", 6}})
        EXPECT_EQ(types.at(type), count) << type;
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(rows[i][16], "") << rows[i][0] << " recommends no power-up";
    for (const auto& row : rows) {
        if (row[3] != "999") continue;
        // The prefix is 15 characters long, so substr(15) is the kill count alone:
        // "og_kill_count>=20" leaves "20". Because && stops early, substr is not reached on a cell
        // without the prefix.
        EXPECT_TRUE(row[20].starts_with("og_kill_count>=") && engine::ParseInt(row[20].substr(15))) << row[0];
        EXPECT_EQ(row[21], "og_time_used>=120") << row[0];
    }
}

// A mission is matched to a range by its group and by whether its type is 5. Group 2 with type 5,
// for instance, must pay 900 to 1500 cash. Missions that match no range, such as those of group
// 999, pass through unchecked.
TEST(MissionInfo, RewardsStayWithinWhatTheirRegionPays) {
    struct Range {
        std::string group;
        bool blackOps;
        int cashFrom, cashTo, expFrom, expTo;
    };
    const Range ranges[] = {{"1", false, 50, 500, 20, 400},
                            {"1", true, 120, 1200, 20, 400},
                            {"2", false, 120, 800, 600, 2000},
                            {"2", true, 900, 1500, 600, 2000},
                            {"1000", false, 150, 150, 35, 35}};
    const auto& table = Table("MissionInfo");
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const std::string& id = table.rows[i][0];
        const int cash = Int(table.Cell(i, "reward_num")), exp = Int(table.Cell(i, "exp"));
        for (const Range& range : ranges) {
            if (table.Cell(i, "mission_group") != range.group || (table.Cell(i, "type") == "5") != range.blackOps)
                continue;
            EXPECT_TRUE(cash >= range.cashFrom && cash <= range.cashTo) << id << " pays " << cash;
            EXPECT_TRUE(exp >= range.expFrom && exp <= range.expTo) << id << " gives " << exp << " experience";
        }
    }
}

// An empty cell and 0 both mean no recommendation; any other value must lie in its range, so
// damage_lmt 7 passes and 6 fails.
TEST(MissionInfo, RecommendedStatsAreNoneOrWithinTheirRanges) {
    const std::tuple<const char*, int, int> ranges[] = {{"damage_lmt", 7, 68},
                                                        {"reload_lmt", 30, 71},
                                                        {"zoom_lmt", 20, 86},
                                                        {"stability_lmt", 20, 66},
                                                        {"cart_lmt", 1, 30}};
    const auto& table = Table("MissionInfo");
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        for (const auto& [column, from, to] : ranges) {
            const std::string& cell = table.Cell(i, column);
            const int value = cell.empty() ? 0 : Int(cell);
            EXPECT_TRUE(value == 0 || (value >= from && value <= to))
                << table.rows[i][0] << " " << column << " " << value;
        }
    }
}

TEST(SpawnInfo, RowsFollowTheBlockLayoutOfTheMissions) {
    const auto layout = ParseCsv(*TableSource::File("SpawnInfo.layout.csv"), "SpawnInfo.layout.csv");
    int positions = 0;
    std::set<std::string> missions;
    for (const auto& block : layout.rows) {
        // A layout row holds a mission id and the number of spawn rows in its block.
        positions += Int(block[1]);
        missions.insert(block[0]);
        EXPECT_TRUE(Keys("MissionInfo").contains(block[0]) || block[0] == "MissionInfo_Daily_08") << block[0];
    }
    EXPECT_EQ(positions, 1966);
    // MissionInfo has 130 keys, so 131 different ids that pass the check above can only be all of
    // them plus MissionInfo_Daily_08.
    EXPECT_EQ(missions.size(), 131u);

    // Written rows form whole blocks, in layout order, numbered from 001 without gaps.
    const auto& rows = Table("SpawnInfo").rows;
    // Index of the next SpawnInfo row not yet matched. It only moves forward, so blocks must
    // appear in layout order.
    std::size_t at = 0;
    for (const auto& block : layout.rows) {
        if (at == rows.size()) break;
        // The table may hold just some of the blocks; a block whose mission is not next in the
        // table is passed over.
        if (rows[at][1] != block[0]) continue;
        // Once its mission matches, a block must be complete: a count of 3 needs the suffixes 001,
        // 002 and 003 in a row.
        for (int n = 1; n <= Int(block[1]); ++n, ++at) {
            ASSERT_LT(at, rows.size()) << block[0] << " stops after row " << n - 1;
            EXPECT_EQ(rows[at][0], fmt::format("{}_SpawnInfo_{:03}", block[0], n));
            EXPECT_EQ(rows[at][1], block[0]);
        }
    }
    // Rows left over belong to no later block. The message names the first of them, with the index
    // kept inside the table.
    EXPECT_EQ(at, rows.size()) << "a row stands outside the layout: " << rows[std::min(at, rows.size() - 1)][0];
}
