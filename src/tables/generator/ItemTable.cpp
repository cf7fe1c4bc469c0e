/*
 * Builds the item rows from two rule files: its own and the paint rules that PaintTable also
 * reads. The paint rows repeat PaintTable's walk over weapons and bonus sets, so both must count
 * in the same order for a Paint id to mean the same paint in both tables.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tables/generator/RuledTable.h"

// Items: the listed items, one row per weapon, the items listed after the weapons, then one row per
// paint, in the order in which the paint table numbers them.
RuledTable ItemTable(const engine::Json& rules, const engine::Json& paintRules) {
    RuledTable table{
        "ItemInfo",
        {"ID", "name", "icon", "count", "count_limit", "tips", "price", "price_count", "price2", "price2_count"}};
    for (const auto& row : rules.at("items")) table.Add(CellsOf(row));

    const auto& weapons = rules.at("weapons");
    for (const auto& row : weapons.at("rows")) {
        // ID, name, tips, count, cash price, gold price
        const std::string tips = CellText(row.at(2));
        // Cells follow the column order, not the order of the listed row: entries 4 and 5 land in
        // price_count and price2_count. A tips value without an icon in iconByTips throws.
        table.Add({CellText(row.at(0)), CellText(row.at(1)), CellText(weapons.at("iconByTips").at(tips)),
                   CellText(row.at(3)), CellText(weapons.at("count_limit")), tips, CellText(weapons.at("price")),
                   CellText(row.at(4)), CellText(weapons.at("price2")), CellText(row.at(5))});
    }

    for (const auto& row : rules.at("itemsAfterWeapons")) table.Add(CellsOf(row));

    const auto& paints = rules.at("paints");
    const auto& looks = paints.at("looks");
    // Runs on across weapons: after a weapon with 3 paints, the next one starts at Paint_04.
    int number = 0;
    for (const auto& group : paintRules.at("weapons")) {
        const std::string weapon = CellText(group.at("weapon"));
        const auto& prices = paints.at("prices").at(weapon);
        const std::size_t count = paintRules.at("bonuses").at(group.at("bonuses").get<std::string>()).size();
        // Looks are shared by all weapons and prices belong to one, yet both are indexed by the
        // paint's place in its set, so the three lengths must agree.
        if (looks.size() != count || prices.size() != count) {
            throw std::runtime_error(
                fmt::format("{} has {} paints but {} looks and {} prices", weapon, count, looks.size(), prices.size()));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = CellText(looks.at(i).at("name"));
            table.Add({fmt::format("Paint_{:02}", ++number), name, CellText(looks.at(i).at("icon")),
                       CellText(paints.at("count")), CellText(paints.at("count_limit")), name,
                       CellText(paints.at("price")), CellText(prices.at(i)), CellText(paints.at("price2")),
                       CellText(paints.at("price2_count"))});
        }
    }
    return table;
}
