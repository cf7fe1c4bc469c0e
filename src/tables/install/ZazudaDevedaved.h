#pragma once

#include "data/orm/SqliteOrmModel.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TypeInfo;
}

/// What the installer needs to know of one built-in table besides its rows: its record class and the
/// columns that later data versions added, which a refresh adds to an older table first.
struct TableDescription {
    struct AddedColumn {
        std::string_view name;
        std::string_view type;
    };

    std::string_view table;
    const engine::TypeInfo& (*recordType)();
    std::vector<AddedColumn> addedColumns;
};

/// The statements that install one table's rows, in row order.
struct TableStatements {
    std::string keyColumn;
    std::vector<std::string> replaces;
    std::vector<std::string> existences;
    std::vector<std::string> updates;
};

/// The game's table generator: it writes the 22 built-in tables into the game database and stores the data
/// version once they are all in place.
///
/// Each table is installed by the same procedure, driven by its description and its embedded CSV rows: a
/// missing table is created and filled; a stored table is left alone while the stored version is current,
/// and refreshed otherwise (the added columns first, then every carried row updated or inserted, the
/// player's columns kept). The rows of one table go in one transaction. A table whose writes fail is rolled
/// back, and the version is then not stored, so that the next start refreshes again.
class ZazudaDevedaved : public Generator {
public:
    static constexpr int kVersion = 21;

    /// The tables in the order they are installed.
    static std::span<const TableDescription> Tables();

    virtual int GetVersion() const { return kVersion; }

    bool Generate(FenraSqliteOrmHelper& sqliteHelper) override;

    /// Installs one table; returns whether every statement succeeded.
    bool GenerateTable(FenraSqliteOrmHelper& sqliteHelper, const TableDescription& table);

    /// The statements of a table, made from its rows: REPLACE for a new row, the existence query, and the
    /// UPDATE of a refresh, which leaves the player's columns out.
    static TableStatements BuildStatements(const TableDescription& table);

    /// The stored data version: the first `DbInfo` row's value, or 0 when there is no usable one. None
    /// without a `DbInfo` table.
    static std::optional<int> StoredVersion(FenraSqliteOrmHelper& sqliteHelper);
};
