#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

/// A content table built from its rules: the columns in statement order and the rows in insertion
/// order, every cell spelled as the table's CSV holds it.
struct RuledTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    /// Appends a row. Throws `std::runtime_error` when its cell count differs from the columns'.
    void Add(std::vector<std::string> cells);
    /// The whole table as CSV, header first.
    std::string ToCsv() const;
};

/// A cell from a JSON value: text as it stands, whole numbers in decimal. Decimals must be written as
/// text, so that "1.0" keeps its spelling; any other value throws `std::runtime_error`.
std::string CellText(const engine::Json& value);

/// The cells of a JSON array, one per element.
std::vector<std::string> CellsOf(const engine::Json& array);

// The rules, one per table. Each reads the table's rule file and throws `std::runtime_error` or a JSON
// error when it is malformed.
RuledTable GuideTable(const engine::Json& rules);
RuledTable ItemTable(const engine::Json& rules, const engine::Json& paintRules);
RuledTable LevelupTable(const engine::Json& rules);
RuledTable PaintTable(const engine::Json& rules);
RuledTable PropertyTable(const engine::Json& rules);
RuledTable WeaponUpgradeTable(const engine::Json& rules);
