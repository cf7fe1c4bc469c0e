/*
 * Looks up the embedded files by table name or by file name, scanning the whole list on each call.
 * Names and Find see files only through TableName, while File compares the full name and so also
 * reaches files that are not tables. Text turns a miss in Find into an exception, and Read parses
 * what Text returns.
 */
#include "tables/TableSource.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

// Written by embed_files during the build.
std::span<const std::pair<std::string_view, std::string_view>> EmbeddedTableFiles();

namespace {

constexpr std::string_view kTableExtension = ".csv";

/// A table's file is "<Table>.csv"; files with a further dot in their name are other content.
std::optional<std::string_view> TableName(std::string_view file) {
    if (!file.ends_with(kTableExtension)) return std::nullopt;
    file.remove_suffix(kTableExtension.size());
    // "ItemInfo.csv" gives "ItemInfo". "SpawnInfo.layout.csv" still holds a dot and ".csv" leaves
    // nothing, so neither names a table.
    if (file.empty() || file.find('.') != std::string_view::npos) return std::nullopt;
    return file;
}

}  // namespace

std::vector<std::string> TableSource::Names() {
    std::vector<std::string> names;
    for (const auto& [file, bytes] : EmbeddedTableFiles()) {
        if (const auto name = TableName(file)) names.emplace_back(*name);
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string_view> TableSource::Find(std::string_view table) {
    for (const auto& [file, bytes] : EmbeddedTableFiles()) {
        // For a file that is not a table the optional is empty, and an empty optional equals no
        // name.
        if (TableName(file) == table) return bytes;
    }
    return std::nullopt;
}

std::string_view TableSource::Text(std::string_view table) {
    if (const auto text = Find(table)) return *text;
    throw std::out_of_range(fmt::format("no content table {}", table));
}

CsvTable TableSource::Read(std::string_view table) {
    return ParseCsv(Text(table), fmt::format("{}{}", table, kTableExtension));
}

std::optional<std::string_view> TableSource::File(std::string_view name) {
    for (const auto& [file, bytes] : EmbeddedTableFiles()) {
        if (file == name) return bytes;
    }
    return std::nullopt;
}
