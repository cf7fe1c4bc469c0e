/*
 * Translates calls on record classes into calls on the SQL helper. `ClassParser` supplies the
 * table name and the parallel lists of column names, types, conditions and literals, and the
 * helper receives them as text. Reading goes the other way: `SelectAll` matches result columns to
 * members by name and lets each `ColumnInfo` store its cell. Nothing is cached here apart from the
 * class descriptions that `ClassParser` keeps.
 */
#include "data/orm/FenraSqliteOrmHelper.h"

#include "core/Logger.h"
#include "data/orm/ColumnInfo.h"

#include <fmt/format.h>
#include <unordered_map>

FenraSqliteOrmHelper::FenraSqliteOrmHelper(std::string_view dbName)
    : sqliteHelper(std::make_unique<FenraSqliteHelper>(dbName)) {}

FenraSqliteOrmHelper::FenraSqliteOrmHelper() : sqliteHelper(std::make_unique<FenraSqliteHelper>()) {}

void FenraSqliteOrmHelper::OpenConnection(const std::string& connectionString) {
    sqliteHelper->OpenConnection(connectionString);
}

void FenraSqliteOrmHelper::CloseConnection() {
    sqliteHelper->CloseConnection();
}

bool FenraSqliteOrmHelper::IsTableExist(const engine::TypeInfo& type) {
    return sqliteHelper->IsTableExist(ClassParser::GetTableName(type));
}

// The three lists are matched by position, so all of them must be asked for with the same key
// flag. The key's "PRIMARY KEY" travels in the conditions.
void FenraSqliteOrmHelper::CreateTable(const engine::TypeInfo& type) {
    sqliteHelper->CreateTable(ClassParser::GetTableName(type), ClassParser::GetColumnNames(type, true),
                              ClassParser::GetColumnTypes(type, true), ClassParser::GetColumnConditions(type, true));
}

void FenraSqliteOrmHelper::DropTable(const engine::TypeInfo& type) {
    sqliteHelper->DropTable(ClassParser::GetTableName(type));
}

namespace {
// False for a class without a key, in which case there is no key column to leave out either.
bool KeyCountsUp(const engine::TypeInfo& type) {
    const ColumnInfo* key = ClassParser::GetPrimaryKey(type);
    return key && ClassParser::IsAutoIncreament(key->Condition());
}
}  // namespace

// The names and the values must use the same `withKey`, or they would shift against each other by
// one column. A number the database picks for the key is not written back into the record.
void FenraSqliteOrmHelper::Insert(const engine::TypeInfo& type, const void* record) {
    const bool withKey = !KeyCountsUp(type);
    sqliteHelper->Insert(ClassParser::GetTableName(type), ClassParser::GetColumnNames(type, withKey),
                         ClassParser::GetColumnValues(type, record, withKey));
}

// Builds one list of names and one of values per record, so `names[i]` belongs to `values[i]`.
// Every record must be of the class `type` describes.
void FenraSqliteOrmHelper::BulkInsert(const engine::TypeInfo& type, std::span<const Record> records) {
    const bool withKey = !KeyCountsUp(type);
    std::vector<std::vector<std::string>> names;
    std::vector<std::vector<std::string>> values;
    for (const Record& record : records) {
        names.push_back(ClassParser::GetColumnNames(type, withKey));
        values.push_back(ClassParser::GetColumnValues(type, record.get(), withKey));
    }
    sqliteHelper->BulkInsert(ClassParser::GetTableName(type), names, values);
}

// The row is found by the key alone; the other members of the record play no part.
void FenraSqliteOrmHelper::Delete(const engine::TypeInfo& type, const void* record) {
    const ColumnInfo* key = ClassParser::GetPrimaryKey(type);
    const std::vector<std::string> names{key ? key->Name() : std::string()};
    const std::vector<std::string> values{ClassParser::GetPrimaryKeyValue(type, record)};
    sqliteHelper->Delete(ClassParser::GetTableName(type), names, values);
}

void FenraSqliteOrmHelper::DeleteAll(const engine::TypeInfo& type) {
    sqliteHelper->DeleteAll(ClassParser::GetTableName(type));
}

// The key literal comes from the record as it is now. If its key was changed from 'a' to 'b', the
// statement looks for row 'b' and not for 'a'.
void FenraSqliteOrmHelper::Update(const engine::TypeInfo& type, const void* record) {
    const ColumnInfo* key = ClassParser::GetPrimaryKey(type);
    sqliteHelper->Update(ClassParser::GetTableName(type), ClassParser::GetColumnNames(type, true),
                         ClassParser::GetColumnValues(type, record, true), key ? key->Name() : std::string(),
                         ClassParser::GetPrimaryKeyValue(type, record));
}

// The key is passed even when it counts up by itself, because SQLite's REPLACE finds the row to
// replace through a conflict on a unique column. It deletes that row and inserts a new one, so a
// table column the class does not map falls back to its default.
void FenraSqliteOrmHelper::InsertOrUpdate(const engine::TypeInfo& type, const void* record) {
    sqliteHelper->Replace(ClassParser::GetTableName(type), ClassParser::GetColumnNames(type, true),
                          ClassParser::GetColumnValues(type, record, true));
}

std::vector<IOrm::Record> FenraSqliteOrmHelper::SelectAll(const engine::TypeInfo& type) {
    std::vector<Record> records;
    const std::optional<FenraQueryResult> result = sqliteHelper->SelectAll(ClassParser::GetTableName(type));
    // A failed query and an empty table both come back as an empty list.
    if (!result) return records;
    // Where each column stands in the result: the last column of that name, as a lookup by name finds it.
    const std::vector<ColumnInfo>& columns = ClassParser::GetColumns(type);
    // Worked out once for the whole result, so a missing column is logged once and not for every
    // row.
    std::vector<std::optional<std::size_t>> positions;
    for (const ColumnInfo& column : columns) {
        std::optional<std::size_t> position;
        for (std::size_t i = 0; i < result->Columns.size(); ++i) {
            if (result->Columns[i] == column.Name()) position = i;
        }
        if (!position) Logger::E(fmt::format("Table {} has no column {}", type.Name(), column.Name()));
        positions.push_back(position);
    }
    records.reserve(result->Rows.size());
    for (const FenraRow& row : result->Rows) {
        Record record = type.Create();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // A missing column gets the index `row.size()`, which the next check rejects: in a row
            // of 5 cells that is 5, and 5 < 5 is false. The member then keeps the value
            // `type.Create()` gave it.
            const std::size_t at = positions[c].value_or(row.size());
            if (at < row.size()) columns[c].SetValue(record.get(), row[at]);
        }
        records.push_back(std::move(record));
    }
    return records;
}
