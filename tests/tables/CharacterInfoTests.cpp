/*
 * Checks the CharacterInfo table, one row per look with a column for each thing worn, from four
 * sides: the order of its keys, how often and with which names each column is filled, what every
 * look must wear, and which looks own a role's mark. The tests read the shared parsed table and
 * change nothing, so they can run in any order. Some address cells by position, so the order of
 * the columns matters as well as their names.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <regex>
#include <set>

#include "ContentTables.h"

namespace {

using Counts = std::map<std::string, int>;

}  // namespace

// Column keeps row order, so this pins the order as well as the keys. The three stretches hold 21,
// 91 and 4 keys, which makes the 116 rows counted on below.
TEST(CharacterInfo, KeysRunRolesThenRandomPoolThenTheLaterRoles) {
    std::vector<std::string> keys;
    for (int n = 201; n <= 221; ++n) keys.push_back(fmt::format("CharacterInfo_{}", n));
    for (int n = 1; n <= 91; ++n) keys.push_back(fmt::format("CharacterInfo_{:02}_R", n));
    keys.insert(keys.end(), {"CharacterInfo_211_1", "CharacterInfo_222", "CharacterInfo_223", "CharacterInfo_224"});
    EXPECT_EQ(Column("CharacterInfo", "ID"), keys);
}

// A look added, removed or redressed changes these numbers, so the parts below have to be updated
// along with the table.
TEST(CharacterInfo, EveryColumnIsSetAsOftenAndFromTheNamesItMayHold) {
    struct Part {
        std::string_view column;
        int setIn;
        std::string_view names;  // a pattern for the whole value
        // Equals the number of names the pattern allows, so each allowed name is in use at least
        // once. For the hats, [1-79] means 1 to 7 and 9, which gives 8 names and leaves out 08.
        int distinct;
    };
    const Part parts[] = {
        {"hat", 38, R"(clothing_M_hat_0[1-79])", 8},
        {"clothes_in", 100, R"(clothing_M_upper_inside_(0[1-57-9]|10))", 9},
        {"clothes_out", 67, R"(clothing_M_upper_outside_(0[1-9]|1[01]))", 11},
        {"pants_in", 52, R"(clothing_M_lower_inside_0[1-5])", 5},
        {"pants_out", 86, R"(clothing_M_lower_outside_(0[1-9]|1[01]))", 11},
        {"shoes", 116, R"(clothing_M_shoes_0[1-8])", 8},
        {"beard", 63, R"(npc_beard_(0[1-9]|1[01]))", 11},
        {"hair", 66, R"(hair_M_0[1-8])", 8},
        {"hand", 116, R"(npc_M_hand_0[12])", 2},
        {"head", 116, R"(npc_M_head_0[12])", 2},
        {"accessory", 32, R"(clothing_M_accessory_0[1-8])", 8},
        {"item", 12, R"(clothing_M_item_0(1|2|3|3_1|4))", 5},
        {"prop", 0, "", 0},
    };
    for (const auto& [column, setIn, names, distinct] : parts) {
        const std::regex pattern{std::string(names)};
        std::set<std::string> seen;
        for (const auto& value : Column("CharacterInfo", column)) {
            // Blank means nothing is worn there. It is skipped here and counted through the tally
            // instead.
            if (value.empty()) continue;
            EXPECT_TRUE(std::regex_match(value, pattern)) << column << " holds " << value;
            seen.insert(value);
        }
        const auto tally = Tally("CharacterInfo", column);
        // Tally has no entry for blanks when a column is filled in every row, as shoes is, so at()
        // alone would throw. For hat, 78 blanks leave 116 - 78 = 38.
        EXPECT_EQ(116 - (tally.contains("") ? tally.at("") : 0), setIn) << column;
        EXPECT_EQ(static_cast<int>(seen.size()), distinct) << column;
    }
}

TEST(CharacterInfo, EveryLookIsDressedOnOneOfTheTwoBodies) {
    for (const auto& row : Table("CharacterInfo").rows) {
        const std::string& id = row[0];
        // The second body belongs to the last ten looks of the random pool, 82 to 91. Hands and
        // head have to switch together, or a look would mix two bodies.
        const bool secondBody = std::regex_match(id, std::regex(R"(CharacterInfo_(8[2-9]|9[01])_R)"));
        EXPECT_TRUE(!row[2].empty() || !row[3].empty()) << id << " wears nothing above";
        EXPECT_TRUE(!row[4].empty() || !row[5].empty()) << id << " wears nothing below";
        EXPECT_EQ(row[9], secondBody ? "npc_M_hand_02" : "npc_M_hand_01") << id;
        EXPECT_EQ(row[10], secondBody ? "npc_M_head_02" : "npc_M_head_01") << id;
        // Comparing the two conditions checks both directions: this look has the hat, and no other
        // look does. The next line does the same for the item.
        EXPECT_EQ(row[1] == "clothing_M_hat_09", id == "CharacterInfo_211_1") << id;
        EXPECT_EQ(row[12] == "clothing_M_item_03_1", id == "CharacterInfo_224") << id;
    }
}

// A look picked at random must never pass for a role: whoever wears a police, hostage or masked
// attacker's mark is one of the role looks made for it.
TEST(CharacterInfo, RoleMarksAreWornOnlyByTheirRoles) {
    struct Mark {
        std::string_view column, value;
        std::set<std::string> wearers;
    };
    const std::set<std::string> police = {"CharacterInfo_201", "CharacterInfo_202", "CharacterInfo_203"};
    const Mark marks[] = {
        {"hat", "clothing_M_hat_01", {"CharacterInfo_202"}},
        {"clothes_in", "clothing_M_upper_inside_03", {"CharacterInfo_202"}},
        {"clothes_out", "clothing_M_upper_outside_02", {"CharacterInfo_201"}},
        {"item", "clothing_M_item_01", police},
        {"accessory", "clothing_M_accessory_01", {"CharacterInfo_201", "CharacterInfo_202"}},
        {"item", "clothing_M_item_04", {"CharacterInfo_221", "CharacterInfo_222"}},
        {"item", "clothing_M_item_02", {"CharacterInfo_210"}},
        {"hat", "clothing_M_hat_05", {"CharacterInfo_207", "CharacterInfo_209"}},
        {"clothes_out", "clothing_M_upper_outside_04", {"CharacterInfo_203", "CharacterInfo_209", "CharacterInfo_218"}},
        {"clothes_in", "clothing_M_upper_inside_10", {"CharacterInfo_214"}},
        {"pants_out", "clothing_M_lower_outside_11", {"CharacterInfo_214"}},
    };
    // The sets must be equal, so a mark fails both when a stranger wears it and when one of its
    // roles has lost it.
    for (const auto& [column, value, wearers] : marks) {
        std::set<std::string> found;
        const auto& table = Table("CharacterInfo");
        const auto index = *table.ColumnIndex(column);
        for (const auto& row : table.rows) {
            if (row[index] == value) found.insert(row[0]);
        }
        EXPECT_EQ(found, wearers) << value;
    }
}
