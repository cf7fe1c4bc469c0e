#pragma once

#include "data/db/FenraQueryResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct FieldInfo;
class TypeInfo;
}  // namespace engine

/// How a member's value stands in SQL and is read back.
enum class ColumnKind { Text, Short, Int, Long, Double, Bool, Float, Other };

/// One column of a record class: its member, name, SQL type word and condition, and the codec that writes the
/// member's value as an SQL literal and reads a result cell back into it.
class ColumnInfo {
public:
    ColumnInfo(const engine::FieldInfo& field, std::string name, ColumnKind kind, bool isKey, std::string condition,
               bool upgrade);

    const std::string& Name() const { return name; }
    ColumnKind Kind() const { return kind; }
    bool IsKey() const { return isKey; }
    bool IsUpgrade() const { return upgrade; }
    const std::string& Condition() const { return condition; }
    const engine::FieldInfo& Field() const { return *field; }

    /// "TEXT", "INTEGER" or "FLOAT".
    std::string_view GetColType() const;
    /// The SQL literal of the member's value in `record`.
    std::string GetStr(const void* record) const;
    /// Stores the cell into the member of `record`. A cell that does not convert is logged and leaves the
    /// member as it was.
    void SetValue(void* record, const FenraCell& cell) const;

private:
    const engine::FieldInfo* field;
    std::string name;
    ColumnKind kind;
    bool isKey;
    std::string condition;
    bool upgrade;
};

/// The text literal of a value: between single quotes, every quote doubled. A pair of quotes in the value
/// stands for one quote, as the content tables write them, so "a''b" and "a'b" are both written 'a''b'.
std::string SqlTextLiteral(std::string_view text);

/// Reads the columns of record classes from their descriptions in the type registry: the fields in order,
/// without those marked `Ignore`. The description of a class is made once and shared by every thread.
class ClassParser {
public:
    /// The table is named after the class.
    static const std::string& GetTableName(const engine::TypeInfo& type);
    /// Every column, the key included, in mapping order.
    static const std::vector<ColumnInfo>& GetColumns(const engine::TypeInfo& type);
    /// The key column, or none when the class has no key.
    static const ColumnInfo* GetPrimaryKey(const engine::TypeInfo& type);
    /// The column of that name, or none.
    static const ColumnInfo* FindColumn(const engine::TypeInfo& type, std::string_view name);

    static std::vector<std::string> GetColumnNames(const engine::TypeInfo& type, bool withPrimaryKey);
    static std::vector<std::string> GetColumnTypes(const engine::TypeInfo& type, bool withPrimaryKey);
    static std::vector<std::string> GetColumnConditions(const engine::TypeInfo& type, bool withPrimaryKey);
    static std::vector<std::string> GetColumnValues(const engine::TypeInfo& type, const void* record,
                                                    bool withPrimaryKey);
    /// The key's SQL literal ('Golds_01'), or the empty text without a key.
    static std::string GetPrimaryKeyValue(const engine::TypeInfo& type, const void* record);
    /// Whether a condition text makes a key ("primary key" in any letter case).
    static bool IsPrimaryKey(std::string_view condition);
    static bool IsAutoIncreament(std::string_view condition);
};
