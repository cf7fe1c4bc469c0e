/*
 * Holds what the table builders share: CellText and CellsOf turn JSON values into cell text, Add
 * collects the rows, and ToCsv writes them through FormatCsvRecord.
 */
#include "tables/generator/RuledTable.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tables/Csv.h"

void RuledTable::Add(std::vector<std::string> cells) {
    // Checked before the row is stored, so a refused row leaves the table as it was.
    if (cells.size() != columns.size()) {
        throw std::runtime_error(
            fmt::format("a row of {} has {} cells for {} columns", name, cells.size(), columns.size()));
    }
    rows.push_back(std::move(cells));
}

std::string RuledTable::ToCsv() const {
    std::string csv = FormatCsvRecord(columns);
    for (const auto& row : rows) csv += FormatCsvRecord(row);
    return csv;
}

std::string CellText(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    // A parsed number has lost its spelling: 0.50 would come back as 0.5.
    if (value.is_number_float()) {
        throw std::runtime_error(fmt::format("the decimal {} must be written as text", value.dump()));
    }
    throw std::runtime_error(fmt::format("{} cannot be a cell", value.dump()));
}

std::vector<std::string> CellsOf(const engine::Json& array) {
    std::vector<std::string> cells;
    for (const auto& value : array) cells.push_back(CellText(value));
    return cells;
}
