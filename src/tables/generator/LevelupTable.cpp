/*
 * Builds the level rows from rules that mix lists and a formula. The hp list and the first rank
 * are checked up front, so the loop finds both for every level from 1. The terminal row comes from
 * its own rule entry and skips the formula.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tables/generator/RuledTable.h"

// The experience ladder: one row per level with its threshold, its reward and its rank, then the
// terminal row that stands for the level after the last.
RuledTable LevelupTable(const engine::Json& rules) {
    RuledTable table{"Levelup", {"ID", "level", "exp", "hp", "type", "count", "rank"}};
    const int levels = rules.at("levels").get<int>();
    const auto& exp = rules.at("exp");
    const auto& listed = exp.at("listed");
    const auto& hp = rules.at("hp");
    const auto& ranks = rules.at("ranks");
    if (static_cast<int>(hp.size()) != levels) {
        throw std::runtime_error(fmt::format("hp lists {} levels of {}", hp.size(), levels));
    }
    if (ranks.empty() || ranks.front().at("fromLevel").get<int>() != 1) {
        throw std::runtime_error("the first rank must start at level 1");
    }

    for (int level = 1; level <= levels; ++level) {
        // Listed thresholds come first and the formula takes over after them, using the full level
        // number. With 5 listed, level 5 reads entry 4; level 10 with cube 2, linear 3 and
        // constant 4 gives 2000 + 30 + 4 = 2034.
        const long long threshold = level <= static_cast<int>(listed.size())
                                        ? listed.at(level - 1).get<long long>()
                                        : exp.at("cube").get<long long>() * level * level * level +
                                              exp.at("linear").get<long long>() * level +
                                              exp.at("constant").get<long long>();
        const auto& reward = rules.at(level == 1 ? "firstLevelReward" : "levelReward");
        std::string rank;
        for (const auto& run : ranks) {
            // The last matching run wins, so runs must be listed by rising fromLevel: with runs
            // from 1, 5 and 10, level 7 takes the second.
            if (run.at("fromLevel").get<int>() <= level) rank = run.at("rank").get<std::string>();
        }
        table.Add({fmt::format("Levelup_{:02}", level), std::to_string(level), std::to_string(threshold),
                   CellText(hp.at(level - 1)), CellText(reward.at("type")), CellText(reward.at("count")), rank});
    }

    const auto& terminal = rules.at("terminal");
    std::vector<std::string> cells;
    cells.reserve(table.columns.size());
    // Looked up by column name, so a terminal entry that lacks a column throws.
    for (const auto& column : table.columns) cells.push_back(CellText(terminal.at(column)));
    table.Add(std::move(cells));
    return table;
}
