#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Csv.h"

// The embedded content tables as the tests read them, each parsed once per test program.

const CsvTable& Table(std::string_view name);

/// The row whose first cell is `key`; fails the test and throws when there is none.
const std::vector<std::string>& Row(std::string_view table, std::string_view key);

/// A cell of the row whose first cell is `key`.
const std::string& Cell(std::string_view table, std::string_view key, std::string_view column);

/// Every value of a column, in row order.
std::vector<std::string> Column(std::string_view table, std::string_view column);

/// The first cells of a table, as a set.
std::set<std::string> Keys(std::string_view table);

/// How many rows hold each value of a column.
std::map<std::string, int> Tally(std::string_view table, std::string_view column);
