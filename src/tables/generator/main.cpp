// Builds the content tables that follow rules from their rule files, during the build:
//
//     table_generator <folder of rule files> <output folder> <Table>...
//
// reads <Table>.json for each table named and writes <Table>.csv. A malformed rule file fails the
// build with a message that names it.

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "tables/generator/RuledTable.h"

namespace {

using RuleFiles = std::function<engine::Json(const std::string&)>;

const std::map<std::string, std::function<RuledTable(const RuleFiles&)>>& Rules() {
    static const std::map<std::string, std::function<RuledTable(const RuleFiles&)>> rules = {
        {"GuideInfo", [](const RuleFiles& load) { return GuideTable(load("GuideInfo")); }},
        // A paint's item row follows the paint table's numbering.
        {"ItemInfo", [](const RuleFiles& load) { return ItemTable(load("ItemInfo"), load("PaintInfo")); }},
        {"Levelup", [](const RuleFiles& load) { return LevelupTable(load("Levelup")); }},
        {"PaintInfo", [](const RuleFiles& load) { return PaintTable(load("PaintInfo")); }},
        {"PropertyInfo", [](const RuleFiles& load) { return PropertyTable(load("PropertyInfo")); }},
        {"WeaponUpgrade", [](const RuleFiles& load) { return WeaponUpgradeTable(load("WeaponUpgrade")); }},
    };
    return rules;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "usage: table_generator <folder of rule files> <output folder> <Table>...\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    const RuleFiles load = [&](const std::string& table) {
        const std::string name = table + ".json";
        const auto text = engine::ReadFile(input / name);
        if (!text) throw std::runtime_error(fmt::format("cannot read {}", (input / name).string()));
        return engine::ParseJson(*text, name);
    };

    for (int i = 3; i < argc; ++i) {
        const std::string table = argv[i];
        try {
            const auto rule = Rules().find(table);
            if (rule == Rules().end()) throw std::runtime_error("no rule builds this table");
            engine::WriteFile(output / (table + ".csv"), rule->second(load).ToCsv());
        } catch (const std::exception& error) {
            fmt::print(stderr, "table_generator: {}: {}\n", table, error.what());
            return 1;
        }
    }
    return 0;
}
