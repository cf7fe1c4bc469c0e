/*
 * Gives the tests one parsed copy of each content table and small lookups on top of it. Table
 * loads and caches; the other functions go through it, and take a row's first cell as its key.
 */
#include "ContentTables.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tables/TableSource.h"

const CsvTable& Table(std::string_view name) {
    // A map's elements stay put when others are added, so the references handed out remain valid
    // while more tables load. std::less<> lets a string_view be looked up without making a string.
    static std::map<std::string, CsvTable, std::less<>> tables;
    auto found = tables.find(name);
    if (found == tables.end()) found = tables.emplace(std::string(name), TableSource::Read(name)).first;
    return found->second;
}

const std::vector<std::string>& Row(std::string_view table, std::string_view key) {
    // The first match wins when a key occurs twice.
    for (const auto& row : Table(table).rows) {
        if (row.front() == key) return row;
    }
    // Recorded before the throw, because the exception carries the key but not the table.
    ADD_FAILURE() << table << " has no row " << key;
    throw std::out_of_range(std::string(key));
}

const std::string& Cell(std::string_view table, std::string_view key, std::string_view column) {
    const auto index = Table(table).ColumnIndex(column);
    if (!index) throw std::out_of_range(std::string(column));
    return Row(table, key).at(*index);
}

std::vector<std::string> Column(std::string_view table, std::string_view column) {
    const auto& rows = Table(table);
    const auto index = rows.ColumnIndex(column);
    if (!index) throw std::out_of_range(std::string(column));
    std::vector<std::string> values;
    for (const auto& row : rows.rows) values.push_back(row.at(*index));
    return values;
}

std::set<std::string> Keys(std::string_view table) {
    std::set<std::string> keys;
    for (const auto& row : Table(table).rows) keys.insert(row.front());
    return keys;
}

std::map<std::string, int> Tally(std::string_view table, std::string_view column) {
    std::map<std::string, int> tally;
    // Blank cells are counted too, under the empty string.
    for (const auto& value : Column(table, column)) ++tally[value];
    return tally;
}
