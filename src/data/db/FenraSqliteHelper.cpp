/*
 * Builds SQL text from names and values and runs it on one owned `FenraSqliteDatabase`, keeping
 * database errors away from the caller. The table operations, apart from `BulkInsert`, end in this
 * class's `ExecuteQuery` or `ExecuteScalar`; a statement that throws or stops at a failed step
 * passes through `Fail`, which logs, counts and remembers it. Malformed argument lists are
 * different: they throw before any SQL runs. The storage directory is shared by all helpers and
 * must be set before a helper is constructed by name, because the constructor resolves the path
 * and opens the file at once.
 */
#include "data/db/FenraSqliteHelper.h"

#include "core/Logger.h"
#include "data/db/FenraSqliteDatabase.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <fmt/format.h>
#include <mutex>
#include <system_error>

namespace {

// Shared by the whole process, so it has its own lock even though a single helper belongs to one
// thread at a time.
struct StorageDirectory {
    std::mutex mutex;
    std::filesystem::path directory;
};

StorageDirectory& Storage() {
    // Created at first use, so static objects elsewhere can call `SetDataPath` without depending
    // on initialization order.
    static StorageDirectory storage;
    return storage;
}

std::string Joined(FenraSqliteHelper::Texts items) {
    return engine::Join(items, ", ");
}

void RequireItems(FenraSqliteHelper::Texts items, std::string_view what, std::string_view tableName) {
    // Stops an empty list from becoming broken SQL such as "INSERT INTO items() VALUES ()", and
    // names the table in the error.
    if (items.empty())
        throw FenraSqliteException(fmt::format("A statement on {} needs at least one {}", tableName, what));
}

// "a = 1, b =2, c =3" over the values, or the same joined by " or ".
std::string Assignments(FenraSqliteHelper::Texts cols, FenraSqliteHelper::Texts values, std::string_view joint,
                        std::string_view further, std::string_view tableName) {
    RequireItems(values, "value", tableName);
    if (cols.size() < values.size()) throw FenraSqliteException("columns.Length != values.Length");
    // The two checks above guarantee that both first elements exist. The loop follows `values`, so
    // surplus columns are left out: a, b, c with 1, 2 gives two assignments.
    std::string text = cols[0] + " = " + values[0];
    for (std::size_t i = 1; i < values.size(); ++i) text += fmt::format("{}{}{}{}", joint, cols[i], further, values[i]);
    return text;
}

}  // namespace

// Defined here because destroying the `unique_ptr` needs the complete `FenraSqliteDatabase`, which
// the header merely declares.
FenraSqliteHelper::FenraSqliteHelper() = default;
FenraSqliteHelper::~FenraSqliteHelper() = default;

FenraSqliteHelper::FenraSqliteHelper(std::string_view dbName) {
    const std::string path = GetConnectionString(dbName);
    engine::LogDebug("db path " + path);
    // SQLite creates a missing file but not a missing directory, so this comes before the open. An
    // empty path means the working directory and needs no creation. A failure here is just logged;
    // the open that follows then reports its own error.
    if (const std::filesystem::path directory = GetDataPath(); !directory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) Logger::E(fmt::format("Cannot create the directory {}: {}", directory.string(), error.message()));
    }
    OpenConnection(path);
}

void FenraSqliteHelper::SetDataPath(std::filesystem::path directory) {
    StorageDirectory& storage = Storage();
    const std::lock_guard lock(storage.mutex);
    // Helpers that are already open keep their file; the new directory counts for paths built from
    // now on.
    storage.directory = std::move(directory);
}

std::filesystem::path FenraSqliteHelper::GetDataPath() {
    StorageDirectory& storage = Storage();
    const std::lock_guard lock(storage.mutex);
    // Returns a copy made under the lock, so the caller holds no reference into the shared state.
    return storage.directory;
}

std::string FenraSqliteHelper::GetConnectionString(std::string_view dbName) {
    const std::filesystem::path directory = GetDataPath();
    // With the directory "/data", "save.db" becomes "/data/save.db"; with none set it stays
    // "save.db". An absolute `dbName` replaces the directory, as the path operator defines.
    return directory.empty() ? std::string(dbName) : (directory / dbName).string();
}

void FenraSqliteHelper::OpenConnection(const std::string& connectionString) {
    // Replacing the object releases the previous connection before the new file is opened.
    // `failureCount` and `lastFailure` carry over.
    fenraSqliteDatabase = std::make_unique<FenraSqliteDatabase>();
    openError.clear();
    try {
        fenraSqliteDatabase->Open(connectionString);
    } catch (const std::exception& error) {
        openError = error.what();
        if (!engine::Contains(openError, connectionString)) openError += " (" + connectionString + ")";
        Logger::E(openError);
    }
}

