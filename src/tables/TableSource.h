#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Csv.h"

/// The rows of the content tables, compiled into the program during the build.
///
/// Each table is the CSV text "<Table>.csv": a header naming the columns that the table's installer
/// writes, in statement order with the key column first, then one record per row in insertion order.
/// Every cell is the value as the SQL text spells it, without the quotes of a text literal: numbers
/// as written ("50", "-1", "0.05", "3599.0"), bools as "True" or "False", and text as it is stored,
/// line breaks, trailing blanks and quotes included. An empty cell is an empty text, never NULL.
/// Tables written by hand come from content/tables/; the others are built there from their rules.
/// The data is constant, so every function may be called from any thread.
class TableSource {
public:
    /// The names of the tables, in alphabetical order.
    static std::vector<std::string> Names();

    /// The CSV text of a table, or none when no table has that name.
    static std::optional<std::string_view> Find(std::string_view table);

    /// The CSV text of a table. Throws `std::out_of_range` when no table has that name.
    static std::string_view Text(std::string_view table);

    /// The parsed rows of a table. Throws `std::out_of_range` for an unknown table.
    static CsvTable Read(std::string_view table);

    /// Any embedded file by its full name ("SpawnInfo.layout.csv"), or none.
    static std::optional<std::string_view> File(std::string_view name);
};
