#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tables/generator/RuledTable.h"

// Toughness presets: the leading rows, the graded run of four presets per hit-point value, then the
// appended rows, each group in the order written.
RuledTable PropertyTable(const engine::Json& rules) {
    RuledTable table{"PropertyInfo", {"ID", "hp", "attack", "rage"}};
    for (const auto& row : rules.at("leading")) table.Add(CellsOf(row));

    const auto& run = rules.at("gradedRun");
    const auto& rages = run.at("rageByGrade");
    const std::string attack = CellText(run.at("attack"));
    const int step = run.at("hpStep").get<int>();
    if (step <= 0) throw std::runtime_error("hpStep must be above 0");
    for (int hp = run.at("hpFrom").get<int>(); hp <= run.at("hpTo").get<int>(); hp += step) {
        for (std::size_t grade = 1; grade <= rages.size(); ++grade) {
            table.Add(
                {fmt::format("Proper_{}_{}", hp, grade), std::to_string(hp), attack, CellText(rages.at(grade - 1))});
        }
    }

    for (const auto& row : rules.at("appended")) table.Add(CellsOf(row));
    return table;
}