void FenraSqliteHelper::CloseConnection() {
    // The closed object is kept, so a later statement throws "not open" and is counted with code
    // -1, instead of being skipped as it is when no object exists.
    if (fenraSqliteDatabase) fenraSqliteDatabase->Close();
}

bool FenraSqliteHelper::IsConnectionOpen() const {
    return fenraSqliteDatabase && fenraSqliteDatabase->IsConnectionOpen();
}

void FenraSqliteHelper::Fail(std::string_view sql, const std::exception& error, LogForm form) {
    if (form == LogForm::TwoLines) {
        Logger::E(sql);
        Logger::E(error);
    } else {
        Logger::E(fmt::format("{}:{}", sql, error.what()));
    }
    // Exceptions of other types, such as those of the standard library, are recorded with code 0.
    // A later success does not clear the record, so callers should compare counts: 3 before and 5
    // after means two statements failed.
    const auto* sqlite = dynamic_cast<const FenraSqliteException*>(&error);
    ++failureCount;
    lastFailure = Failure{std::string(sql), sqlite ? sqlite->ErrorCode() : 0, error.what()};
}

std::optional<FenraQueryResult> FenraSqliteHelper::ExecuteQuery(std::string_view sql) {
    // A helper that has had no `OpenConnection` call returns here without a log line or a counted
    // failure.
    if (!fenraSqliteDatabase) return std::nullopt;
    try {
        FenraQueryResult result = fenraSqliteDatabase->ExecuteQuery(sql);
        // The rows read before a failed step, none for a failed write, still go to the caller.
        if (result.stepError) Fail(sql, *result.stepError, LogForm::OneLine);
        return result;
    } catch (const std::exception& error) {
        Fail(sql, error, LogForm::TwoLines);
    }
    return std::nullopt;
}

void FenraSqliteHelper::ExecuteNonQuery(std::string_view sql) {
    if (!fenraSqliteDatabase) return;
    try {
        fenraSqliteDatabase->ExecuteNonQuery(sql);
    } catch (const std::exception& error) {
        Fail(sql, error, LogForm::OneLine);
    }
}

FenraCell FenraSqliteHelper::ExecuteScalar(std::string_view sql) {
    if (!fenraSqliteDatabase) return {};
    try {
        FenraQueryResult result = fenraSqliteDatabase->ExecuteQuery(sql);
        // Thrown into the handler below so that a failed step counts as a failure. Unlike in
        // `ExecuteQuery`, rows read before it are dropped.
        if (result.stepError) throw *result.stepError;
        if (!result.Rows.empty() && !result.Rows[0].empty()) return std::move(result.Rows[0][0]);
        // A query without rows is logged but not counted, since the statement itself succeeded.
        Logger::E(fmt::format("{}:the statement gave no value", sql));
    } catch (const std::exception& error) {
        Fail(sql, error, LogForm::OneLine);
    }
    return {};
}

bool FenraSqliteHelper::IsTableExist(std::string_view tableName) {
    // `count(*)` gives one row even when nothing matches, so a missing table reads as 0. The name
    // is compared with case, although SQLite ignores case when it resolves table names.
    const FenraCell count =
        ExecuteScalar(fmt::format("SELECT count(*)  FROM sqlite_master WHERE type='table' AND name='{}'", tableName));
    return CellToInt64(count) != 0;
}

bool FenraSqliteHelper::IsColumnExist(std::string_view table, std::string_view column) {
    const std::optional<FenraQueryResult> result = ExecuteQuery(fmt::format("PRAGMA table_info('{}')", table));
    if (!result) return false;
    for (const FenraRow& row : result->Rows) {
        if (row.size() > 1 && CellToText(row[1]) == column) return true;
    }
    return false;
}

std::optional<FenraQueryResult> FenraSqliteHelper::CreateTable(std::string_view tableName, Texts cols, Texts colsType,
                                                               Texts colsCondition) {
    // A column without a condition still needs an entry, an empty string. Once the lengths agree,
    // the emptiness test on `cols` covers the three lists.
    if (colsType.size() != cols.size() || colsCondition.size() != cols.size()) {
        throw FenraSqliteException("columns.Length != colType.Length");
    }
    RequireItems(cols, "column", tableName);
    std::vector<std::string> definitions;
    definitions.reserve(cols.size());
    // "id", "INTEGER" and "PRIMARY KEY" become "id INTEGER PRIMARY KEY". A table that already
    // exists keeps its present columns.
    for (std::size_t i = 0; i < cols.size(); ++i)
        definitions.push_back(cols[i] + " " + colsType[i] + " " + colsCondition[i]);
    return ExecuteQuery(fmt::format("CREATE TABLE if not exists {} ({})", tableName, Joined(definitions)));
}

