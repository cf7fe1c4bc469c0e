#pragma once

#include <string>

/// The mark on a record member that says how it maps to its table. A member without it is a column under
/// its own name. `Upgrade` marks content columns that the table installer rewrites when it refreshes a
/// stored table; the mapping itself never reads it.
struct ColumnAttribute {
    std::string Name;
    bool IsPrimaryKey = false;
    std::string Condition;
    bool Ignore = false;
    bool Upgrade = false;

    bool operator==(const ColumnAttribute&) const = default;

    /// The row key.
    static ColumnAttribute Key() {
        ColumnAttribute mark;
        mark.IsPrimaryKey = true;
        return mark;
    }
    /// A content column that a refresh rewrites.
    static ColumnAttribute Upgradable() {
        ColumnAttribute mark;
        mark.Upgrade = true;
        return mark;
    }
    /// A member that is no column.
    static ColumnAttribute NotStored() {
        ColumnAttribute mark;
        mark.Ignore = true;
        return mark;
    }
};
