#pragma once

#include "data/db/FenraSqliteException.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// One cell of a result: a 64-bit integer, a double, a text, or no value (a NULL; blobs are not read either).
using FenraCell = std::variant<std::monostate, std::int64_t, double, std::string>;
using FenraRow = std::vector<FenraCell>;

/// The rows of one statement as plain values, one cell per column in column order. Callers own it.
class FenraQueryResult {
public:
    void AddRow(FenraRow row) { Rows.push_back(std::move(row)); }

    std::vector<std::string> Columns;
    std::vector<FenraRow> Rows;
    /// The error of the step that ended the rows early, if one did. A failed write ends with no rows.
    std::optional<FenraSqliteException> stepError;
};

// Reading cells the way the SQL helper's callers need them. A number cell converts to the other number type, a
// text cell is parsed, and anything that does not fit gives 0 or the empty text.
std::int64_t CellToInt64(const FenraCell& cell);
std::string CellToText(const FenraCell& cell);