std::optional<FenraQueryResult> FenraSqliteHelper::DropTable(std::string_view tableName) {
    return ExecuteQuery(fmt::format("DROP TABLE IF EXISTS {}", tableName));
}

std::optional<FenraQueryResult> FenraSqliteHelper::Insert(std::string_view tableName, Texts values) {
    RequireItems(values, "value", tableName);
    // Without a column list, the values must match the table's columns in number and order.
    return ExecuteQuery(fmt::format("INSERT INTO {} VALUES ({})", tableName, Joined(values)));
}

std::optional<FenraQueryResult> FenraSqliteHelper::Insert(std::string_view tableName, Texts cols, Texts values) {
    if (values.size() != cols.size()) throw FenraSqliteException("columns.Length != values.Length");
    RequireItems(cols, "column", tableName);
    return ExecuteQuery(fmt::format("INSERT INTO {}({}) VALUES ({})", tableName, Joined(cols), Joined(values)));
}

std::optional<FenraQueryResult> FenraSqliteHelper::Replace(std::string_view tableName, Texts cols, Texts values) {
    if (values.size() != cols.size()) throw FenraSqliteException("columns.Length != values.Length");
    RequireItems(cols, "column", tableName);
    // On a primary key or unique conflict SQLite deletes the old row and inserts a new one, so
    // columns not listed get their defaults rather than their former values.
    return ExecuteQuery(fmt::format("REPLACE INTO {}({}) VALUES ({})", tableName, Joined(cols), Joined(values)));
}

// The first assignment reads " = " and every further one " =": stored statements and logs show this form.
std::optional<FenraQueryResult> FenraSqliteHelper::Update(std::string_view tableName, Texts cols, Texts colsValues,
                                                          std::string_view selectKey, std::string_view selectValue) {
    const std::string assignments = Assignments(cols, colsValues, ", ", " =", tableName);
    return ExecuteQuery(fmt::format("UPDATE {} SET {} WHERE {} = {} ", tableName, assignments, selectKey, selectValue));
}

std::optional<FenraQueryResult> FenraSqliteHelper::Delete(std::string_view tableName, Texts cols, Texts colsValues) {
    // The tests are joined by "or": columns a, b with values 1, 2 give "a = 1 or b = 2", which
    // deletes rows that match either one.
    const std::string tests = Assignments(cols, colsValues, " or ", " = ", tableName);
    return ExecuteQuery(fmt::format("DELETE FROM {} WHERE {}", tableName, tests));
}

std::optional<FenraQueryResult> FenraSqliteHelper::DeleteAll(std::string_view tableName) {
    return ExecuteQuery(fmt::format("DELETE FROM {}", tableName));
}

std::optional<FenraQueryResult> FenraSqliteHelper::SelectAll(std::string_view tableName) {
    return ExecuteQuery(fmt::format("SELECT * FROM {}", tableName));
}

std::optional<FenraQueryResult> FenraSqliteHelper::Select(std::string_view tableName, Texts items, Texts cols,
                                                          Texts operations, Texts values) {
    if (operations.size() != cols.size() || values.size() != cols.size()) {
        throw FenraSqliteException("col.Length != operation.Length != values.Length");
    }
    RequireItems(items, "item", tableName);
    RequireItems(cols, "column", tableName);
    std::string sql = fmt::format("SELECT {} FROM {} WHERE ", Joined(items), tableName);
    for (std::size_t i = 0; i < cols.size(); ++i) {
        // Values arrive bare here, unlike in the other builders, because this line adds the
        // quotes: name, = and it's give "name='it''s' ". The operator is joined without spaces, so
        // a word operator must bring its own, as in " LIKE ".
        sql += fmt::format("{}{}{}'{}' ", i == 0 ? "" : " AND ", cols[i], operations[i],
                           engine::ReplaceAll(values[i], "'", "''"));
    }
    return ExecuteQuery(sql);
}

void FenraSqliteHelper::BulkInsert(std::string_view tableName, std::span<const std::vector<std::string>> colss,
                                   std::span<const std::vector<std::string>> valuess) {
    if (colss.size() != valuess.size()) throw FenraSqliteException("columns.Length != values.Length");
    // One transaction around the rows spares a commit for each INSERT. SQLite does not nest
    // "begin", so call this outside an open transaction.
    ExecuteNonQuery("begin");
    for (std::size_t row = 0; row < colss.size(); ++row) {
        // A failed INSERT is caught and recorded in `ExecuteNonQuery`, so the loop goes on and
        // reaches "end", which commits. `FailureCount` tells whether a row was refused.
        ExecuteNonQuery(
            fmt::format("INSERT INTO {}({}) VALUES ({})", tableName, Joined(colss[row]), Joined(valuess[row])));
    }
    ExecuteNonQuery("end");
}
