/*
 * Checks that ids written in one content table exist as keys in the table they point to. Named
 * collects the ids from a column, and a list of references pairs each collection with its target
 * table and the names allowed without a row. One loop then looks them all up, so a new link
 * between tables usually needs just one more entry in that list. A second test covers weapons and
 * paints, which must also be items, and mission groups, which must be in use by missions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ContentTables.h"
#include "engine/base/Text.h"

namespace {

using Values = std::vector<std::string>;

/// The values of a column, each comma list split, leaving out empty values and the exempt ones.
Values Named(std::string_view table, std::string_view column, const std::set<std::string>& exempt = {},
             const std::function<bool(std::size_t row)>& where = nullptr) {
    // A cell "A,B" gives two names, and duplicates are kept. The exempt values are dropped here,
    // before any lookup.
    Values named;
    const auto values = Column(table, column);
    for (std::size_t row = 0; row < values.size(); ++row) {
        // The filter gets the row's index, not its contents, so it must look the row up in the
        // same table the column came from.
        if (where && !where(row)) continue;
        for (auto& value : engine::Split(values[row], ',')) {
            if (!value.empty() && !exempt.contains(value)) named.push_back(std::move(value));
        }
    }
    return named;
}

/// Rows of GuideInfo with one of the given pack types.
std::function<bool(std::size_t)> PackTypes(std::set<std::string> types) {
    // The set is moved into the lambda because the returned function outlives this call's
    // parameter. It reads column 2, pack_type, of GuideInfo whatever table Named walks, so it fits
    // GuideInfo columns only.
    return [types = std::move(types)](std::size_t row) { return types.contains(Table("GuideInfo").rows[row][2]); };
}

}  // namespace

TEST(ContentTables, EveryIdThatOneTableNamesExistsInTheOther) {
    struct Reference {
        std::string_view what;
        Values ids;
        std::string_view target;
        // Unlike the values exempted in Named, these stay in the list and are accepted at the
        // lookup, beside the target's own keys.
        std::set<std::string> extra = {};  // names that stand for something other than a row
    };
    // A guide's action is a weapon screen to open, a weapon on offer, or an offer to start.
    Values guideWeapons, guideOffers;
    for (const auto& row : Table("GuideInfo").rows) {
        const std::string& action = row[6];
        constexpr std::string_view kScreen = "WeaponSelectState,";
        // The screen prefix is tested first, whatever the pack type:
        // "WeaponSelectState,WeaponInfo_03" leaves WeaponInfo_03.
        if (action.starts_with(kScreen)) {
            // Skipping the prefix by its own size keeps the cut right if the prefix text changes.
            guideWeapons.push_back(action.substr(kScreen.size()));
        } else if (row[2] == "3" || row[2] == "4") {
            // The whole action is the weapon id here. An empty one is collected too and goes
            // through the lookup, whereas empty actions of other pack types are left out.
            guideWeapons.push_back(action);
        } else if (!action.empty()) {
            guideOffers.push_back(action);
        }
    }
    const Reference references[] = {
        {"reward items", Named("RewardInfo", "item_id"), "ItemInfo"},
        {"daily rewards", Named("DailyRewardInfo", "reward_id"), "ItemInfo"},
        {"daily second rewards", Named("DailyRewardInfo", "reward_id2"), "ItemInfo"},
        {"challenge rewards", Named("DailyChallengeInfo", "reward_id"), "ItemInfo"},
        {"achievement rewards", Named("AchievementInfo", "reward_id"), "ItemInfo"},
        {"VIP daily extras", Named("VipInfo", "daily_extra_id"), "ItemInfo"},
        {"level-up rewards", Named("Levelup", "type", {"0.0"}), "ItemInfo"},
        {"offer currencies", Named("LtoInfo", "price", {"USD"}), "ItemInfo"},
        {"item prices", Named("ItemInfo", "price"), "ItemInfo"},
        {"item second prices", Named("ItemInfo", "price2"), "ItemInfo"},
        {"power-up recommendations", Named("MissionInfo", "powerup_lmt"), "ItemInfo"},
        {"upgraded weapons", Named("WeaponUpgrade", "weapon_id"), "WeaponInfo"},
        {"painted weapons", Named("PaintInfo", "weapon_id"), "WeaponInfo"},
        {"event rewards", Named("EventInfo", "reward_id"), "WeaponInfo"},
        {"guide weapons", guideWeapons, "WeaponInfo"},
        {"offers of rewards", Named("RewardInfo", "key"), "LtoInfo"},
        {"festival packages", Named("FestivalInfo", "package_ids"), "LtoInfo"},
        {"guide offers", guideOffers, "LtoInfo"},
        {"festival events", Named("FestivalInfo", "event_ids"), "EventInfo"},
        {"event missions", Named("EventInfo", "event_params"), "MissionInfo"},
        {"unlock missions", Named("MissionUnlock", "unlock_condition"), "MissionInfo"},
        {"guide missions", Named("GuideInfo", "condition", {}, PackTypes({"0", "1", "4"})), "MissionInfo"},
        {"spawn missions", Named("SpawnInfo", "MissionInfo_ID"), "MissionInfo", {"MissionInfo_Daily_08"}},
        {"spawn looks", Named("SpawnInfo", "character_id"), "CharacterInfo", {"CharacterInfo_000"}},
        {"spawn toughness", Named("SpawnInfo", "property_id"), "PropertyInfo"},
    };
    for (const auto& [what, ids, target, extra] : references) {
        const auto keys = Keys(target);
        // Without this, a column that yields no ids would pass the loop below with nothing
        // checked.
        EXPECT_FALSE(ids.empty()) << what;
        for (const auto& id : ids) EXPECT_TRUE(keys.contains(id) || extra.contains(id)) << what << ": " << id;
    }
}

TEST(ContentTables, EveryWeaponAndPaintIsAlsoAnItem) {
    const auto items = Keys("ItemInfo");
    for (const auto& weapon : Keys("WeaponInfo")) EXPECT_TRUE(items.contains(weapon)) << weapon;
    for (const auto& paint : Keys("PaintInfo")) EXPECT_TRUE(items.contains(paint)) << paint;
    const auto groups = Tally("MissionInfo", "mission_group");
    // This holds one way only: missions may use groups, such as 999, that MissionGroup need not
    // list.
    for (const auto& group : Column("MissionGroup", "mission_group")) EXPECT_TRUE(groups.contains(group)) << group;
    // Keeps the exemption for spawn looks above meaningful: CharacterInfo_000 is a name spawns may
    // use that has no row.
    EXPECT_FALSE(Keys("CharacterInfo").contains("CharacterInfo_000"));
}
