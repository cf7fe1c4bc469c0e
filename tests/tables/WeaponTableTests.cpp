/*
 * Checks the weapon upgrade table in depth, along with the order of weapons and their paints.
 * WeaponUpgrade is a regular grid of 28 weapons, 4 parts and 6 levels, and the first test proves
 * that layout. The later tests lean on it: they fetch one part's six rows through PartRows and use
 * the level as index, with level 0 as the starting state. Gains, prices, durations and model names
 * are then compared with expected values, in the part order of kParts.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>

#include "ContentTables.h"
#include "engine/base/Text.h"

namespace {

// The order matters: it is the row order inside a weapon and the order in which the expected
// prices and schedules below list their parts.
constexpr std::array<std::string_view, 4> kParts = {"muzzle", "body", "scope", "magazine"};
// Matches columns 7 to 12 of WeaponUpgrade in order, so index 2, zoom, is read from row[9].
constexpr std::array<std::string_view, 6> kGains = {"damage", "reload", "zoom", "stability", "cart", "rating"};

int Int(const std::string& text) {
    // Throws on a cell that is no integer, which fails the test.
    return engine::ParseInt(text).value();
}

std::string WeaponId(int number) {
    return fmt::format("WeaponInfo_{:02}", number);
}

/// The six rows of one weapon part, in table order.
std::vector<std::vector<std::string>> PartRows(std::string_view weapon, std::string_view part) {
    const auto& table = Table("WeaponUpgrade");
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : table.rows) {
        // The column called type holds the part's name, and the column called part holds the
        // level, 0 to 5. Rows are copied in table order, so the index in the result equals the
        // level.
        if (row[1] == weapon && row[2] == part) rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(WeaponUpgrade, RowsRunWeaponByWeaponPartByPartLevelByLevel) {
    const auto& rows = Table("WeaponUpgrade").rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Each weapon takes 24 rows. Index 36 gives 36 / 24 + 1 = weapon 2, part 36 / 6 % 4 = 2,
        // the scope, and level 36 % 6 = 0, under the id WeaponUpgrade_37.
        const int weapon = static_cast<int>(i / 24) + 1;
        EXPECT_EQ(rows[i][0], fmt::format("WeaponUpgrade_{:02}", i + 1));
        EXPECT_EQ(rows[i][1], WeaponId(weapon));
        EXPECT_EQ(rows[i][2], kParts[i / 6 % 4]);
        EXPECT_EQ(rows[i][3], std::to_string(i % 6));
    }
    std::vector<std::string> scope;
    // Shows that PartRows returns the right six rows in order, which the tests below depend on.
    for (const auto& row : PartRows("WeaponInfo_02", "scope")) scope.push_back(row[0]);
    EXPECT_EQ(scope, (std::vector<std::string>{"WeaponUpgrade_37", "WeaponUpgrade_38", "WeaponUpgrade_39",
                                               "WeaponUpgrade_40", "WeaponUpgrade_41", "WeaponUpgrade_42"}));
}

TEST(WeaponUpgrade, FullyUpgradedWeaponsGainTheirTemplatesTotals) {
    // damage, reload, zoom, stability, cart, rating
    const std::map<std::string_view, std::array<int, 6>> totals = {
        {"roduza A", {22, 15, 42, 16, 6, 91}}, {"roduza B", {22, 15, 42, 20, 6, 94}},
        {"roduza C", {22, 15, 30, 20, 6, 84}}, {"roduza D", {22, 15, 30, 20, 5, 82}},
        {"assault", {12, 20, 12, 24, 15, 86}}, {"pistol", {8, 22, 10, 12, 9, 69}}};
    // Picks the set of totals a weapon shares with others. Types 2 and 3 have one set each; the
    // rest are told apart by id, and an id not listed falls to "roduza C".
    const auto templateOf = [](const std::string& weapon) -> std::string_view {
        const std::string& type = Cell("WeaponInfo", weapon, "type");
        if (type == "2") return "assault";
        if (type == "3") return "pistol";
        if (weapon == "WeaponInfo_01") return "roduza A";
        if (weapon == "WeaponInfo_02" || weapon == "WeaponInfo_20" || weapon == "WeaponInfo_27") return "roduza B";
        if (weapon == "WeaponInfo_13") return "roduza D";
        return "roduza C";
    };
    for (int number = 1; number <= 28; ++number) {
        const std::string weapon = WeaponId(number);
        std::array<int, 6> sum{};
        for (const auto part : kParts) {
            for (const auto& row : PartRows(weapon, part)) {
                // Gains are steps per level, not running totals, so the finished weapon's gain is
                // the sum over all 24 rows.
                for (std::size_t g = 0; g < kGains.size(); ++g) sum[g] += Int(row[7 + g]);
            }
        }
        // Comparing the whole array covers six gains at once, in the order damage, reload, zoom,
        // stability, cart, rating.
        EXPECT_EQ(sum, totals.at(templateOf(weapon))) << weapon;
    }
}

TEST(WeaponUpgrade, PricesRiseByLevelBetween80And9000WithPinnedWeaponsAsListed) {
    const std::map<std::string, std::array<std::array<int, 5>, 4>> pinned = {
        {"WeaponInfo_01",
         {{{180, 550, 800, 1200, 1800},
           {80, 240, 420, 675, 1400},
           {90, 225, 450, 750, 1350},
           {120, 225, 800, 1000, 1200}}}},
        {"WeaponInfo_07",
         {{{200, 400, 500, 600, 700},
           {300, 400, 500, 700, 800},
           {300, 500, 600, 800, 900},
           {200, 400, 600, 800, 900}}}},
        {"WeaponInfo_10",
         {{{100, 200, 300, 300, 400},
           {200, 200, 300, 400, 500},
           {200, 300, 400, 500, 500},
           {100, 200, 400, 500, 500}}}},
        {"WeaponInfo_06",
         {{{2400, 4100, 5000, 5700, 6500},
           {2800, 4000, 5300, 6800, 8000},
           {3300, 5000, 6200, 7700, 8800},
           {2000, 3700, 6100, 7700, 9000}}}},
    };
    // Starts far above any expected price, so the first one read replaces it. Level 0, which costs
    // 0, is left out of both bounds.
    int lowest = 1 << 30, highest = 0;
    for (int number = 1; number <= 28; ++number) {
        const std::string weapon = WeaponId(number);
        for (std::size_t p = 0; p < kParts.size(); ++p) {
            const auto rows = PartRows(weapon, kParts[p]);
            EXPECT_EQ(rows[0][5], "0");
            for (int level = 1; level <= 5; ++level) {
                const int price = Int(rows[level][5]);
                // Equal neighbours are allowed: the muzzle of WeaponInfo_10 costs 300 at both
                // level 3 and level 4.
                EXPECT_GE(price, Int(rows[level - 1][5])) << weapon << " " << kParts[p] << " " << level;
                lowest = std::min(lowest, price);
                highest = std::max(highest, price);
                // Pinned prices start at level 1, so level 1 sits at index 0.
                if (pinned.contains(weapon)) EXPECT_EQ(price, pinned.at(weapon)[p][level - 1]) << weapon << kParts[p];
            }
        }
    }
    EXPECT_EQ(lowest, 80);
    EXPECT_EQ(highest, 9000);
    EXPECT_EQ(Tally("WeaponUpgrade", "price_type"), (std::map<std::string, int>{{"item01", 672}}));
    // The lowest price occurs once, at body level 1 of WeaponInfo_01, and the highest once, at
    // magazine level 5 of WeaponInfo_06.
    EXPECT_EQ(Tally("WeaponUpgrade", "price")["80"], 1);
    EXPECT_EQ(Tally("WeaponUpgrade", "price")["9000"], 1);
}

TEST(WeaponUpgrade, RoduzaPartsNameTheirModelsAndOtherPartsNone) {
    // Two digits with an optional capital letter, as in roduza_clip_03A. The group in brackets
    // captures the part's name for the comparison below.
    const std::regex model(R"(roduza_(muzzle|scope|clip)_\d\d[A-Z]?)");
    const std::map<std::string_view, std::string_view> kind = {
        {"muzzle", "muzzle"}, {"scope", "scope"}, {"magazine", "clip"}};
    for (const auto& row : Table("WeaponUpgrade").rows) {
        const std::string& accessory = row[13];
        // Bodies, and all parts of weapons whose type is not 1, must leave the model empty.
        if (row[2] == "body" || Cell("WeaponInfo", row[1], "type") != "1") {
            EXPECT_EQ(accessory, "") << row[0];
            continue;
        }
        std::smatch match;
        // Stops here on a mismatch, since match[1] means something only after a successful match.
        ASSERT_TRUE(std::regex_match(accessory, match, model)) << row[0] << " " << accessory;
        // A magazine's model is named clip, so the names are compared through the map instead of
        // directly.
        EXPECT_EQ(match[1].str(), kind.at(row[2])) << row[0];
    }
    const auto models = [](std::string_view weapon, std::string_view part) {
        std::vector<std::string> names;
        // Keeps what follows the last underscore: roduza_clip_03A becomes 03A. The list has one
        // entry per level, from 0 to 5.
        for (const auto& row : PartRows(weapon, part)) names.push_back(row[13].substr(row[13].rfind('_') + 1));
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(models("WeaponInfo_01", "scope"), (Names{"01", "02", "01", "02", "01", "02"}));
    EXPECT_EQ(models("WeaponInfo_27", "magazine"), (Names{"02", "01", "03", "04", "03", "02"}));
    EXPECT_EQ(models("WeaponInfo_06", "muzzle"), (Names(6, "06")));
    EXPECT_EQ(models("WeaponInfo_13", "magazine"), (Names(6, "03A")));
}

TEST(WeaponUpgrade, DurationsAndFinishNowColumnsFollowTheirSchedules) {
    using Seconds = std::array<int, 5>;
    const Seconds shortRun = {60, 120, 300, 600, 900}, middle = {120, 240, 600, 1200, 1800},
                  longRun = {240, 480, 1200, 2400, 3600};
    // Differs from middle only in its first two steps, 60 and 120 seconds instead of 120 and 240.
    const Seconds early = {60, 120, 600, 1200, 1800};
    const std::map<std::string_view, std::array<Seconds, 4>> schedules = {
        {"WeaponInfo_10", {shortRun, shortRun, shortRun, shortRun}},
        {"WeaponInfo_19", {middle, middle, middle, middle}},
        {"WeaponInfo_21", {longRun, longRun, longRun, longRun}},
        {"WeaponInfo_23", {early, middle, early, early}},
        {"WeaponInfo_01",
         {{{3, 60, 300, 600, 900}, {3, 60, 300, 600, 900}, {3, 60, 120, 600, 900}, {30, 60, 120, 600, 900}}}},
    };
    for (const auto& [weapon, parts] : schedules) {
        for (std::size_t p = 0; p < kParts.size(); ++p) {
            const auto rows = PartRows(weapon, kParts[p]);
            // Column 6 is the time. Level 0 is skipped, so each schedule has five entries for
            // levels 1 to 5.
            for (int level = 1; level <= 5; ++level) EXPECT_EQ(Int(rows[level][6]), parts[p][level - 1]) << weapon;
        }
    }
    // cd follows time but for six rows of the first rifle and the two weapons without finish-now.
    const std::map<std::string, std::string> cdExceptions = {{"WeaponUpgrade_02", "0"},  {"WeaponUpgrade_04", "120"},
                                                             {"WeaponUpgrade_08", "60"}, {"WeaponUpgrade_09", "120"},
                                                             {"WeaponUpgrade_14", "0"},  {"WeaponUpgrade_20", "0"}};
    // These weapons finish upgrades at no price, yet 17, 18 and 20 still have a cd and a currency;
    // only 27 and 28 lack both.
    const std::set<std::string> freeFinish = {"WeaponInfo_17", "WeaponInfo_18", "WeaponInfo_20", "WeaponInfo_27",
                                              "WeaponInfo_28"};
    for (const auto& row : Table("WeaponUpgrade").rows) {
        const bool none = row[1] == "WeaponInfo_27" || row[1] == "WeaponInfo_28";
        // The two weapons without finish-now come first, then the listed exceptions, and otherwise
        // cd must equal the time. WeaponUpgrade_04, for example, takes 300 seconds but has a cd of
        // 120.
        const std::string cd = none ? "0" : cdExceptions.contains(row[0]) ? cdExceptions.at(row[0]) : row[6];
        EXPECT_EQ(row[14], cd) << row[0];
        EXPECT_EQ(row[15], none ? "" : "item01") << row[0];
        // WeaponUpgrade_312 is a single free row: index 311 is level 5 of the magazine of weapon
        // 13.
        const bool free = row[3] == "0" || freeFinish.contains(row[1]) || row[0] == "WeaponUpgrade_312";
        EXPECT_EQ(row[16], free ? "0" : "10") << row[0];
    }
}

TEST(WeaponInfo, WeaponOrderSortsEachTypeFromFirstToLast) {
    std::map<std::string, std::vector<std::pair<int, std::string>>> byType;
    // The order number comes first in the pair, so sorting goes by it and uses the id only to
    // break ties.
    for (const auto& row : Table("WeaponInfo").rows) byType[row[4]].emplace_back(Int(row[2]), row[0]);
    const std::map<std::string, std::pair<std::string, std::string>> ends = {{"1", {"WeaponInfo_01", "WeaponInfo_06"}},
                                                                             {"2", {"WeaponInfo_07", "WeaponInfo_21"}},
                                                                             {"3", {"WeaponInfo_10", "WeaponInfo_16"}}};
    for (auto& [type, weapons] : byType) {
        std::ranges::sort(weapons);
        EXPECT_EQ(weapons.front().second, ends.at(type).first);
        EXPECT_EQ(weapons.back().second, ends.at(type).second);
        // Orders run without gaps from the type times 1000 plus 1: the seven weapons of type 2
        // hold 2001 to 2007. A new weapon in the middle means renumbering those after it.
        for (std::size_t i = 0; i < weapons.size(); ++i) EXPECT_EQ(weapons[i].first, Int(type) * 1000 + int(i) + 1);
    }
    EXPECT_EQ(byType["1"].size(), 13u);
    EXPECT_EQ(byType["2"].size(), 7u);
    EXPECT_EQ(byType["3"].size(), 8u);
}

TEST(PaintInfo, FiveDecalsForEachOfElevenRoduzasInNumberOrder) {
    const std::vector<std::string> weapons = {"WeaponInfo_01", "WeaponInfo_02", "WeaponInfo_03", "WeaponInfo_04",
                                              "WeaponInfo_05", "WeaponInfo_06", "WeaponInfo_13", "WeaponInfo_17",
                                              "WeaponInfo_18", "WeaponInfo_20", "WeaponInfo_27"};
    const auto& rows = Table("PaintInfo").rows;
    // The first decal of four weapons uses another resource, so the res_id of these rows is not
    // compared.
    const std::set<std::string> otherDecals = {"Paint_06", "Paint_11", "Paint_16", "Paint_36"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], fmt::format("Paint_{:02}", i + 1));
        // Five rows per weapon: index 12 is Paint_13, the third decal of WeaponInfo_03, with
        // resource decal_03. The 55 rows pinned in the shape test keep i / 5 within the eleven
        // weapons.
        EXPECT_EQ(rows[i][1], weapons[i / 5]);
        EXPECT_EQ(rows[i][2], std::to_string(i % 5 + 1));
        if (!otherDecals.contains(rows[i][0])) EXPECT_EQ(rows[i][3], fmt::format("decal_0{}", i % 5 + 1));
        // Paints belong to type 1 only. That type has 13 weapons, so two of them have no paints.
        EXPECT_EQ(Cell("WeaponInfo", rows[i][1], "type"), "1");
    }
}
