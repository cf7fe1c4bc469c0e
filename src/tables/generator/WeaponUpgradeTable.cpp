/*
 * Expands weapons, parts and levels into one row each, joining prices, durations, gains, models
 * and cooldown rules. Gain stats are checked once before the loop; list lengths are checked as the
 * rows are built. Row ids come from a running number, and the cooldown rules refer to single rows
 * by those ids. Reordering weapons or parts, or changing the level count, therefore shifts which
 * rows these rules hit.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tables/generator/RuledTable.h"

namespace {

// The order must match the columns from damage to rating, because the gains are inserted as one
// block.
constexpr std::array<std::string_view, 6> kGainStats = {"damage", "reload", "zoom", "stability", "cart", "rating"};

bool Lists(const engine::Json& list, std::string_view value) {
    return std::ranges::any_of(list, [&](const engine::Json& entry) { return entry.get<std::string>() == value; });
}

/// The entry of a level from 1 to `levels` in a list of one entry per level.
const engine::Json& AtLevel(const engine::Json& list, int level, int levels, std::string_view what) {
    // Requiring the exact length catches a list that is too long as well as one too short. Level 1
    // is entry 0, so level 0 must not be asked for.
    if (static_cast<int>(list.size()) != levels) {
        throw std::runtime_error(fmt::format("{} lists {} levels of {}", what, list.size(), levels));
    }
    return list.at(level - 1);
}

// Covers every gain set, even one that no weapon uses. The row loop asks only for known stats, so
// a misspelled one would otherwise read as "0".
void CheckGainStats(const engine::Json& gains) {
    for (const auto& [set, parts] : gains.items()) {
        for (const auto& [part, stats] : parts.items()) {
            for (const auto& [stat, values] : stats.items()) {
                if (std::ranges::find(kGainStats, stat) == kGainStats.end()) {
                    throw std::runtime_error(fmt::format("the gain set {} names the unknown stat {}", set, stat));
                }
            }
        }
    }
}

}  // namespace

// Part upgrades: weapon by weapon, part by part, level 0 and then each level that an upgrade reaches.
// Rows are numbered across the table; level 0 is the part as the weapon comes.
RuledTable WeaponUpgradeTable(const engine::Json& rules) {
    RuledTable table{"WeaponUpgrade",
                     {"ID", "weapon_id", "type", "part", "price_type", "price", "time", "damage", "reload", "zoom",
                      "stability", "cart", "rating", "accessory", "cd", "cd_price_type", "cd_price"}};
    const int levels = rules.at("levels").get<int>();
    const std::string priceType = CellText(rules.at("priceType"));
    const auto& cooldown = rules.at("cooldown");
    const auto& cooldownTimes = cooldown.at("durations");
    CheckGainStats(rules.at("gains"));

    int number = 0;
    for (const auto& weapon : rules.at("weapons")) {
        const std::string weaponId = CellText(weapon.at("weapon"));
        const auto& gains = rules.at("gains").at(weapon.at("gains").get<std::string>());
        const auto& durations = rules.at("durations").at(weapon.at("durations").get<std::string>());
        const bool noCooldown = Lists(cooldown.at("noCooldown"), weaponId);
        const bool freeFinish = Lists(cooldown.at("free"), weaponId);
        const engine::Json noModels = engine::Json::object();
        // Both branches name existing objects, so this binds without copying; noModels has to be a
        // named object for that.
        const auto& models = weapon.contains("models") ? weapon.at("models") : noModels;

        for (const auto& partJson : rules.at("parts")) {
            const std::string part = partJson.get<std::string>();
            const std::string where = fmt::format("{} {}", weaponId, part);
            // Models have an entry for level 0 too, unlike the other lists. With 10 levels a part
            // needs 11 models but 10 prices, and level 3 reads model entry 3 and price entry 2.
            if (models.contains(part) && static_cast<int>(models.at(part).size()) != levels + 1) {
                throw std::runtime_error(
                    fmt::format("{} models list {} levels of 0 to {}", where, models.at(part).size(), levels));
            }
            for (int level = 0; level <= levels; ++level) {
                // Level 0 uses up a number as well: with 10 levels the first part takes 01 to 11
                // and the second starts at WeaponUpgrade_12.
                const std::string id = fmt::format("WeaponUpgrade_{:02}", ++number);
                std::string price = "0";
                std::string time = "0";
                std::array<std::string, kGainStats.size()> gained;
                gained.fill("0");
                if (level > 0) {
                    price = CellText(AtLevel(weapon.at("prices").at(part), level, levels, where + " prices"));
                    time = CellText(AtLevel(durations.at(part), level, levels, where + " durations"));
                    const auto& partGains = gains.at(part);
                    for (std::size_t i = 0; i < kGainStats.size(); ++i) {
                        if (partGains.contains(kGainStats[i])) {
                            gained[i] = CellText(AtLevel(partGains.at(kGainStats[i]), level, levels, where + " gains"));
                        }
                    }
                }
                // The weapon's exemption comes first, then a duration listed for this row, then
                // the upgrade time, which is "0" at level 0.
                const std::string cd = noCooldown                   ? "0"
                                       : cooldownTimes.contains(id) ? CellText(cooldownTimes.at(id))
                                                                    : time;
                const bool freeRow = level == 0 || freeFinish || Lists(cooldown.at("freeRows"), id);

                // The part name goes under the column type and the level number under the column
                // part.
                std::vector<std::string> cells = {id, weaponId, part, std::to_string(level), priceType, price, time};
                cells.insert(cells.end(), gained.begin(), gained.end());
                cells.push_back(models.contains(part) ? CellText(models.at(part).at(level)) : "");
                cells.push_back(cd);
                cells.push_back(noCooldown ? "" : CellText(cooldown.at("priceType")));
                // Depends on freeRow alone; noCooldown clears the cooldown's price type but not
                // its price.
                cells.push_back(freeRow ? "0" : CellText(cooldown.at("price")));
                table.Add(std::move(cells));
            }
        }
    }
    return table;
}
