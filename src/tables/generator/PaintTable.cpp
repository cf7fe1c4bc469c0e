/*
 * Expands each weapon's named bonus set into paint rows. Weapons may share a set, but each gets
 * rows and ids of its own. ItemTable derives the same ids from the same rules, so a change to the
 * order or the id format here must be made there too.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tables/generator/RuledTable.h"

namespace {

// Both the accepted stat names and the order of their cells. It must match the columns from
// rating_init to cart, since Add checks only the number of cells.
constexpr std::array<std::string_view, 6> kBonusStats = {"rating_init", "damage",    "reload",
                                                         "zoom",        "stability", "cart"};

}  // namespace

// Paints: for each weapon in turn, one row per entry of its bonus set, numbered across the table.
RuledTable PaintTable(const engine::Json& rules) {
    RuledTable table{"PaintInfo",
                     {"ID", "weapon_id", "paint_order", "res_id", "accessory", "rating_init", "damage", "reload",
                      "zoom", "stability", "cart", "time", "time_left", "install", "recharge"}};
    const auto& decals = rules.at("decals");
    const std::string prefix = rules.at("decalPrefix").get<std::string>();
    int number = 0;
    for (const auto& weapon : rules.at("weapons")) {
        const auto& bonuses = rules.at("bonuses").at(weapon.at("bonuses").get<std::string>());
        for (std::size_t order = 1; order <= bonuses.size(); ++order) {
            const auto& bonus = bonuses.at(order - 1);
            for (const auto& [stat, value] : bonus.items()) {
                // Without this check a misspelled stat would go unnoticed, as the cells below are
                // filled by looking up known names and writing "0" for absent ones.
                if (std::ranges::find(kBonusStats, stat) == kBonusStats.end()) {
                    throw std::runtime_error(fmt::format("a paint bonus names the unknown stat {}", stat));
                }
            }
            const std::string id = fmt::format("Paint_{:02}", ++number);
            // A decal listed under the paint's id replaces the default, which is the prefix and
            // the place within the weapon: prefix "p" and order 3 give "p3".
            std::vector<std::string> cells = {
                id, CellText(weapon.at("weapon")), std::to_string(order),
                decals.contains(id) ? CellText(decals.at(id)) : prefix + std::to_string(order),
                CellText(weapon.at("accessory"))};
            for (const auto stat : kBonusStats) {
                cells.push_back(bonus.contains(stat) ? CellText(bonus.at(stat)) : "0");
            }
            for (const char* column : {"time", "time_left", "install", "recharge"})
                cells.push_back(CellText(rules.at(column)));
            table.Add(std::move(cells));
        }
    }
    return table;
}
