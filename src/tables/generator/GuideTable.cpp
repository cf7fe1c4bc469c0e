#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Text.h"
#include "tables/generator/RuledTable.h"

// Guide tips: the tips as listed and one weapon-sale tip per sold weapon, in ascending order of the
// number that each tip's id spells.
RuledTable GuideTable(const engine::Json& rules) {
    RuledTable table{"GuideInfo",
                     {"id", "title", "pack_type", "reuse_type", "ui_page", "describe", "btn_action", "condition",
                      "icon", "btn_txt"}};
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : rules.at("tips")) rows.push_back(CellsOf(row));

    const auto& sales = rules.at("weaponSales");
    const std::string condition = CellText(sales.at("condition"));
    for (const auto& tip : sales.at("tips")) {
        // id, title, weapon
        const std::string weapon = CellText(tip.at(2));
        rows.push_back({CellText(tip.at(0)), CellText(tip.at(1)), CellText(sales.at("pack_type")),
                        CellText(sales.at("reuse_type")), CellText(sales.at("ui_page")), CellText(sales.at("describe")),
                        weapon, engine::ReplaceAll(condition, "{weapon}", weapon), CellText(sales.at("icon")),
                        CellText(sales.at("btn_txt"))});
    }

    // Sorted by number, ties in listed order; equal numbers are refused below.
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto value = rows[i].empty() ? std::nullopt : engine::ParseDouble(rows[i].front());
        if (!value) throw std::runtime_error("a guide tip's id is not a number");
        order.emplace_back(*value, i);
    }
    std::ranges::sort(order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && order[i].first == order[i - 1].first) {
            throw std::runtime_error(fmt::format("two guide tips have the id {}", rows[order[i].second].front()));
        }
        table.Add(std::move(rows[order[i].second]));
    }
    return table;
}
